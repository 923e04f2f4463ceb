#include "ime/key_router.hpp"

#include <utility>

#include "keys/typed_text.hpp"

namespace ime {

KeyRouter::KeyRouter(KeyboardInput& input, std::unique_ptr<FrameworkClient> method)
    : input_(input), method_(std::move(method))
{
    if (!method_) {
        return; // the window system's own input method composes
    }
    compose_ = std::make_unique<LocalCompose>();
    method_->listen({
        .commit = [this](std::string text) { committed(std::move(text)); },
        .compose = [this](Composition composition) { composed(std::move(composition)); },
        .forward = [this](unsigned keysym, unsigned keycode, unsigned state,
                          bool press) { forwarded(keysym, keycode, state, press); },
        .delete_around =
            [this](int offset, int count) {
                if (told_) {
                    input_.delete_around(offset, count);
                }
            },
        // A new input context knows nothing of the field: told afresh. The
        // keys held for it go to it now, or on without it.
        .settled =
            [this] {
                told_.reset();
                tell();
                gave_up_holding_ = false;
                release_held();
            },
    });
}

KeyRouter::~KeyRouter() = default;

void KeyRouter::key(Key key)
{
    if (told_ && method_->ready()) {
        send(std::move(key));
    } else if (!queue_.empty()) {
        queue_.push_back({.key = std::move(key)}); // after those still with the input method
    } else if (method_ && method_->connecting() && !gave_up_holding_) {
        hold(std::move(key));
    } else {
        pass_on(std::move(key));
    }
}

void KeyRouter::hold(Key key)
{
    held_.push_back(std::move(key));
    // A connection that never comes says nothing: typing is not held back
    // for ever. GTK's module drops what it holds past twenty keys; here
    // they go on, in order, without the input method.
    constexpr std::size_t most_held = 64;
    if (held_.size() >= most_held) {
        gave_up_holding_ = true;
        release_held();
    }
}

void KeyRouter::release_held()
{
    std::deque<Key> held = std::exchange(held_, {});
    for (Key& key : held) {
        this->key(std::move(key));
    }
}

void KeyRouter::pass_on(Key key)
{
    if (compose_ && key.press) {
        key.text = compose_->feed(key.keysym, key.text);
    }
    input_.key(std::move(key));
}

void KeyRouter::send(Key key)
{
    const std::uint64_t serial = first_serial_ + queue_.size();
    queue_.push_back({.key = key, .sent = true});
    flushed_.clear();
    method_->process(key, [this, serial](bool taken) { answered(serial, taken); });
}

void KeyRouter::answered(std::uint64_t serial, bool taken)
{
    if (serial < first_serial_ || serial - first_serial_ >= queue_.size()) {
        return;
    }
    Queued& queued = queue_[serial - first_serial_];
    queued.answered = true;
    queued.taken = taken;
    drain();
}

void KeyRouter::drain()
{
    while (!queue_.empty() && (!queue_.front().sent || queue_.front().answered)) {
        const Queued queued = std::move(queue_.front());
        queue_.pop_front();
        ++first_serial_;
        if (!queued.taken) {
            pass_on(queued.key);
        }
    }
}

void KeyRouter::focus(const std::optional<Field>& field)
{
    wanted_ = field;
    if (method_) {
        tell();
    }
}

void KeyRouter::tell()
{
    if (!method_->ready()) {
        return;
    }
    const bool other_field = told_ && wanted_ && told_->id != wanted_->id;
    if (told_ && (!wanted_ || other_field)) {
        commit_composition();
        method_->focus_out();
        told_.reset();
    }
    if (!wanted_) {
        return;
    }
    const Field& wanted = *wanted_;
    if (!told_) {
        // What the field holds before it has the focus, as GTK tells it.
        method_->set_digits(wanted.digits);
        method_->focus_in();
        method_->set_caret(wanted.caret);
        method_->set_surrounding(wanted.surrounding, wanted.cursor, wanted.anchor);
        told_ = wanted;
        return;
    }
    if (wanted.digits != told_->digits) {
        method_->set_digits(wanted.digits);
    }
    if (wanted.caret != told_->caret) {
        method_->set_caret(wanted.caret);
    }
    if (wanted.surrounding != told_->surrounding || wanted.cursor != told_->cursor || wanted.anchor != told_->anchor) {
        method_->set_surrounding(wanted.surrounding, wanted.cursor, wanted.anchor);
    }
    told_ = wanted;
}

void KeyRouter::button_pressed()
{
    if (composing()) {
        commit_composition();
    }
}

// What shows stays, as typed: the input method is told to forget it.
void KeyRouter::commit_composition()
{
    if (!composing()) {
        return;
    }
    flushed_ = std::exchange(composition_, {}).text;
    input_.text(flushed_);
    input_.compose({});
    method_->reset();
}

void KeyRouter::committed(std::string text)
{
    if (!told_) {
        return; // no field to go to
    }
    if (!flushed_.empty() && text == flushed_) {
        flushed_.clear();
        return; // committed already, as it was left
    }
    input_.text(std::move(text));
}

void KeyRouter::composed(Composition composition)
{
    if (!told_ || composition == composition_) {
        return;
    }
    composition_ = std::move(composition);
    input_.compose(composition_);
}

void KeyRouter::forwarded(unsigned keysym, unsigned keycode, unsigned state, bool press)
{
    Key key;
    key.press = press;
    key.keysym = keysym;
    key.keycode = keycode;
    key.state = key.modifiers = state;
    if (press) {
        key.text = typed_by_keysym(keysym, state);
    }
    input_.key(std::move(key));
}

} // namespace ime
