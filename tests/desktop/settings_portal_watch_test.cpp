/*
 * Checks that SettingsPortalWatch gathers desktop settings from a settings portal and reports each
 * change as a whole DesktopSettings. The portal here lives on a private session bus; its values
 * are written as GVariant text and parsed when an answer or a signal is built. A test fills
 * `values`, calls start(), then creates the watch, which asks once and afterwards follows
 * SettingChanged signals. The traffic needs run_until or run_a_little to turn the default main
 * context, and `changes` and `calls` show how far it has come.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gio/gio.h>

#include "desktop/settings_portal_watch.hpp"

namespace {

constexpr const char* portal_name = "org.freedesktop.portal.Desktop";
constexpr const char* portal_path = "/org/freedesktop/portal/desktop";

// GDBus compares the reply with this signature, so answer() must build exactly a{sa{sv}}:
// namespace, then key, then the value in a variant.
constexpr const char* portal_xml = R"(<node><interface name="org.freedesktop.portal.Settings">
    <method name="ReadAll"><arg type="as" direction="in"/><arg type="a{sa{sv}}" direction="out"/></method>
    </interface></node>)";

// Runs GLib's default main context until `done` holds; false if it never does.
template <typename Done> bool run_until(Done done)
{
    // At most 5000 passes, with 1 ms of sleep on each idle one: up to about 5 seconds before a
    // missing event counts as failure.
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
    // The inner loop empties what is ready; the 1 ms sleeps give the bus and the other side time
    // to send more, some 50 ms in all.
    for (int i = 0; i < 50; ++i) {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        g_usleep(1000);
    }
}

// The settings portal on a private session bus: answers ReadAll with
// `values` (namespace, key, value in GVariant's text format), of the
// namespaces asked for, optionally holding its answers back.
class StandInPortal {
  public:
    std::map<std::pair<std::string, std::string>, std::string> values;
    bool hold_answers = false;
    int calls = 0;
    std::vector<GDBusMethodInvocation*> held;

    void start()
    {
        GError* error = nullptr;
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        ASSERT_TRUE(address) << error->message;
        bus_ =
            g_dbus_connection_new_for_address_sync(address,
                                                   GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                                   nullptr, nullptr, &error);
        g_free(address);
        ASSERT_TRUE(bus_) << error->message;
        node_ = g_dbus_node_info_new_for_xml(portal_xml, &error);
        ASSERT_TRUE(node_) << error->message;
        static const GDBusInterfaceVTable vtable{on_call, nullptr, nullptr, {}};
        // The connection holds `this` as the callback's data, so the portal must stay where it is
        // until the destructor unregisters it.
        registration_ =
            g_dbus_connection_register_object(bus_, portal_path, node_->interfaces[0], &vtable, this, nullptr, &error);
        ASSERT_TRUE(registration_) << error->message;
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
        // Both bus_ and node_ stay null when start() was not called, as in the round without a
        // portal below.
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
        GVariantBuilder spaces;
        g_variant_builder_init(&spaces, G_VARIANT_TYPE("a{sa{sv}}"));
        // The call's one argument is the list of namespaces; this reference is released only after
        // the loop, since name_space points into it.
        GVariant* asked = g_variant_get_child_value(g_dbus_method_invocation_get_parameters(invocation), 0);
        for (gsize i = 0; i < g_variant_n_children(asked); ++i) {
            const gchar* name_space = nullptr;
            g_variant_get_child(asked, i, "&s", &name_space);
            GVariantBuilder keys;
            g_variant_builder_init(&keys, G_VARIANT_TYPE("a{sv}"));
            for (const auto& [where, text] : values) {
                if (where.first == name_space) {
                    GVariant* value = parsed(text);
                    g_variant_builder_add(&keys, "{sv}", where.second.c_str(), value);
                    g_variant_unref(value);
                }
            }
            // A namespace with no values still gets an entry, with an empty dictionary. Adding
            // &keys also ends that builder, hence a new one for each namespace.
            g_variant_builder_add(&spaces, "{sa{sv}}", name_space, &keys);
        }
        g_variant_unref(asked);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(a{sa{sv}})", &spaces));
    }

    void announce(const char* name_space, const char* key, const char* text)
    {
        GVariant* value = parsed(text);
        g_dbus_connection_emit_signal(bus_, nullptr, portal_path, "org.freedesktop.portal.Settings", "SettingChanged",
                                      g_variant_new("(ssv)", name_space, key, value), nullptr);
        g_variant_unref(value);
    }

  private:
    // A reference of the caller's own: GLib's parser hands out a floating
    // one in some releases and a full one in others.
    static GVariant* parsed(const std::string& text)
    {
        GVariant* value = g_variant_parse(nullptr, text.c_str(), nullptr, nullptr, nullptr);
        EXPECT_NE(value, nullptr) << text;
        // Text that does not parse has failed the test above; a string takes its place so that
        // callers still get a value to wrap and unref.
        return g_variant_take_ref(value ? value : g_variant_new_string("unparsed"));
    }

    static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                        GDBusMethodInvocation* invocation, gpointer self)
    {
        auto& portal = *static_cast<StandInPortal*>(self);
        ++portal.calls;
        if (portal.hold_answers) {
            // The extra reference keeps the call usable after the handler returns and is dropped
            // by the destructor; the one GDBus passed in goes with the answer.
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
class SettingsPortalWatchTest : public testing::Test {
  protected:
    void SetUp() override
    {
        bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(bus_);
    }

    void TearDown() override
    {
        // Portals and watches are locals of the test body, so they are gone before the bus is
        // stopped.
        g_test_dbus_down(bus_);
        g_object_unref(bus_);
    }

    std::vector<DesktopSettings> changes;
    SettingsPortalWatch::Changed record = [this](const DesktopSettings& settings) { changes.push_back(settings); };

  private:
    GTestDBus* bus_ = nullptr;
};

constexpr const char* interface = "org.gnome.desktop.interface";

TEST_F(SettingsPortalWatchTest, ReadsTheSettingsThenFollowsTheirChanges)
{
    StandInPortal portal;
    // The text sets the type: inner quotes give a string, 1.25 a double, false a boolean.
    // gtk-theme is served too, though it is not a setting the watch follows.
    portal.values = {{{"org.freedesktop.appearance", "color-scheme"}, "uint32 1"},
                     {{interface, "font-name"}, "'DejaVu Serif 13'"},
                     {{interface, "text-scaling-factor"}, "1.25"},
                     {{interface, "cursor-blink"}, "false"},
                     {{interface, "gtk-theme"}, "'Adwaita'"}};
    ASSERT_NO_FATAL_FAILURE(portal.start());
    {
        SettingsPortalWatch watch(record);
        EXPECT_EQ(watch.settings(), DesktopSettings()) << "before the portal answers";
        ASSERT_TRUE(run_until([&] { return !changes.empty(); }));
        EXPECT_EQ(watch.settings().scheme, ColourScheme::dark);
        EXPECT_EQ(watch.settings().font_name, "DejaVu Serif 13");
        EXPECT_EQ(watch.settings().text_scaling, 1.25);
        EXPECT_EQ(watch.settings().cursor_blink, false);

        portal.announce(interface, "font-name", "'Cantarell 11'");
        // Reaching exactly 2 means that the settings read at the start came as one report, not one
        // for each key.
        ASSERT_TRUE(run_until([&] { return changes.size() == 2; }));
        EXPECT_EQ(changes.back().font_name, "Cantarell 11");
        EXPECT_EQ(changes.back().scheme, ColourScheme::dark) << "the rest is kept";
        // Settings not followed, a followed key of the wrong type, and one
        // set to what it is, change nothing.
        portal.announce(interface, "gtk-theme", "'HighContrast'");
        portal.announce(interface, "font-name", "int32 11");
        portal.announce(interface, "cursor-blink", "false");
        // This last signal is the one real change and arrives behind the three above; had one of
        // those counted, the size would end above 3.
        portal.announce("org.gnome.desktop.a11y.interface", "high-contrast", "true");
        ASSERT_TRUE(run_until([&] { return changes.size() == 3; }));
        run_a_little();
        EXPECT_EQ(changes.size(), 3u);
        EXPECT_EQ(watch.settings().high_contrast, true);
        EXPECT_EQ(watch.settings().font_name, "Cantarell 11");
    }
    // The one ReadAll covers several namespaces, and signals bring their values along, so nothing
    // is asked again.
    EXPECT_EQ(portal.calls, 1);
}

TEST_F(SettingsPortalWatchTest, StaysUnknownWithoutTheSettingsOrThePortal)
{
    for (const bool portal_present : {true, false}) {
        StandInPortal portal;
        if (portal_present) {
            // With `values` empty the portal answers normally, with no keys in any namespace,
            // rather than with an error.
            ASSERT_NO_FATAL_FAILURE(portal.start());
        }
        SettingsPortalWatch watch(record);
        if (portal_present) {
            ASSERT_TRUE(run_until([&] { return portal.calls == 1; }));
        }
        run_a_little();
        EXPECT_EQ(watch.settings(), DesktopSettings());
        EXPECT_TRUE(changes.empty());
    }
}

// A watch gone before its question is answered must not hear the answer.
TEST_F(SettingsPortalWatchTest, GoesAwayWhileTheQuestionIsOpen)
{
    StandInPortal portal;
    portal.values = {{{"org.freedesktop.appearance", "color-scheme"}, "uint32 1"}};
    portal.hold_answers = true;
    ASSERT_NO_FATAL_FAILURE(portal.start());
    {
        SettingsPortalWatch watch(record);
        // Once the call is counted it is also in `held`, as on_call does both before the context
        // returns. The block's end then destroys the watch.
        ASSERT_TRUE(run_until([&] { return portal.calls == 1; }));
    }
    portal.answer(portal.held.front());
    // A signal after the late answer checks that the subscription ended with the watch too.
    portal.announce("org.freedesktop.appearance", "color-scheme", "uint32 1");
    run_a_little();
    EXPECT_TRUE(changes.empty());
}

} // namespace
