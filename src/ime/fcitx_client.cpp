/*
 * Adapts Fcitx's GObject client to the FrameworkClient interface: signals from the library become
 * calls on the listener, and calls from the program become requests to the library. The listener
 * has to be set with listen() before the main loop delivers signals, because only its settled
 * callback is checked before use. Key presses are answered asynchronously, and an answer may
 * arrive after the client is destroyed, so each request carries a token that tells whether the
 * client still exists. Capabilities are sent on every connection and again when the digits setting
 * changes.
 */
#include "ime/fcitx_client.hpp"

#include <fcitx-gclient/fcitxgclient.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ime {
namespace {

// Fcitx 5's capability flags and text formats, as its client protocol
// numbers them.
constexpr std::uint64_t preedit_capability = 1ull << 1;
constexpr std::uint64_t formatted_preedit = 1ull << 4;
constexpr std::uint64_t client_unfocus_commit = 1ull << 5; // what is composed when left is the program's to keep
constexpr std::uint64_t surrounding_text = 1ull << 6;
constexpr std::uint64_t digit = 1ull << 8;
constexpr std::uint64_t relative_rect = 1ull << 24;
constexpr std::uint64_t key_event_order_fix = 1ull << 37; // what a key commits comes before its answer
constexpr std::uint64_t report_key_repeat = 1ull << 38;
constexpr gint32 highlight_format = 1 << 4;
// Marks a repeated key in the state's top bit, beside the modifiers; it is added to keys sent and
// taken off keys that come back.
constexpr guint32 repeat_state = 1u << 31;

// What one key request needs when its answer comes. It holds no pointer to the client, only a weak
// reference that expires with it.
struct Call {
    std::weak_ptr<void> alive;
    std::function<void(bool)> answered;
};

// Owns the library's client object and the cancellable its key requests share. The signal handlers
// hold a plain pointer to this object, so it must stay at one address until the destructor
// disconnects them.
class FcitxClient : public FrameworkClient {
  public:
    explicit FcitxClient(bool wayland) : wayland_(wayland)
    {
        client_ = fcitx_g_client_new();
        fcitx_g_client_set_program(client_, "chorely");
        fcitx_g_client_set_display(client_, wayland ? "wayland:" : "x11:");
        fcitx_g_client_set_use_batch_process_key_event(client_, FALSE);
        g_signal_connect(
            client_, "connected",
            G_CALLBACK(+[](FcitxGClient*, gpointer self) { static_cast<FcitxClient*>(self)->connected(); }), this);
        // A null text becomes an empty one, since a std::string must not be made from null.
        g_signal_connect(client_, "commit-string", G_CALLBACK(+[](FcitxGClient*, char* text, gpointer self) {
                             static_cast<FcitxClient*>(self)->listener_.commit(text ? text : "");
                         }),
                         this);
        // The library reports a release, the listener takes a press, hence the comparison with 0.
        // No key code comes with the signal, so 0 is passed for it.
        g_signal_connect(client_, "forward-key",
                         G_CALLBACK(+[](FcitxGClient*, guint keyval, guint state, gint release, gpointer self) {
                             static_cast<FcitxClient*>(self)->listener_.forward(keyval, 0, state & ~repeat_state,
                                                                                release == 0);
                         }),
                         this);
        g_signal_connect(client_, "delete-surrounding-text",
                         G_CALLBACK(+[](FcitxGClient*, gint offset, guint count, gpointer self) {
                             static_cast<FcitxClient*>(self)->listener_.delete_around(offset, static_cast<int>(count));
                         }),
                         this);
        g_signal_connect(client_, "update-formatted-preedit",
                         G_CALLBACK(+[](FcitxGClient*, GPtrArray* items, gint cursor, gpointer self) {
                             static_cast<FcitxClient*>(self)->preedit(items, cursor);
                         }),
                         this);
    }

    ~FcitxClient() override
    {
        // Pending key requests are cancelled, but their callbacks still run later and find the
        // token expired. The handlers are disconnected explicitly because dropping this reference
        // need not destroy the library's object, if something else still holds one.
        g_cancellable_cancel(cancellable_);
        g_signal_handlers_disconnect_by_data(client_, this);
        g_object_unref(client_);
        g_object_unref(cancellable_);
    }

    void listen(Listener listener) override { listener_ = std::move(listener); }
    bool ready() const override { return fcitx_g_client_is_valid(client_); }
    // Its library waits for Fcitx's name on the bus, however long Fcitx is
    // away, and says nothing of a failure: keys cannot wait on it.
    bool connecting() const override { return false; }

