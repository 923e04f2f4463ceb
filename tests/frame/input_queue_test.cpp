#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/input_queue.hpp"

namespace {

// A toolkit context for the queue to feed, frame after frame, as the
// window does: the queue gives, the toolkit's NewFrame takes what it will,
// the queue hands the field what follows from that.
class Toolkit {
  public:
    Toolkit() : context_(ImGui::CreateContext())
    {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(800, 600);
        io.Fonts->Build();
    }
    ~Toolkit() { ImGui::DestroyContext(context_); }

    InputQueue::Taken frame(InputQueue& queue)
    {
        ImGuiIO& io = ImGui::GetIO();
        queue.give(io);
        io.DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        InputQueue::Taken taken = queue.take();
        ImGui::EndFrame();
        return taken;
    }

  private:
    ImGuiContext* context_;
};

// What one frame hands on, in a few words: the toolkit's pointer, button
// and Tab; then what the field being edited is given, in order: keys by
// name (a repeat with "*"), text in quotes.
std::string seen(const ImGuiIO& io, const InputQueue::Taken& taken)
{
    std::string text = io.MouseDown[0] ? "down" : "up";
    if (ImGui::IsMousePosValid(&io.MousePos)) {
        text += "@" + std::to_string(static_cast<int>(io.MousePos.x)) + "," +
                std::to_string(static_cast<int>(io.MousePos.y));
    }
    if (ImGui::IsKeyDown(ImGuiKey_Tab)) {
        text += " tab";
    }
    for (const Typed& typed : taken.typed) {
        if (typed.kind == Typed::Kind::text) {
            text += " \"" + typed.text + "\"";
        } else if (typed.key.keysym == keysym::tab) {
            text += " Tab";
        } else if (typed.key.keysym == keysym::backspace) {
            text += typed.key.repeat ? " BS*" : " BS";
        } else {
            text += " " + std::string(1, static_cast<char>(typed.key.keysym));
        }
    }
    return text;
}

struct Case {
    const char* name;
    std::function<void(InputQueue&)> batch; // everything that arrived while the window slept
    std::vector<std::string> frames;
};

// Letters as a keyboard types them: the key, its text, its release.
void type(InputQueue& q, const char* text)
{
    for (const char* c = text; *c; ++c) {
        q.key({.press = true, .keysym = static_cast<unsigned char>(*c)});
        q.text(std::string(1, *c));
        q.key({.press = false, .keysym = static_cast<unsigned char>(*c)});
    }
}

void tab(InputQueue& q)
{
    q.key({.press = true, .keysym = keysym::tab});
    q.key({.press = false, .keysym = keysym::tab});
}

void backspace(InputQueue& q, bool repeat = false)
{
    q.key({.press = true, .repeat = repeat, .keysym = keysym::backspace});
}

const Case cases[] = {
    {"a fast click is a press frame, then a release frame, where it happened",
     [](InputQueue& q) {
         q.move({10, 20});
         q.button(0, true);
         q.button(0, false);
         q.move({300, 400});
     },
     {"down@10,20", "up@10,20", "up@300,400"}},
    {"two fast clicks in two places stay two clicks",
     [](InputQueue& q) {
         q.move({10, 20});
         q.button(0, true);
         q.button(0, false);
         q.move({50, 60});
         q.button(0, true);
         q.button(0, false);
     },
     {"down@10,20", "up@10,20", "down@50,60", "up@50,60"}},
    {"the pointer moving while held drags with the release",
     [](InputQueue& q) {
         q.move({10, 20});
         q.button(0, true);
         q.move({30, 20});
         q.button(0, false);
     },
     {"down@10,20", "up@30,20"}},
    {"a key pressed and released at once still acts", [](InputQueue& q) { tab(q); }, {"up tab Tab", "up"}},
    {"a key's text follows its press; a release types nothing, whatever it carries",
     [](InputQueue& q) {
         q.key({.press = true, .keysym = 'a', .text = "a"});
         q.key({.press = false, .keysym = 'a', .text = "a"});
         q.key({.press = true, .keysym = 'b', .text = "b"});
     },
     {"up a \"a\" b \"b\""}},
    {"what is typed after a key that moves focus waits for the next frame",
     [](InputQueue& q) {
         type(q, "ab");
         tab(q);
         type(q, "c");
     },
     {"up tab a \"a\" b \"b\" Tab", "up c \"c\""}},
    // A slow X server stamps a release and the next press of Tab within
    // 2 ms: the window merges them into a repeat, which must move on again.
    {"a Tab pressed again at once, merged into a repeat, moves the keyboard twice",
     [](InputQueue& q) {
         q.key({.press = true, .keysym = keysym::tab, .modifiers = modifier::shift});
         q.key({.press = true, .repeat = true, .keysym = keysym::tab, .modifiers = modifier::shift});
         q.key({.press = false, .keysym = keysym::tab, .modifiers = modifier::shift});
     },
     {"up tab Tab", "up", "up tab Tab", "up"}},
    // The toolkit moves the keyboard, and hides the hover, in the frame
    // after Tab: a pointer moved after it must come later still.
    {"the pointer moved after a Tab waits until the keyboard has moved",
     [](InputQueue& q) {
         tab(q);
         type(q, "3");
         q.move({23, 69});
         q.button(0, true);
     },
     {"up tab Tab", "up 3 \"3\"", "down@23,69"}},
    {"a click waits for the characters typed before it",
     [](InputQueue& q) {
         q.move({10, 20});
         type(q, "x");
         q.button(0, true);
         q.button(0, false);
     },
     {"up@10,20 x \"x\"", "down@10,20", "up@10,20"}},
    // A text expander's burst: the window merges a release and a press of
    // one key within 2 ms into a repeat; each is still a press.
    {"a burst of one key, merged into repeats, is every press in one frame",
     [](InputQueue& q) {
         type(q, "ab:");
         backspace(q);
         for (int i = 0; i < 4; ++i) {
             backspace(q, true);
         }
         q.key({.press = false, .keysym = keysym::backspace});
         type(q, "2");
     },
     {"up a \"a\" b \"b\" : \":\" BS BS* BS* BS* BS*", "up 2 \"2\""}},
    {"a burst of one key, pressed and released each time, loses no press",
     [](InputQueue& q) {
         for (int i = 0; i < 3; ++i) {
             backspace(q);
             q.key({.press = false, .keysym = keysym::backspace});
         }
     },
     {"up BS", "up", "up BS", "up", "up BS", "up"}},
    {"a key held at the keyboard's repeat gives a press for each repeat",
     [](InputQueue& q) {
         type(q, "x");
         backspace(q);
         backspace(q, true);
         backspace(q, true);
     },
     {"up x \"x\" BS BS* BS*"}},
    {"focus moving mid-burst: each field gets what came after the Tab into it",
     [](InputQueue& q) {
         type(q, "5");
         tab(q);
         type(q, "3");
         backspace(q, true);
         tab(q);
         type(q, "2025");
     },
     {"up tab 5 \"5\" Tab", "up 3 \"3\" BS*", "up tab Tab", "up 2 \"2\" 0 \"0\" 2 \"2\" 5 \"5\""}},
};

class InputQueueTest : public testing::TestWithParam<Case> {};

TEST_P(InputQueueTest, HandsOverEveryEventInOrder)
{
    Toolkit toolkit;
    InputQueue queue;
    GetParam().batch(queue);
    std::vector<std::string> frames;
    while (!queue.empty() && frames.size() < 20) {
        const InputQueue::Taken taken = toolkit.frame(queue);
        EXPECT_TRUE(taken.any);
        frames.push_back(seen(ImGui::GetIO(), taken));
    }
    EXPECT_EQ(frames, GetParam().frames);
    EXPECT_FALSE(toolkit.frame(queue).any);
}

INSTANTIATE_TEST_SUITE_P(Batches, InputQueueTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// Shift held since an earlier frame, then Tab and the release of Shift
// arriving together, as they do when the window is slow to draw: the toolkit
// must see the Tab with Shift still down, or focus goes the wrong way.
TEST(InputQueue, AModifierLetGoRightAfterAKeyStillModifiesIt)
{
    Toolkit toolkit;
    InputQueue queue;
    queue.key({.press = true, .keysym = keysym::shift_left, .modifiers = modifier::shift});
    toolkit.frame(queue);
    queue.key({.press = true, .keysym = keysym::left_tab, .modifiers = modifier::shift});
    queue.key({.press = false, .keysym = keysym::shift_left});
    queue.key({.press = false, .keysym = keysym::left_tab});
    const InputQueue::Taken taken = toolkit.frame(queue);
    EXPECT_TRUE(ImGui::IsKeyDown(ImGuiKey_Tab));
    EXPECT_TRUE(ImGui::GetIO().KeyShift);
    ASSERT_EQ(taken.typed.size(), 1u);
    EXPECT_EQ(taken.typed[0], Typed::pressed({.keysym = keysym::left_tab, .modifiers = modifier::shift}));
    while (!queue.empty()) {
        toolkit.frame(queue);
    }
    EXPECT_FALSE(ImGui::IsKeyDown(ImGuiKey_Tab));
    EXPECT_FALSE(ImGui::GetIO().KeyShift);
}

// Shift let go while another window had the keyboard: the window system's
// word on the modifiers, sent before a click, makes it a plain click.
TEST(InputQueue, ModifiersLetGoElsewhereAreLetGoBeforeTheClick)
{
    Toolkit toolkit;
    InputQueue queue;
    queue.key({.press = true, .keysym = keysym::shift_left, .modifiers = modifier::shift});
    toolkit.frame(queue);
    queue.modifiers(0);
    queue.move({10, 10});
    queue.button(0, true);
    while (!queue.empty()) {
        toolkit.frame(queue);
    }
    EXPECT_TRUE(ImGui::GetIO().MouseDown[0]);
    EXPECT_FALSE(ImGui::GetIO().KeyShift);
}

} // namespace
