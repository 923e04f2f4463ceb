#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "ime/framework_client.hpp"
#include "ime/local_compose.hpp"
#include "keys/keyboard_input.hpp"

// The one owner of the keyboard's way to the program: every key, in the
// order the window received it, through the input method while a field is
// being edited, and everything the input method says back, in the order it
// says it.
//
// Keys go to the input method as they come and wait, in a queue, for its
// answer, however long it takes: a key it did not take goes on to the
// program when answered, one it took never does. Keys that need no input
// method (no field being edited) still wait behind those that do. Keys
// typed while the input method is still connecting are held for it, in
// order, and sent once it is ready. What the input method commits,
// composes, forwards or deletes goes on as it arrives: its client library
// delivers it in order with the answers.
namespace ime {

// The field being edited, as the input method is told of it: the frame's
// EditedField, its caret on the screen.
struct Field {
    std::uint64_t id = 0; // another id: another field
    bool digits = false;
    Caret caret{};
    // The text around the caret, the caret and the selection's other end
    // in characters of it.
    std::string surrounding{};
    int cursor = 0;
    int anchor = 0;

    bool operator==(const Field&) const = default;
};

class KeyRouter {
  public:
    // Without an input method, keys go straight on.
    KeyRouter(KeyboardInput& input, std::unique_ptr<FrameworkClient> method);
    ~KeyRouter();
    KeyRouter(const KeyRouter&) = delete;
    KeyRouter& operator=(const KeyRouter&) = delete;

    // A key as the window received it.
    void key(Key key);

    // After each frame: the field being edited in the focused window, or
    // none. Leaving a field (or the window) keeps what was being composed,
    // as typed.
    void focus(const std::optional<Field>& field);

    // A mouse button went down: what is being composed is committed at the
    // caret before the click moves it, as desktop fields do.
    void button_pressed();

    bool composing() const { return composition_.open(); }
    // Keys wait for the input method's answer.
    bool waiting() const { return !queue_.empty() || !held_.empty(); }
    bool has_input_method() const { return method_ != nullptr; }

  private:
    struct Queued {
        Key key;
        bool sent = false; // to the input method, whose answer it waits for
        bool answered = false;
        bool taken = false;
    };

    void send(Key key);
    // Until the input method is connected, or has failed to.
    void hold(Key key);
    void release_held();
    // A key the input method did not take (or never saw) goes on, composed.
    void pass_on(Key key);
    void answered(std::uint64_t serial, bool taken);
    void drain();
    // Tells the input method about the field wanted, as far as it is ready.
    void tell();
    void commit_composition();
    // What the input method says, while it is listened to.
    void committed(std::string text);
    void composed(Composition composition);
    void forwarded(unsigned keysym, unsigned keycode, unsigned state, bool press);

    KeyboardInput& input_;
    std::unique_ptr<FrameworkClient> method_;
    std::unique_ptr<LocalCompose> compose_; // with an input method: what it lets through
    std::deque<Queued> queue_;
    std::deque<Key> held_; // for the input method, while it connects
    bool gave_up_holding_ = false;
    std::uint64_t first_serial_ = 0; // of queue_.front()
    std::optional<Field> wanted_;    // the field being edited, if any
    std::optional<Field> told_;      // as the input method was last told: it has the focus
    Composition composition_;
    // What the program committed itself as it reset the input method: an
    // engine that commits what it composed as it resets says it again.
    std::string flushed_;
};

} // namespace ime
