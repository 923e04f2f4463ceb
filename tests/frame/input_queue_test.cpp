#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/input_queue.hpp"

namespace {

constexpr int tab_key = 258; // any index will do; the queue does not read it
constexpr int letter_key = 65;
constexpr int backspace_key = 259;

// What one frame hands on, in a few words: the toolkit's pointer, button
// and Tab; then what the field being edited is given, in order: keys by
// name (a repeat with "*"), text in quotes.
std::string seen(const ImGuiIO& io, const InputQueue::Taken& taken)
{
    std::string text = io.MouseDown[0] ? "down" : "up";
    text +=
        "@" + std::to_string(static_cast<int>(io.MousePos.x)) + "," + std::to_string(static_cast<int>(io.MousePos.y));
    if (io.KeysDown[tab_key]) {
        text += " tab";
    }
    for (const Typed& typed : taken.typed) {
        if (typed.kind == Typed::Kind::text) {
            text += " \"" + typed.text + "\"";
        } else if (typed.keysym == keysym::tab) {
            text += " Tab";
        } else if (typed.keysym == keysym::backspace) {
            text += typed.repeat ? " BS*" : " BS";
        } else {
            text += " " + std::string(1, static_cast<char>(typed.keysym));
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
        q.key(letter_key, true, false, static_cast<unsigned char>(*c), 0);
        q.text(std::string(1, *c));
        q.key(letter_key, false, false, static_cast<unsigned char>(*c), 0);
    }
}

void tab(InputQueue& q)
{
    q.key(tab_key, true, true, keysym::tab, 0);
    q.key(tab_key, false, true, keysym::tab, 0);
}

void backspace(InputQueue& q, bool repeat = false)
{
    q.key(backspace_key, true, true, keysym::backspace, 0, repeat);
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
    {"a key pressed and released at once still acts", [](InputQueue& q) { tab(q); }, {"up@0,0 tab Tab", "up@0,0"}},
    {"what is typed after a key that moves focus waits for the next frame",
     [](InputQueue& q) {
         type(q, "ab");
         tab(q);
         type(q, "c");
     },
     {"up@0,0 tab a \"a\" b \"b\" Tab", "up@0,0 c \"c\""}},
    // A slow X server stamps a release and the next press of Tab within
    // 2 ms: the window merges them into a repeat, which must move on again.
    {"a Tab pressed again at once, merged into a repeat, moves the keyboard twice",
     [](InputQueue& q) {
         q.key(tab_key, true, true, keysym::tab, modifier::shift);
         q.key(tab_key, true, true, keysym::tab, modifier::shift, true);
         q.key(tab_key, false, true, keysym::tab, modifier::shift);
     },
     {"up@0,0 tab Tab", "up@0,0", "up@0,0 tab Tab", "up@0,0"}},
    // The toolkit moves the keyboard, and hides the hover, in the frame
    // after Tab: a pointer moved after it must come later still.
    {"the pointer moved after a Tab waits until the keyboard has moved",
     [](InputQueue& q) {
         tab(q);
         type(q, "3");
         q.move({23, 69});
         q.button(0, true);
     },
     {"up@0,0 tab Tab", "up@0,0 3 \"3\"", "down@23,69"}},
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
         q.key(backspace_key, false, true, keysym::backspace, 0);
         type(q, "2");
     },
     {"up@0,0 a \"a\" b \"b\" : \":\" BS BS* BS* BS* BS*", "up@0,0 2 \"2\""}},
    {"a burst of one key, pressed and released each time, loses no press",
     [](InputQueue& q) {
         for (int i = 0; i < 3; ++i) {
             backspace(q);
             q.key(backspace_key, false, true, keysym::backspace, 0);
         }
     },
     {"up@0,0 BS", "up@0,0", "up@0,0 BS", "up@0,0", "up@0,0 BS", "up@0,0"}},
    {"a key held at the keyboard's repeat gives a press for each repeat",
     [](InputQueue& q) {
         type(q, "x");
         backspace(q);
         backspace(q, true);
         backspace(q, true);
     },
     {"up@0,0 x \"x\" BS BS* BS*"}},
    {"focus moving mid-burst: each field gets what came after the Tab into it",
     [](InputQueue& q) {
         type(q, "5");
         tab(q);
         type(q, "3");
         backspace(q, true);
         tab(q);
         type(q, "2025");
     },
     {"up@0,0 tab 5 \"5\" Tab", "up@0,0 3 \"3\" BS*", "up@0,0 tab Tab", "up@0,0 2 \"2\" 0 \"0\" 2 \"2\" 5 \"5\""}},
};

class InputQueueTest : public testing::TestWithParam<Case> {};

TEST_P(InputQueueTest, HandsOverEveryEventInOrder)
{
    InputQueue queue;
    ImGuiIO io;
    GetParam().batch(queue);
    std::vector<std::string> frames;
    while (!queue.empty() && frames.size() < 20) {
        io.MousePos = ImVec2(0, 0); // the live pointer, as the backend samples it
        io.MouseDown[0] = false;    // likewise the live button, already released
        const InputQueue::Taken taken = queue.feed(io);
        EXPECT_TRUE(taken.any);
        frames.push_back(seen(io, taken));
    }
    EXPECT_EQ(frames, GetParam().frames);

    // Drained, the queue leaves the live pointer alone.
    io.MousePos = ImVec2(7, 7);
    EXPECT_FALSE(queue.feed(io).any);
    EXPECT_EQ(io.MousePos.x, 7);
}

INSTANTIATE_TEST_SUITE_P(Batches, InputQueueTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// Shift held since an earlier frame, then Tab and the release of Shift
// arriving together, as they do when the window is slow to draw: the toolkit
// must see the Tab with Shift still down, or focus goes the wrong way.
TEST(InputQueue, AModifierLetGoRightAfterAKeyStillModifiesIt)
{
    constexpr int shift_key = 340;
    InputQueue queue;
    ImGuiIO io;
    constexpr unsigned shift_sym = 0xffe1;
    queue.key(shift_key, true, true, shift_sym, modifier::shift);
    queue.feed(io);
    queue.key(tab_key, true, true, keysym::left_tab, modifier::shift);
    queue.key(shift_key, false, true, shift_sym, 0);
    queue.key(tab_key, false, true, keysym::left_tab, 0);
    const InputQueue::Taken taken = queue.feed(io);
    EXPECT_TRUE(io.KeysDown[tab_key]);
    EXPECT_TRUE(io.KeysDown[shift_key]);
    EXPECT_TRUE(io.KeyShift);
    ASSERT_EQ(taken.typed.size(), 1u);
    EXPECT_EQ(taken.typed[0], Typed::key(keysym::left_tab, modifier::shift));
    queue.feed(io);
    EXPECT_FALSE(io.KeysDown[tab_key]);
    EXPECT_FALSE(io.KeysDown[shift_key]);
    EXPECT_TRUE(queue.empty());
}

} // namespace
