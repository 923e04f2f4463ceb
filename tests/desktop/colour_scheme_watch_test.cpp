/*
 * Runs ColourSchemeWatch against a small settings portal on a private session bus. The fixture
 * starts the bus before each test; the test then sets up a StandInPortal, calls start(), and only
 * after that creates the watch, whose callback appends to `changes`. Questions, answers and
 * signals are delivered through GLib's default main context, so nothing moves until run_until or
 * run_a_little turns it. Tests wait on `changes` or `calls`, then let the context run a little
 * longer where they must show that nothing else follows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <gio/gio.h>

#include "desktop/colour_scheme_watch.hpp"

namespace {

constexpr const char* portal_name = "org.freedesktop.portal.Desktop";
constexpr const char* portal_path = "/org/freedesktop/portal/desktop";

const char* portal_xml(bool has_read_one)
{
    // GDBus checks calls against this description and itself refuses a method that is not in it,
    // so without ReadOne on_call never runs for that question.
    return has_read_one ? R"(<node><interface name="org.freedesktop.portal.Settings">
        <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
        <method name="ReadOne"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
        </interface></node>)"
                        : R"(<node><interface name="org.freedesktop.portal.Settings">
        <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
        </interface></node>)";
}

// Runs GLib's default main context until `done` holds; false if it never does.
template <typename Done> bool run_until(Done done)
{
    // Passes do not block and sleep 1 ms only when idle, so a condition that stays false ends
    // after at most roughly 5 seconds of waiting instead of hanging.
    for (int i = 0; i < 5000 && !done(); ++i) {
        if (!g_main_context_iteration(nullptr, FALSE)) {
            g_usleep(1000);
        }
    }
    return done();
}

// Dispatches what arrives within a moment, to see that nothing more happens.
void run_a_little()
{
    for (int i = 0; i < 50; ++i) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        g_usleep(1000);
    }
}

// The settings portal on a private session bus: answers color-scheme with
// `scheme` (none: no such setting), optionally holding its answers back.
class StandInPortal {
  public:
    std::optional<guint32> scheme;
    // Read once, in start(), so it must be set before that; scheme and hold_answers are looked at
    // for each question.
    bool has_read_one = true;
    bool hold_answers = false;
    int calls = 0;
    std::vector<GDBusMethodInvocation*> held;

    void start()
    {
        // The ASSERTs below leave only this function, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        GError* error = nullptr;
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        ASSERT_TRUE(address) << error->message;
        // A connection separate from the process-wide one that g_bus_get shares, so the destructor
        // can close it without cutting off other users.
        bus_ =
            g_dbus_connection_new_for_address_sync(address,
                                                   GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                                   nullptr, nullptr, &error);
        g_free(address);
        ASSERT_TRUE(bus_) << error->message;
        node_ = g_dbus_node_info_new_for_xml(portal_xml(has_read_one), &error);
        ASSERT_TRUE(node_) << error->message;
        static const GDBusInterfaceVTable vtable{on_call, nullptr, nullptr, {}};
        registration_ =
            g_dbus_connection_register_object(bus_, portal_path, node_->interfaces[0], &vtable, this, nullptr, &error);
        ASSERT_TRUE(registration_) << error->message;
        // The name is requested last, once the object is registered, so a caller that finds the
        // name also finds the methods behind it.
        GVariant* owned = g_dbus_connection_call_sync(
            bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", portal_name, 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
        ASSERT_TRUE(owned) << error->message;
        g_variant_unref(owned);
    }

    ~StandInPortal()
    {
        for (GDBusMethodInvocation* invocation : held) {
            g_object_unref(invocation);
        }
        if (bus_) {
            g_dbus_connection_unregister_object(bus_, registration_);
            g_dbus_connection_close_sync(bus_, nullptr, nullptr);
            g_object_unref(bus_);
        }
        if (node_) {
            g_dbus_node_info_unref(node_);
        }
    }

    void answer(GDBusMethodInvocation* invocation)
    {
        if (!scheme) {
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.portal.Error.NotFound",
                                                       "Requested setting not found");
            return;
        }
        // For 1, ReadOne answers (<uint32 1>,) and Read answers (<<uint32 1>>,): the branch adds a
        // variant for Read, and "(v)" adds one for both.
        GVariant* value = g_variant_new_uint32(*scheme);
        if (std::string(g_dbus_method_invocation_get_method_name(invocation)) == "Read") {
            value = g_variant_new_variant(value);
        }
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
    }

    void announce(const char* name_space, const char* key, guint32 value)
    {
        g_dbus_connection_emit_signal(bus_, nullptr, portal_path, "org.freedesktop.portal.Settings", "SettingChanged",
                                      g_variant_new("(ssv)", name_space, key, g_variant_new_uint32(value)), nullptr);
    }

  private:
    static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                        GDBusMethodInvocation* invocation, gpointer self)
    {
        auto& portal = *static_cast<StandInPortal*>(self);
        // Counted before the choice below, so that tests can wait for a held question too.
        ++portal.calls;
        if (portal.hold_answers) {
            // Answering uses up the reference GDBus passed in, so `held` takes one of its own,
            // dropped in the destructor.
            portal.held.push_back(static_cast<GDBusMethodInvocation*>(g_object_ref(invocation)));
        } else {
            portal.answer(invocation);
        }
    }

    GDBusConnection* bus_ = nullptr;
    GDBusNodeInfo* node_ = nullptr;
    guint registration_ = 0;
};

// Every test has a session bus of its own, with nothing on it but what the
// test puts there.
class ColourSchemeWatchTest : public testing::Test {
  protected:
    void SetUp() override
    {
        bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
        // Also points this process's session bus address at the new bus, which is what start()
        // looks up.
        g_test_dbus_up(bus_);
    }

    void TearDown() override
    {
        g_test_dbus_down(bus_);
        g_object_unref(bus_);
    }

    std::vector<ColourScheme> changes;
    ColourSchemeWatch::Changed record = [this](ColourScheme scheme) { changes.push_back(scheme); };

  private:
    GTestDBus* bus_ = nullptr;
};

using Scheme = ColourScheme;

TEST_F(ColourSchemeWatchTest, ReadsTheSettingThenFollowsItsChanges)
{
    StandInPortal portal;
    portal.scheme = 1;
    ASSERT_NO_FATAL_FAILURE(portal.start());
    {
        ColourSchemeWatch watch(record);
        EXPECT_EQ(watch.scheme(), Scheme::light) << "before the portal answers";
        ASSERT_TRUE(run_until([&] { return !changes.empty(); }));
        EXPECT_EQ(watch.scheme(), Scheme::dark);

        portal.announce("org.freedesktop.appearance", "color-scheme", 2);
        ASSERT_TRUE(run_until([&] { return changes.size() == 2; }));
        // Other settings, and the same key elsewhere, change nothing.
        portal.announce("org.freedesktop.appearance", "contrast", 1);
        portal.announce("org.gnome.desktop.interface", "color-scheme", 1);
        // Sent last on the same connection, so it arrives after the two unrelated signals.
        portal.announce("org.freedesktop.appearance", "color-scheme", 1);
        ASSERT_TRUE(run_until([&] { return changes.size() == 3; }));
        run_a_little();
        EXPECT_EQ(watch.scheme(), Scheme::dark);
    }
    EXPECT_EQ(changes, (std::vector{Scheme::dark, Scheme::light, Scheme::dark}));
    // One question only: later values come out of the signal itself.
    EXPECT_EQ(portal.calls, 1);
}

TEST_F(ColourSchemeWatchTest, FallsBackToReadOnAnOlderPortal)
{
    StandInPortal portal;
    portal.scheme = 1;
    portal.has_read_one = false;
    ASSERT_NO_FATAL_FAILURE(portal.start());
    ColourSchemeWatch watch(record);
    ASSERT_TRUE(run_until([&] { return !changes.empty(); }));
    EXPECT_EQ(watch.scheme(), Scheme::dark);
    EXPECT_EQ(portal.calls, 1) << "the stand-in sees only Read: GDBus turns ReadOne away unseen";
}

TEST_F(ColourSchemeWatchTest, StaysLightWithoutTheSettingOrThePortal)
{
    for (const bool portal_present : {true, false}) {
        // Each round has its own portal; its destructor closes the connection, which frees the
        // name, so the second round finds none on the bus.
        StandInPortal portal;
        if (portal_present) {
            ASSERT_NO_FATAL_FAILURE(portal.start());
        }
        ColourSchemeWatch watch(record);
        if (portal_present) {
            // With scheme unset the answer is a NotFound error; waiting for the call first lets
            // run_a_little cover that answer.
            ASSERT_TRUE(run_until([&] { return portal.calls == 1; }));
        }
        run_a_little();
        EXPECT_EQ(watch.scheme(), Scheme::light);
        EXPECT_TRUE(changes.empty());
    }
}

// A watch gone before its question is answered must not hear the answer.
TEST_F(ColourSchemeWatchTest, GoesAwayWhileTheQuestionIsOpen)
{
    StandInPortal portal;
    portal.scheme = 1;
    portal.hold_answers = true;
    ASSERT_NO_FATAL_FAILURE(portal.start());
    {
        ColourSchemeWatch watch(record);
        // The call is now in `held`, and the end of the block destroys the watch with its question
        // unanswered.
        ASSERT_TRUE(run_until([&] { return portal.calls == 1; }));
    }
    portal.answer(portal.held.front());
    // The signal is tried as well as the late answer: neither may reach `record`.
    portal.announce("org.freedesktop.appearance", "color-scheme", 1);
    run_a_little();
    EXPECT_TRUE(changes.empty());
}

} // namespace
