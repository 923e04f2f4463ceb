#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/input_queue.hpp"

namespace {

constexpr int tab_key = 258; // any index will do; the queue does not read it
constexpr int letter_key = 65;

// What the toolkit sees in one frame, in a few words.
std::string seen(const ImGuiIO& io)
{
    std::string text = io.MouseDown[0] ? "down" : "up";
    text +=
        "@" + std::to_string(static_cast<int>(io.MousePos.x)) + "," + std::to_string(static_cast<int>(io.MousePos.y));
    if (io.KeysDown[tab_key]) {
        text += " tab";
    }
    if (!io.InputQueueCharacters.empty()) {
        text += " \"";
        for (ImWchar c : io.InputQueueCharacters) {
            text += static_cast<char>(c);
        }
        text += "\"";
    }
    return text;
}

struct Case {
    const char* name;
    std::function<void(InputQueue&)> batch; // everything that arrived while the window slept
    std::vector<std::string> frames;
};

void type(InputQueue& queue, const char* text)
{
    for (const char* c = text; *c; ++c) {
        queue.key(letter_key, true, false);
        queue.character(static_cast<unsigned>(*c));
        queue.key(letter_key, false, false);
    }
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
    {"a key pressed and released at once still acts",
     [](InputQueue& q) {
         q.key(tab_key, true, true);
         q.key(tab_key, false, true);
     },
     {"up@0,0 tab", "up@0,0"}},
    {"typed characters keep their place around keys that move focus",
     [](InputQueue& q) {
         type(q, "ab");
         q.key(tab_key, true, true);
         q.key(tab_key, false, true);
         type(q, "c");
     },
     {"up@0,0 \"ab\"", "up@0,0 tab", "up@0,0", "up@0,0 \"c\""}},
    {"a click waits for the characters typed before it",
     [](InputQueue& q) {
         q.move({10, 20});
         type(q, "x");
         q.button(0, true);
         q.button(0, false);
     },
     {"up@10,20 \"x\"", "down@10,20", "up@10,20"}},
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
        io.InputQueueCharacters.resize(0);
        EXPECT_TRUE(queue.feed(io));
        frames.push_back(seen(io));
    }
    EXPECT_EQ(frames, GetParam().frames);

    // Drained, the queue leaves the live pointer alone.
    io.MousePos = ImVec2(7, 7);
    EXPECT_FALSE(queue.feed(io));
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
    queue.key(shift_key, true, true);
    queue.feed(io);
    queue.key(tab_key, true, true);
    queue.key(shift_key, false, true);
    queue.key(tab_key, false, true);
    queue.feed(io);
    EXPECT_TRUE(io.KeysDown[tab_key]);
    EXPECT_TRUE(io.KeysDown[shift_key]);
    queue.feed(io);
    EXPECT_FALSE(io.KeysDown[tab_key]);
    EXPECT_FALSE(io.KeysDown[shift_key]);
    EXPECT_TRUE(queue.empty());
}

} // namespace
