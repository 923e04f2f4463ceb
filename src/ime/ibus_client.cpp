/*
 * Speaks to IBus by asynchronous calls and GLib signals, so nothing here waits for the daemon. A
 * connected bus leads to create_context(), whose reply goes to take_context(), which wires the
 * context's signals to the listener and ends in settle(). Keys then leave through process() and
 * their answers return in callbacks, while commits and compositions arrive as signals. Losing the
 * daemon drops the context and settles again, and the next connection repeats the path. The signal
 * handlers call the listener's functions unchecked, so listen() has to come before the main
 * context delivers any.
 */
#include "ime/ibus_client.hpp"

#include <ibus.h>

#include <climits>
#include <utility>

namespace ime {
namespace {

// A reply that may come after the client is gone.
struct Call {
    // Expires with the client, whose alive_ is the one strong reference; the callback tests it
    // before calling `answered`.
    std::weak_ptr<void> alive;
    std::function<void(bool)> answered;
};

// The parts of a composition engines mark with a background (and a
// foreground): the part being converted. The underline they put on the rest
// is drawn under the whole composition anyway.
std::vector<Composition::Marked> marked_of(IBusText* text, const std::string& utf8)
{
    std::vector<Composition::Marked> marked;
    IBusAttrList* attributes = ibus_text_get_attributes(text);
    if (attributes == nullptr) {
        return marked;
    }
    // IBus counts attribute positions in characters, Composition::Marked in bytes: in "aéb" the
    // range 1 to 2 becomes bytes 1 to 3. The clamp matters because g_utf8_offset_to_pointer would
    // walk past the terminator for an index beyond the text.
    const auto byte_at = [&](guint character) {
        const char* at =
            g_utf8_offset_to_pointer(utf8.c_str(), std::min<glong>(character, g_utf8_strlen(utf8.c_str(), -1)));
        return static_cast<int>(at - utf8.c_str());
    };
    // The list has no length to ask for here: ibus_attr_list_get returns null past the last
    // attribute, which ends the loop.
    for (guint i = 0; IBusAttribute* attribute = ibus_attr_list_get(attributes, i); ++i) {
        if (ibus_attribute_get_attr_type(attribute) == IBUS_ATTR_TYPE_BACKGROUND) {
            marked.push_back(
                {byte_at(ibus_attribute_get_start_index(attribute)), byte_at(ibus_attribute_get_end_index(attribute))});
        }
    }
    return marked;
}

class IBusClient : public FrameworkClient {
    // Travels with the request for an input context. `client` may be dereferenced only while
    // `alive` has not expired.
    struct Creation {
        std::weak_ptr<void> alive;
        IBusClient* client;
    };

  public:
    IBusClient()
    {
        ibus_init();
        // An address is known only while its daemon's process lives.
        connecting_ = ibus_get_address() != nullptr;
        bus_ = ibus_bus_new_async();
        g_signal_connect(bus_, "connected",
                         G_CALLBACK(+[](IBusBus*, gpointer self) { static_cast<IBusClient*>(self)->create_context(); }),
                         this);
        g_signal_connect(bus_, "disconnected", G_CALLBACK(+[](IBusBus*, gpointer self) {
                             auto& client = *static_cast<IBusClient*>(self);
                             client.drop_context();
                             client.settle(); // until the daemon comes back, keys go straight on
                         }),
                         this);
        // The handler above hears only of connections made after it was attached. A bus already
        // connected by now would not announce itself, so the context is asked for here.
        if (ibus_bus_is_connected(bus_)) {
            create_context();
        }
    }

    ~IBusClient() override
    {
        // Pending calls still complete after this, with an error, and their callbacks then find
        // alive_ expired. The bus handlers carry a raw `this`, so they are disconnected explicitly
        // rather than left to the unref, which may not be the bus's last.
        g_cancellable_cancel(cancellable_);
        drop_context();
        g_signal_handlers_disconnect_by_data(bus_, this);
        g_object_unref(bus_);
        g_object_unref(cancellable_);
    }

    void listen(Listener listener) override { listener_ = std::move(listener); }
    bool ready() const override { return context_ != nullptr; }
    bool connecting() const override { return connecting_; }

    // X keycodes are evdev's plus 8 and IBus takes evdev's, so 38 is sent as 30 and anything below
    // 8 as 0. The call has no argument for press or release: a release is marked by
    // IBUS_RELEASE_MASK in the state.
    void process(const Key& key, std::function<void(bool)> answered) override
    {
        // Here the answer comes before process() returns, so the caller's record of the key must
        // already exist; KeyRouter::send queues the key first for that reason.
        if (context_ == nullptr) {
            answered(false);
            return;
        }
        // No deadline: however late the engine answers, the key waits.
        ibus_input_context_process_key_event_async(
            context_, key.keysym, key.keycode >= 8 ? key.keycode - 8 : 0,
            key.state | (key.press ? 0u : static_cast<unsigned>(IBUS_RELEASE_MASK)), G_MAXINT, cancellable_,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                // Takes back the Call allocated for this request, so it is freed on each path,
                // also when the client is gone.
                std::unique_ptr<Call> call(static_cast<Call*>(data));
                GError* error = nullptr;
                const gboolean taken =
                    ibus_input_context_process_key_event_async_finish(IBUS_INPUT_CONTEXT(source), result, &error);
                g_clear_error(&error);
                if (!call->alive.expired()) {
                    call->answered(taken); // an error: not taken, the key goes on
                }
            },
            new Call{alive_, std::move(answered)});
    }

