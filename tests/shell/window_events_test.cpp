#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/window_events.hpp"

namespace {

// SDL events as the window layer reads them, through to what the toolkit
// is given, frame by frame: the text typed and the Enter presses.
class WindowEventsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ctx_ = ImGui::CreateContext();
        ImGui::GetIO().KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
        ImGui::GetIO().KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
    }
    void TearDown() override { ImGui::DestroyContext(ctx_); }

    static SDL_Event key(SDL_Scancode scancode, bool down = true)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = scancode;
        return event;
    }
    static SDL_Event text(const char* utf8)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
        return event;
    }
    static SDL_Event editing(const char* utf8, int cursor)
    {
        SDL_Event event{};
        event.type = SDL_TEXTEDITING;
        SDL_strlcpy(event.edit.text, utf8, sizeof event.edit.text);
        event.edit.start = cursor;
        return event;
    }

    // The X event SDL read for a key, at `read_at` ms: SDL reports the key
    // itself only after the input method answered or 300 ms went by.
    SDL_Event x_key_read(Uint32 read_at)
    {
        x_messages_.push_back(std::make_unique<SDL_SysWMmsg>());
        SDL_SysWMmsg& message = *x_messages_.back();
        message.subsystem = SDL_SYSWM_X11;
        message.msg.x11.event.type = KeyPress;
        message.msg.x11.event.xkey.keycode = 43;
        SDL_Event event{};
        event.type = SDL_SYSWMEVENT;
        event.syswm.timestamp = read_at;
        event.syswm.msg = &message;
        return event;
    }
    static SDL_Event key_at(SDL_Scancode scancode, Uint32 at)
    {
        SDL_Event event = key(scancode);
        event.key.timestamp = at;
        return event;
    }

    // One batch as SDL read it, then every frame until the queue is empty:
    // what was typed, with "⏎" where Enter went down.
    std::string take(const std::vector<SDL_Event>& batch)
    {
        for (const SDL_Event& event : batch) {
            events.take(event);
        }
        events.end_of_batch();
        std::string seen;
        ImGuiIO& io = ImGui::GetIO();
        while (!events.input.empty()) {
            const InputQueue::Taken taken = events.input.feed(io);
            if (io.KeysDown[SDL_SCANCODE_RETURN]) {
                seen += "⏎";
            }
            for (const Typed& typed : taken.typed) {
                seen += typed.text;
            }
        }
        return seen;
    }

    ImGuiContext* ctx_ = nullptr;
    std::vector<std::unique_ptr<SDL_SysWMmsg>> x_messages_;
    InputQueue queue_;
    // Made anew for a case with emplace; `events` stays the one in use.
    std::optional<WindowEvents> window_events_{std::in_place, nullptr, queue_};
    WindowEvents& events = *window_events_;
};

TEST_F(WindowEventsTest, TheCompositionAndItsCursorAreKeptInBytes)
{
    take({editing("你好", 1)});
    EXPECT_EQ(events.composition.text, "你好");
    EXPECT_EQ(events.composition.cursor, 3); // after the first character, three bytes long
    take({editing("", 0)});
    EXPECT_FALSE(events.composition.open());
}

