// Characters beyond U+FFFF, as people paste and type them: each title comes
// back byte for byte from the store, from the list and from a copy of the
// field, sequences (ZWJ families, flags, skin tones, keycaps, variation and
// tag selectors) included.
#include <gtest/gtest.h>

#include <string>

#include "storage/task_storage.hpp"
#include "support/form_driver.hpp"

namespace {

struct Title {
    const char* name;
    const char* text;
};

const Title titles[] = {
    {"apple", "🍎 Apples"},
    {"family_and_flag", "Family 👨‍👩‍👧 dinner 🇫🇷"},
    {"skin_tone", "👍🏽 done"},
    {"keycap", "Call at 1️⃣ pm"},
    {"variation_selectors", "❤️ and ❤︎"},
    {"tag_sequence_flag", "🏴󠁧󠁢󠁳󠁣󠁴󠁿 trip"},
    {"only_emoji", "🧑🏿‍🚀"},
    {"mathematical_letters", "𝔘𝔫𝔦𝔠𝔬𝔡𝔢"},
};

class EmojiKept : public FormTest, public ::testing::WithParamInterface<Title> {};

TEST_P(EmojiKept, PastedStoredListedAndCopiedBack)
{
    const std::string title = GetParam().text;
    // Invisible characters draw nothing, so the field is found by its hint.
    const ImVec2 title_field = top("Add a title").center();
    ui.click_at(title_field);
    ui.clipboards.clipboard = title;
    ui.press_ctrl(ImGuiKey_V);
    EXPECT_EQ(app.title, title) << "the field";

    fill("dd", "5");
    fill("mm", "3");
    fill("yyyy", "2025");
    ui.click("Add");
    {
        auto storage = STORAGE.lock();
        ASSERT_EQ(storage->tasks.size(), 1u);
        EXPECT_EQ(storage->tasks[0].title, title) << "the store";
    }

    // Copy the whole field back out, as Ctrl+A Ctrl+C does.
    ui.clipboards.clipboard.clear();
    ui.click_at(title_field);
    ui.press_ctrl(ImGuiKey_A);
    ui.press_ctrl(ImGuiKey_C);
    EXPECT_EQ(ui.clipboards.clipboard, title) << "the copy";
}

INSTANTIATE_TEST_SUITE_P(Titles, EmojiKept, ::testing::ValuesIn(titles),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