    void process(const Key& key, std::function<void(bool)> answered) override
    {
        // Here the answer comes before process() returns, otherwise later from the main loop; the
        // caller has to cope with both orders.
        if (!ready()) {
            answered(false);
            return;
        }
        const guint32 state = key.state | (key.repeat ? repeat_state : 0u);
        // No deadline: however late the engine answers, the key waits.
        fcitx_g_client_process_key(
            client_, key.keysym, key.keycode, state, !key.press, key.time_ms, G_MAXINT, cancellable_,
            [](GObject* source, GAsyncResult* result, gpointer data) {
                // Takes over the Call allocated for this request, so it is freed whether or not
                // the client is still there.
                std::unique_ptr<Call> call(static_cast<Call*>(data));
                // Finishes the request through the source object the library passes in, which is
                // valid even when the client is gone; only the answer depends on the token.
                const gboolean taken = fcitx_g_client_process_key_finish(FCITX_G_CLIENT(source), result);
                if (!call->alive.expired()) {
                    call->answered(taken);
                }
            },
            new Call{alive_, std::move(answered)});
    }

    void focus_in() override { fcitx_g_client_focus_in(client_); }
    void focus_out() override { fcitx_g_client_focus_out(client_); }
    void reset() override { fcitx_g_client_reset(client_); }

    void set_caret(const Caret& caret) override
    {
        if (caret.relative) {
            fcitx_g_client_set_cursor_rect_with_scale_factor(client_, caret.x, caret.y, caret.width, caret.height,
                                                             caret.scale);
        } else {
            fcitx_g_client_set_cursor_rect(client_, caret.x, caret.y, caret.width, caret.height);
        }
    }

    void set_surrounding(const std::string& text, int cursor, int anchor) override
    {
        std::string copy = text; // the library takes it as its own to read
        // Both positions are converted to unsigned, so they must not be negative: -1 would arrive
        // as 4294967295.
        fcitx_g_client_set_surrounding_text(client_, copy.data(), static_cast<guint>(cursor),
                                            static_cast<guint>(anchor));
    }

    void set_digits(bool digits) override
    {
        // Kept as well as sent, so that a later connection is told the same.
        digits_ = digits;
        tell_capability();
    }

  private:
    void connected()
    {
        // A new connection knows nothing of earlier flags. They are sent before settled is called,
        // so that whatever the listener does there comes after them.
        tell_capability();
        if (listener_.settled) {
            listener_.settled();
        }
    }

    void tell_capability()
    {
        // The whole set is built anew each time, because the library is given all flags at once
        // and not a change to them.
        std::uint64_t flags = preedit_capability | formatted_preedit | client_unfocus_commit | surrounding_text |
                              key_event_order_fix | report_key_repeat;
        flags |= wayland_ ? relative_rect : 0;
        flags |= digits_ ? digit : 0;
        fcitx_g_client_set_capability(client_, flags);
    }

    void preedit(GPtrArray* items, gint cursor)
    {
        Composition composition;
        // Joins the pieces and notes the highlighted ones as byte ranges, the end excluded: a
        // plain "ni" and a highlighted "hao" give "nihao" with {2, 5} marked. A null or empty list
        // gives an empty composition, which is still passed on, so the listener learns that
        // nothing is composed any more.
        for (guint i = 0; items != nullptr && i < items->len; ++i) {
            const auto* item = static_cast<const FcitxGPreeditItem*>(g_ptr_array_index(items, i));
            const auto begin = static_cast<int>(composition.text.size());
            composition.text += item->string ? item->string : "";
            const auto end = static_cast<int>(composition.text.size());
            if (item->type & highlight_format) {
                composition.marked.push_back({begin, end});
            }
        }
        // The cursor is kept within the text, in bytes: a negative one becomes 0, one past the end
        // the text's length.
        composition.cursor = std::clamp(static_cast<int>(cursor), 0, static_cast<int>(composition.text.size()));
        listener_.compose(std::move(composition));
    }

    // The only strong reference; requests copy it as weak ones, so they expire when the client is
    // destroyed. The value it points to is never read.
    std::shared_ptr<void> alive_ = std::make_shared<int>(0);
    bool wayland_;
    FcitxGClient* client_ = nullptr;
    // One for all key requests: cancelling it is final, so this happens only in the destructor.
    GCancellable* cancellable_ = g_cancellable_new();
    Listener listener_;
    bool digits_ = false;
};

} // namespace

std::unique_ptr<FrameworkClient> connect_fcitx(bool wayland)
{
    // The client may be returned before it is connected; until ready() is true, process() answers
    // every key with false.
    return std::make_unique<FcitxClient>(wayland);
}

} // namespace ime