    // Without a context this is dropped, not remembered. A context made later has to be told of
    // the focus again, which KeyRouter does when `settled` is called.
    void focus_in() override
    {
        if (context_) {
            ibus_input_context_focus_in(context_);
        }
    }
    void focus_out() override
    {
        if (context_) {
            ibus_input_context_focus_out(context_);
        }
    }
    // Only the engine is told. composition_ and visible_ stay as they are until its signals change
    // them.
    void reset() override
    {
        if (context_) {
            ibus_input_context_reset(context_);
        }
    }

    void set_caret(const Caret& caret) override
    {
        caret_ = caret;
        if (!context_) {
            return;
        }
        if (caret.relative) {
            ibus_input_context_set_cursor_location_relative(context_, caret.x, caret.y, caret.width, caret.height);
        } else {
            ibus_input_context_set_cursor_location(context_, caret.x, caret.y, caret.width, caret.height);
        }
    }

    void set_surrounding(const std::string& text, int cursor, int anchor) override
    {
        // Stored even when it is not sent, so that tell_surrounding() can answer an engine that
        // asks later.
        surrounding_ = text;
        cursor_ = cursor;
        anchor_ = anchor;
        if (context_ && ibus_input_context_needs_surrounding_text(context_)) {
            tell_surrounding();
        }
    }

    void set_digits(bool digits) override
    {
        digits_ = digits;
        if (context_) {
            ibus_input_context_set_content_type(
                context_, digits ? IBUS_INPUT_PURPOSE_DIGITS : IBUS_INPUT_PURPOSE_FREE_FORM, IBUS_INPUT_HINT_NONE);
        }
    }

  private:
    // Runs for each new connection. connecting_ stays true until the reply reaches settle(),
    // directly on failure or through take_context().
    void create_context()
    {
        connecting_ = true;
        ibus_bus_create_input_context_async(
            bus_, "chorely", -1, cancellable_,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<Creation> creation(static_cast<Creation*>(data));
                GError* error = nullptr;
                IBusInputContext* context =
                    ibus_bus_create_input_context_async_finish(IBUS_BUS(source), result, &error);
                g_clear_error(&error);
                // The reply may carry a context although nobody is left to own it; its reference
                // is released here or it would leak.
                if (creation->alive.expired()) {
                    if (context) {
                        g_object_unref(context);
                    }
                    return;
                }
                // Settling without a context leaves ready() and connecting() both false, which
                // tells the listener to stop holding keys.
                if (context == nullptr) {
                    creation->client->settle();
                    return;
                }
                creation->client->take_context(context);
            },
            new Creation{alive_, this});
    }

