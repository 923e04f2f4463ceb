#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ime/key_router.hpp"
#include "keys/keysyms.hpp"

namespace {

// An input method that answers when the test says so, and says what the
// test has it say.
class FakeInputMethod : public ime::FrameworkClient {
  public:
    void listen(Listener listener) override { listener_ = std::move(listener); }
    bool ready() const override { return ready_; }
    bool connecting() const override { return connecting_; }
    void process(const Key& key, std::function<void(bool)> answered) override
    {
        sent.push_back(key.keysym);
        waiting_.push_back(std::move(answered));
    }
    void focus_in() override { calls.push_back("focus in"); }
    void focus_out() override { calls.push_back("focus out"); }
    void reset() override { calls.push_back("reset"); }
    void set_caret(const ime::Caret&) override {}
    void set_surrounding(const std::string& text, int cursor, int) override
    {
        calls.push_back("around " + text + "@" + std::to_string(cursor));
    }
    void set_digits(bool digits) override { calls.push_back(digits ? "digits" : "text"); }

    // The answer to the oldest key not yet answered.
    void answer(bool taken)
    {
        auto answered = std::move(waiting_.front());
        waiting_.pop_front();
        answered(taken);
    }
    void commit(const std::string& text) { listener_.commit(text); }
    void compose(const std::string& text) { listener_.compose({text, static_cast<int>(text.size()), {}}); }
    void forward(unsigned keysym, bool press = true) { listener_.forward(keysym, 0, 0, press); }
    void delete_around(int offset, int count) { listener_.delete_around(offset, count); }
    void become_ready()
    {
        ready_ = true;
        connecting_ = false;
        listener_.settled();
    }
    void fail_to_connect()
    {
        connecting_ = false;
        listener_.settled();
    }

    std::vector<unsigned> sent;
    std::vector<std::string> calls;
    bool ready_ = true;
    bool connecting_ = false;

  private:
    Listener listener_;
    std::deque<std::function<void(bool)>> waiting_;
};

// What reaches the program, in a few words: keys pressed by keysym (a
// release with "^"), text in quotes, compositions in brackets, deletions.
class Seen : public KeyboardInput {
  public:
    void key(Key key) override
    {
        std::string name = key.keysym < 0x80                 ? std::string(1, static_cast<char>(key.keysym))
                           : key.keysym == keysym::backspace ? "BS"
                           : key.keysym == keysym::tab       ? "Tab"
                           : key.keysym == keysym::enter     ? "Enter"
                                                             : "?";
        said.push_back((key.press ? "" : "^") + name + (key.text.empty() ? "" : "=" + key.text));
    }
    void text(std::string text) override { said.push_back("\"" + text + "\""); }
    void compose(Composition composition) override { said.push_back("[" + composition.text + "]"); }
    void delete_around(int offset, int count) override
    {
        said.push_back("del " + std::to_string(offset) + "," + std::to_string(count));
    }

    std::vector<std::string> said;
};

Key press(unsigned keysym, std::string typed = {})
{
    return Key{.press = true, .keysym = keysym, .text = std::move(typed)};
}

Key release(unsigned keysym)
{
    return Key{.press = false, .keysym = keysym};
}

class KeyRouterTest : public testing::Test {
  protected:
    KeyRouterTest() : method(*new FakeInputMethod), router(seen, std::unique_ptr<ime::FrameworkClient>(&method)) {}

    void edit(std::uint64_t field = 1) { router.focus(ime::Field{.id = field}); }