TEST_F(WindowEventsTest, KeysAndCommitsArriveAsTheyEndTheComposition)
{
    struct Case {
        const char* name;
        std::vector<SDL_Event> batch;
        std::string typed;
    };
    const Case cases[] = {
        // SDL reports the space it let through before the syllable the space
        // committed: the syllable still comes first.
        {"a space that commits",
         {key(SDL_SCANCODE_SPACE), text(" "), editing("", 0), text("글"), key(SDL_SCANCODE_SPACE, false)},
         "글 "},
        // Enter belongs to the input method while it composes: it commits,
        // and is not pressed.
        {"Enter while composing",
         {key(SDL_SCANCODE_RETURN), key(SDL_SCANCODE_RETURN, false), editing("", 0), text("zhong")},
         "zhong"},
        {"plain typing, nothing composed", {key(SDL_SCANCODE_A), text("a"), key(SDL_SCANCODE_A, false)}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        take({editing(c.typed == "a" ? "" : "글", 1)});
        EXPECT_EQ(take(c.batch), c.typed);
    }
    // With the composition over, Enter is Enter again.
    EXPECT_EQ(take({key(SDL_SCANCODE_RETURN), key(SDL_SCANCODE_RETURN, false)}), "⏎");
}

// A key the input method did not answer within SDL's 300 ms still went to
// it: while it composes, the key is its own, not typed a second time. One
// it answered at once and let through (a digit after a Korean syllable) is
// typed, after the syllable it committed.
TEST_F(WindowEventsTest, AKeyTheInputMethodWasTooSlowForIsLeftToIt)
{
    events.text_input_on = true;
    take({editing("z", 1)});
    EXPECT_EQ(take({x_key_read(1000), key_at(SDL_SCANCODE_H, 1300), text("h"), key(SDL_SCANCODE_H, false)}), "");
    EXPECT_EQ(events.composition.text, "z");
    EXPECT_EQ(take({x_key_read(2000), key_at(SDL_SCANCODE_1, 2002), text("1"), editing("", 0), text("\uD558")}),
              "\uD5581");

    // The input method took a key earlier in the batch (SDL reported nothing
    // of it), and says what it composes only at the batch's end: it composes
    // all the same.
    EXPECT_EQ(take({x_key_read(4000), x_key_read(4010), key_at(SDL_SCANCODE_H, 4310), text("h"), editing("zh", 2),
                    editing("", 0), text("\u4E2D")}),
              "\u4E2D");

    // One it took and said nothing of (a switch of mode) composes nothing:
    // a slow key after it waits for its word like any other.
    EXPECT_EQ(take({x_key_read(5000)}), "");
    EXPECT_EQ(take({x_key_read(6000), key_at(SDL_SCANCODE_N, 6300), text("n")}), "");
    EXPECT_TRUE(events.awaiting_input_method());
}

// A slow key while nothing is composed may start a composition: the input
// method still has it, and its word on it comes later. Until then the key,
// and those after it, wait; typed once it is clear the input method did not
// take them, never twice.
TEST_F(WindowEventsTest, ALateKeyWaitsForTheInputMethodsWord)
{
    Uint32 now = 0;
    const std::vector<SDL_Event> late_n = {x_key_read(0), key_at(SDL_SCANCODE_N, 300), text("n"),
                                           key(SDL_SCANCODE_N, false)};
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    SDL_Event focus_lost{};
    focus_lost.type = SDL_WINDOWEVENT;
    focus_lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    struct Case {
        const char* name;
        std::vector<std::vector<SDL_Event>> batches_after; // each a batch, 100 ms apart
        std::string typed;
    };
    const Case cases[] = {
        {"it composes the key", {{editing("n", 1)}}, ""},
        {"it commits the key", {{editing("n", 1)}, {editing("", 0), text("你")}}, "你"},
        {"it commits at once", {{text("ん")}}, "ん"},
        {"it answers the next key in time", {{x_key_read(400), key_at(SDL_SCANCODE_I, 402), text("i")}}, "ni"},
        {"a later slow key keeps its place",
         {{x_key_read(310), key_at(SDL_SCANCODE_I, 620), text("i")},
          {x_key_read(700), key_at(SDL_SCANCODE_A, 702), text("a")}},
         "nia"},
        {"a modifier in time says nothing",
         {{x_key_read(400), key_at(SDL_SCANCODE_LSHIFT, 402)}, {editing("n", 1)}},
         ""},
        {"a click", {{click}}, "n"},
        {"the focus leaves", {{focus_lost}}, "n"},
        {"a second of silence", std::vector<std::vector<SDL_Event>>(10), ""},
        {"two seconds of silence", std::vector<std::vector<SDL_Event>>(20), "n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_events_.emplace(nullptr, queue_);
        events.text_input_on = true;
        now = 300;
        events.clock = [&] { return now; };
        std::string typed = take(late_n);
        EXPECT_EQ(typed, "");
        for (const auto& batch : c.batches_after) {
            now += 100;
            typed += take(batch);
        }
        EXPECT_EQ(typed, c.typed);
    }

    // Without text input (no field being edited) nothing goes to an input
    // method: no word will come.
    window_events_.emplace(nullptr, queue_);
    EXPECT_EQ(take(late_n), "n");
    // Nor does a key that starts no composition wait.
    window_events_.emplace(nullptr, queue_);
    events.text_input_on = true;
    EXPECT_EQ(take({x_key_read(0), key_at(SDL_SCANCODE_RETURN, 300)}), "⏎");
}

} // namespace