    // Takes over the caller's reference, which drop_context() later releases. An earlier context
    // is dropped first so that two never report to the same listener.
    void take_context(IBusInputContext* context)
    {
        drop_context();
        context_ = context;
        // IBUS_CAP_PREEDIT_TEXT makes the daemon send the composition here instead of having its
        // own panel show it.
        ibus_input_context_set_capabilities(context_,
                                            IBUS_CAP_PREEDIT_TEXT | IBUS_CAP_FOCUS | IBUS_CAP_SURROUNDING_TEXT);
        // What is composed when the field is left is the program's to keep:
        // the daemon must not commit it again.
        ibus_input_context_set_client_commit_preedit(context_, TRUE);
        g_signal_connect(context_, "commit-text", G_CALLBACK(+[](IBusInputContext*, IBusText* text, gpointer self) {
                             auto& client = *static_cast<IBusClient*>(self);
                             client.listener_.commit(ibus_text_get_text(text));
                         }),
                         this);
        g_signal_connect(
            context_, "update-preedit-text",
            G_CALLBACK(+[](IBusInputContext*, IBusText* text, guint cursor, gboolean visible, gpointer self) {
                static_cast<IBusClient*>(self)->preedit(text, cursor, visible);
            }),
            this);
        // With the commit of what is left composed the program's own, the
        // daemon says what is composed with the engine's wish for it too.
        g_signal_connect(
            context_, "update-preedit-text-with-mode",
            G_CALLBACK(+[](IBusInputContext*, IBusText* text, guint cursor, gboolean visible, guint, gpointer self) {
                static_cast<IBusClient*>(self)->preedit(text, cursor, visible);
            }),
            this);
        // This signal carries no text, so the composition kept by the last preedit() is shown
        // again.
        g_signal_connect(context_, "show-preedit-text", G_CALLBACK(+[](IBusInputContext*, gpointer self) {
                             auto& client = *static_cast<IBusClient*>(self);
                             client.visible_ = true;
                             client.listener_.compose(client.composition_);
                         }),
                         this);
        // Clears only what the listener shows; composition_ is kept for a later show signal.
        g_signal_connect(context_, "hide-preedit-text", G_CALLBACK(+[](IBusInputContext*, gpointer self) {
                             auto& client = *static_cast<IBusClient*>(self);
                             client.visible_ = false;
                             client.listener_.compose({});
                         }),
                         this);
        // The reverse of process(): evdev code 30 becomes X keycode 38, and the release bit is
        // taken out of the state and turned into `press`.
        g_signal_connect(context_, "forward-key-event",
                         G_CALLBACK(+[](IBusInputContext*, guint keyval, guint keycode, guint state, gpointer self) {
                             static_cast<IBusClient*>(self)->listener_.forward(
                                 keyval, keycode + 8, state & ~static_cast<unsigned>(IBUS_RELEASE_MASK),
                                 (state & IBUS_RELEASE_MASK) == 0);
                         }),
                         this);
        // Both numbers are in characters, and the offset may be negative: -2 with a count of 2
        // means the two characters before the caret.
        g_signal_connect(context_, "delete-surrounding-text",
                         G_CALLBACK(+[](IBusInputContext*, gint offset, guint count, gpointer self) {
                             static_cast<IBusClient*>(self)->listener_.delete_around(offset, static_cast<int>(count));
                         }),
                         this);
        g_signal_connect(context_, "require-surrounding-text", G_CALLBACK(+[](IBusInputContext*, gpointer self) {
                             static_cast<IBusClient*>(self)->tell_surrounding();
                         }),
                         this);
        // Comes last because the listener may send focus and held keys from within this call, and
        // the capabilities and handlers must be in place by then.
        settle();
    }

    // connecting_ is cleared before the callback, which reads it: KeyRouter sends its held keys
    // through key() again, and would hold them once more if connecting() were still true.
    void settle()
    {
        connecting_ = false;
        if (listener_.settled) {
            listener_.settled();
        }
    }

    // Does nothing without a context. Handlers go first, so that destroying the proxy cannot call
    // back into this object.
    void drop_context()
    {
        if (context_ == nullptr) {
            return;
        }
        g_signal_handlers_disconnect_by_data(context_, this);
        ibus_proxy_destroy(IBUS_PROXY(context_));
        g_object_unref(context_);
        context_ = nullptr;
        // A dropped context will send no hide signal, so a composition still on show is cleared
        // here. context_ is already null, and the listener sees ready() as false.
        if (visible_ && composition_.open()) {
            listener_.compose({});
        }
        composition_ = {};
        visible_ = false;
    }

    // The cursor comes in characters and is stored in bytes, clamped to the end: 1 in "にほ" becomes
    // 3. The composition is kept even when it is not visible, since a show signal may follow
    // without text.
    void preedit(IBusText* text, guint cursor, gboolean visible)
    {
        Composition composition;
        composition.text = ibus_text_get_text(text);
        const glong length = g_utf8_strlen(composition.text.c_str(), -1);
        composition.cursor =
            static_cast<int>(g_utf8_offset_to_pointer(composition.text.c_str(), std::min<glong>(cursor, length)) -
                             composition.text.c_str());
        composition.marked = marked_of(text, composition.text);
        composition_ = composition;
        visible_ = visible;
        listener_.compose(visible ? std::move(composition) : Composition{});
    }

    // Sends what set_surrounding() last stored, or an empty text with both positions 0 before its
    // first call. The positions are in characters already and need no conversion.
    void tell_surrounding()
    {
        if (!context_) {
            return;
        }
        IBusText* text = ibus_text_new_from_string(surrounding_.c_str());
        ibus_input_context_set_surrounding_text(context_, text, static_cast<guint32>(cursor_),
                                                static_cast<guint32>(anchor_));
    }

    // Its value means nothing; its lifetime does. Callbacks hold weak copies, so no other strong
    // reference may be kept.
    std::shared_ptr<void> alive_ = std::make_shared<int>(0);
    IBusBus* bus_ = nullptr;
    // Shared by all asynchronous calls and cancelled once, in the destructor, as a cancelled one
    // would fail each later call.
    GCancellable* cancellable_ = g_cancellable_new();
    IBusInputContext* context_ = nullptr;
    bool connecting_ = false;
    Listener listener_;
    Composition composition_;
    bool visible_ = false;
    Caret caret_;
    std::string surrounding_;
    int cursor_ = 0;
    int anchor_ = 0;
    bool digits_ = false;
};

} // namespace

// Returns without waiting for a context, which arrives only in a callback from the main context,
// so ready() is false at first.
std::unique_ptr<FrameworkClient> connect_ibus()
{
    return std::make_unique<IBusClient>();
}

} // namespace ime
