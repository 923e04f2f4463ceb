#pragma once

#include <imgui.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/frame_driver.hpp"

// One piece of text as it appears on screen: consecutive glyphs of one run.
struct ScreenText {
    std::string text;
    ImVec2 min;
    ImVec2 max;
    // Glyphs drawn with the font's fallback (a character no font gave).
    int missing_glyphs = 0;

    ImVec2 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

// Drives an application through the window's own frames with no window and
// no OpenGL. Input goes in as the window's does, as events in order (the
// pointer, buttons, keys, typed text), on a clock of its own that moves a
// sixtieth of a second a frame; what is "seen" is read back from the
// frame's draw lists by matching each textured quad to its font glyph, or
// for titles, to the line drawn from the text atlas.
class HeadlessUi {
  public:
    explicit HeadlessUi(ShellApp& app, ImVec2 display_size = {800, 600}, float scale = 1.0f, Fonts fonts = Fonts());
    ~HeadlessUi();

    HeadlessUi(const HeadlessUi&) = delete;
    HeadlessUi& operator=(const HeadlessUi&) = delete;

    // Draws one frame and returns the texts it showed.
    const std::vector<ScreenText>& frame();
    // Draws frames until the input queued so far is all taken.
    const std::vector<ScreenText>& frames_for_input();

    // Texts of the last frame.
    const std::vector<ScreenText>& screen() const { return screen_; }
    std::vector<std::string> texts() const;
    bool shows(std::string_view text) const;
    std::optional<ScreenText> find(std::string_view text) const;
    std::vector<ScreenText> find_all(std::string_view text) const;

    // A press frame and a release frame at `where` (of the left button, or
    // 1 right, 2 middle); returns the texts of the release frame, the one in
    // which a button reports its click.
    const std::vector<ScreenText>& click_at(ImVec2 where, int button = 0);
    // Clicks the visible text (a button's label, a field's hint); the text
    // must be on screen exactly once.
    const std::vector<ScreenText>& click(std::string_view text);

    // Types UTF-8 text into the focused field, one frame.
    const std::vector<ScreenText>& type(std::string_view text);
    // Presses and releases one key (ImGuiKey_*), as many frames as the
    // window would take for them.
    const std::vector<ScreenText>& press(ImGuiKey key, bool shift = false);
    // The same keys queued, for frames_for_input() to take later with
    // whatever else arrived meanwhile: a burst the window reads in one go.
    void queue_press(ImGuiKey key, bool shift = false);
    // Queues a key going down or up, as the window does: its place for the
    // toolkit, its keysym for the field, the modifiers held after it.
    void key(ImGuiKey key, bool down, unsigned modifiers = 0, bool repeat = false);
    // A double click at `where`: two presses within the toolkit's time; a
    // triple click, three.
    const std::vector<ScreenText>& double_click_at(ImVec2 where);
    const std::vector<ScreenText>& triple_click_at(ImVec2 where);
    // Presses at `from`, moves to `to` and lets go there, with `modifiers`
    // held all along; after `clicks` - 1 clicks at `from` first.
    const std::vector<ScreenText>& drag(ImVec2 from, ImVec2 to, unsigned modifiers = 0, int clicks = 1);
    // Ctrl+<key> with the legacy key map, e.g. Ctrl+V to paste.
    const std::vector<ScreenText>& press_ctrl(ImGuiKey key);
    // A key with Control and Shift as `modifiers` says.
    const std::vector<ScreenText>& press_with(ImGuiKey key, unsigned modifiers);
    // A key the toolkit has no place for (F10, Menu), by its keysym.
    const std::vector<ScreenText>& press_keysym(unsigned keysym, unsigned modifiers = 0);
    // Text dragged from another program and dropped at `where`.
    const std::vector<ScreenText>& drop(std::string text, ImVec2 where);
    // Mouse wheel over a point, one frame; negative scrolls down.
    const std::vector<ScreenText>& wheel(ImVec2 where, float lines);

    // The desktop's clipboard and primary selection, held as strings.
    HeldClipboards clipboards;
    // Whether the window has the desktop's focus, as the next frames say.
    bool window_focused = true;
    // What an input method is composing, given to the next frames; and what
    // the last frame asked of the input method, and when it asked to be
    // drawn again.
    Composition composition;
    EditedField edited_field;
    std::optional<double> redraw_in;
    ImGuiContext* context() const { return driver_.context(); }
    // The desktop's settings changed: the next frames are drawn in them.
    void follow(const DesktopSettings& settings) { driver_.set_look(look_of(settings, driver_.scale())); }
    TextRenderer& text() { return driver_.text; }
    InputQueue& input() { return driver_.input; }
    // Seconds on the frames' clock, and the clock moved on without a frame,
    // as on a machine too busy to draw.
    double now() const { return now_; }
    void later(double seconds) { now_ += seconds; }

  private:
    void hold_modifiers(unsigned modifiers);
    void read_screen();
    void read_titles(const ImDrawList& list, unsigned first, unsigned last, const ImVec4& clip);

    ShellApp& app_;
    FrameDriver driver_;
    double now_ = 0;
    Composition composed_;               // as last queued
    std::vector<DrawnLine> drawn_lines_; // this frame's
    std::vector<ScreenText> screen_;
};