    Seen seen;
    FakeInputMethod& method;
    ime::KeyRouter router;
};

using Said = std::vector<std::string>;

TEST_F(KeyRouterTest, WithoutAFieldKeysGoStraightOn)
{
    router.key(press('a', "a"));
    router.key(release('a'));
    EXPECT_EQ(seen.said, (Said{"a=a", "^a"}));
    EXPECT_TRUE(method.sent.empty());
}

TEST_F(KeyRouterTest, WithoutAnInputMethodKeysGoStraightOnInAField)
{
    Seen plain;
    ime::KeyRouter alone(plain, nullptr);
    alone.focus(ime::Field{.id = 1});
    alone.key(press('a', "a"));
    EXPECT_EQ(plain.said, (Said{"a=a"}));
}

// Each case types into a field, with the input method answering and
// speaking in between, and lists what reached the program.
struct Case {
    const char* name;
    std::function<void(ime::KeyRouter&, FakeInputMethod&)> steps;
    Said said;
};

const Case cases[] = {
    {"keys the input method did not take go on in order, once answered",
     [](ime::KeyRouter& r, FakeInputMethod& m) {
         r.key(press('a', "a"));
         r.key(press('b', "b"));
         r.key(press(keysym::backspace));
         m.answer(false);
         m.answer(false);
         m.answer(false);
     },
     {"a=a", "b=b", "BS"}},
    {"a key waits for its answer however late, and arrives once",
     [](ime::KeyRouter& r, FakeInputMethod& m) {
         r.key(press('x', "x"));
         r.key(press('y', "y"));
         m.answer(false); // three seconds later, say
         m.answer(false);
     },
     {"x=x", "y=y"}},
    {"a key the input method took never arrives; what it commits does, in order",
     [](ime::KeyRouter& r, FakeInputMethod& m) {
         r.key(press('n'));
         m.compose("n");
         m.answer(true);
         r.key(press(keysym::space, " "));
         m.compose("");
         m.commit("你");
         m.answer(true);
         r.key(press('!', "!"));
         m.answer(false);
     },
     {"[n]", "[]", "\"你\"", "!=!"}},
    // Korean with event forwarding: the space ends the syllable, which is
    // committed, and comes back forwarded after it.
    {"a forwarded key arrives between the commits around it",
     [](ime::KeyRouter& r, FakeInputMethod& m) {
         r.key(press('s'));
         m.compose("한");
         m.answer(true);
         r.key(press(keysym::space, " "));
         m.compose("");
         m.commit("한");
         m.forward(keysym::space);
         m.answer(true);
         r.key(release(keysym::space));
         m.answer(false);
     },
     {"[한]", "[]", "\"한\"", " = ", "^ "}},
    {"a commit with no key goes on at once",
     [](ime::KeyRouter&, FakeInputMethod& m) { m.commit("late"); },
     {"\"late\""}},
    {"text around the caret deleted by the input method goes on in order",
     [](ime::KeyRouter& r, FakeInputMethod& m) {
         r.key(press('q'));
         m.delete_around(-1, 1);
         m.commit("ü");
         m.answer(true);
     },
     {"del -1,1", "\"ü\""}},
};

class KeyRouterCases : public KeyRouterTest, public testing::WithParamInterface<Case> {};

TEST_P(KeyRouterCases, HandsOnWhatReachesTheProgramInOrder)
{
    edit();
    GetParam().steps(router, method);
    EXPECT_EQ(seen.said, GetParam().said);
    EXPECT_FALSE(router.waiting());
}

INSTANTIATE_TEST_SUITE_P(Typing, KeyRouterCases, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// Tab leaves the field while the input method still has keys: the keys
// typed after it, which no input method takes any more, wait behind them.
TEST_F(KeyRouterTest, KeysForNoFieldWaitBehindThoseStillWithTheInputMethod)
{
    edit();
    router.key(press('a', "a"));
    router.key(press(keysym::tab));
    router.focus(std::nullopt);
    router.key(press('b', "b"));
    EXPECT_TRUE(seen.said.empty());
    method.answer(false);
    method.answer(false);
    EXPECT_EQ(seen.said, (Said{"a=a", "Tab", "b=b"}));
    EXPECT_EQ(method.sent, (std::vector<unsigned>{'a', keysym::tab}));
}

TEST_F(KeyRouterTest, LeavingAFieldKeepsWhatWasComposedAsTyped)
{
    edit();
    method.compose("nihao");
    router.focus(std::nullopt);
    // An engine that commits what it composed as it is reset says it again.
    method.commit("nihao");
    EXPECT_EQ(seen.said, (Said{"[nihao]", "\"nihao\"", "[]"}));
    EXPECT_EQ(method.calls, (std::vector<std::string>{"text", "focus in", "around @0", "reset", "focus out"}));
}

TEST_F(KeyRouterTest, AClickCommitsWhatIsComposedBeforeItMovesTheCaret)
{
    edit();
    method.compose("日本");
    router.button_pressed();
    router.key(press('x'));
    method.commit("x"); // after a key, a commit is the engine's own again
    EXPECT_EQ(seen.said, (Said{"[日本]", "\"日本\"", "[]", "\"x\""}));
}

TEST_F(KeyRouterTest, MovingToAnotherFieldTellsTheInputMethodWhatItHolds)
{
    router.focus(ime::Field{.id = 1, .digits = false, .surrounding = "Tea", .cursor = 3});
    router.focus(ime::Field{.id = 1, .digits = false, .surrounding = "Tea!", .cursor = 4});
    router.focus(ime::Field{.id = 2, .digits = true});
    EXPECT_EQ(method.calls, (std::vector<std::string>{"text", "focus in", "around Tea@3", "around Tea!@4", "focus out",
                                                      "digits", "focus in", "around @0"}));
}

// The input method connects in the background: until then keys go
// straight on, and once it is ready it is told of the field being edited.
TEST_F(KeyRouterTest, AnInputMethodNotYetConnectedTakesNoKeyAndIsToldOnceReady)
{
    method.ready_ = false;
    edit();
    router.key(press('a', "a"));
    EXPECT_EQ(seen.said, (Said{"a=a"}));
    EXPECT_TRUE(method.calls.empty());
    method.become_ready();
    router.key(press('b', "b"));
    EXPECT_EQ(method.calls, (std::vector<std::string>{"text", "focus in", "around @0"}));
    EXPECT_EQ(method.sent, (std::vector<unsigned>{'b'}));
}

// Keys typed as the program starts, before its input context exists, are
// the input method's: they wait for it, in order, whatever becomes of it.
class KeyRouterConnectingTest : public KeyRouterTest {
  protected:
    KeyRouterConnectingTest()
    {
        method.ready_ = false;
        method.connecting_ = true;
        edit();
    }

    void type(const std::string& letters)
    {
        for (const char letter : letters) {
            router.key(press(static_cast<unsigned>(letter), std::string(1, letter)));
        }
    }
};

TEST_F(KeyRouterConnectingTest, KeysWaitForTheInputMethodThenGoToItInOrder)
{
    type("abc");
    EXPECT_TRUE(seen.said.empty());
    EXPECT_TRUE(router.waiting());
    method.become_ready();
    EXPECT_EQ(method.calls, (std::vector<std::string>{"text", "focus in", "around @0"}));
    EXPECT_EQ(method.sent, (std::vector<unsigned>{'a', 'b', 'c'}));
    method.answer(true);
    method.answer(false);
    method.answer(false);
    EXPECT_EQ(seen.said, (Said{"b=b", "c=c"}));
}

TEST_F(KeyRouterConnectingTest, KeysHeldForAnInputMethodThatFailsGoOnInOrder)
{
    type("ab");
    method.fail_to_connect();
    type("c");
    EXPECT_EQ(seen.said, (Said{"a=a", "b=b", "c=c"}));
    EXPECT_TRUE(method.sent.empty());
}

// A daemon that hangs as it is reached never says so.
TEST_F(KeyRouterConnectingTest, TypingIsNotHeldBackForEverByAConnectionThatNeverComes)
{
    const std::string typed(80, 'x');
    type(typed);
    ASSERT_EQ(seen.said.size(), typed.size());
    EXPECT_FALSE(router.waiting());
    method.become_ready();
    type("y");
    EXPECT_EQ(method.sent, (std::vector<unsigned>{'y'}));
}

TEST_F(KeyRouterTest, WhatTheInputMethodSaysWithNoFieldGoesNowhere)
{
    method.commit("lost");
    method.compose("lost");
    EXPECT_TRUE(seen.said.empty());
}

} // namespace
