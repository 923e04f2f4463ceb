/*
 * Runs an application's frames without a window and reads back from the draw data the texts a
 * person would see. Input goes through the driver's queue, apart from the wheel's turn, and is
 * taken by the frames run after it. Each frame draws, steps a clock of its own and rebuilds the
 * list of texts that the searches and click look in, so a frame must have run before something can
 * be found. Glyphs from the toolkit's atlas are recognised by their texture coordinates; lines
 * from the text atlas are recorded as they are drawn.
 */
#include "support/headless_ui.hpp"
#include "support/toolkit_keys.hpp"

#include <cmath>
#include <stdexcept>

#include "frame/fonts.hpp"
#include "style/style.hpp"

namespace {

// Both pointers lead into the font atlas and hold only while its fonts stay as they are.
struct GlyphMatch {
    const ImFont* font;
    const ImFontGlyph* glyph;
};

// Finds the glyph whose atlas rectangle holds `uv`, the middle of a quad's texture rectangle. The
// middle still lies inside when clipping has cut the quad down, where comparing corners would
// fail. Invisible glyphs, such as the space, are passed over.
std::optional<GlyphMatch> glyph_at(const ImFontAtlas& atlas, ImVec2 uv)
{
    for (const ImFont* font : atlas.Fonts) {
        for (const ImFontGlyph& glyph : font->Glyphs) {
            if (glyph.Visible && uv.x > glyph.U0 && uv.x < glyph.U1 && uv.y > glyph.V0 && uv.y < glyph.V1) {
                return GlyphMatch{font, &glyph};
            }
        }
    }
    return std::nullopt;
}

void append_utf8(std::string& out, unsigned codepoint)
{
    // The lead byte says how many bytes follow, each of which carries six bits. U+05D0 becomes D7
    // 90, and U+1F34E becomes F0 9F 8D 8E.
    if (codepoint < 0x80) {
        out += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        out += static_cast<char>(0xC0 | (codepoint >> 6));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codepoint >> 12));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codepoint >> 18));
        out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
}

// A clip rectangle holds its left and top in x and y, its right and bottom in z and w. Points on
// the edge count as inside.
bool inside(ImVec2 p, const ImVec4& clip)
{
    return p.x >= clip.x && p.x <= clip.z && p.y >= clip.y && p.y <= clip.w;
}

} // namespace

HeadlessUi::HeadlessUi(ShellApp& app, ImVec2 display_size, float scale, Fonts fonts)
    : app_(app), driver_(std::move(fonts))
{
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = display_size;
    // The toolkit's own field, where no text engine draws, copies and pastes
    // through the same clipboard.
    io.ClipboardUserData = &clipboards;
    // The toolkit takes plain function pointers, so the lambdas capture nothing and reach the
    // clipboards through ClipboardUserData, set above. That is the address of a member, so this
    // object has to stay where it is while the toolkit uses it.
    io.SetClipboardTextFn = [](void* held, const char* text) { static_cast<HeldClipboards*>(held)->clipboard = text; };
    io.GetClipboardTextFn = [](void* held) { return static_cast<HeldClipboards*>(held)->clipboard.c_str(); };
    driver_.clipboards = &clipboards;
    driver_.set_look(ColourScheme::light, scale);    // as the window draws it
    driver_.text.atlas().texture_id = &driver_.text; // any id apart from the font atlas's
    driver_.text.drawn_lines = &drawn_lines_;
}

HeadlessUi::~HeadlessUi() = default;

const std::vector<ScreenText>& HeadlessUi::frame()
{
    // The composition is passed on only when a test has changed it, not queued again every frame.
    if (composition != composed_) {
        composed_ = composition;
        driver_.input.compose(composition);
    }
    // The lines name a draw list and vertices of one frame; left in place, old ones would be
    // matched against the new frame's vertices.
    drawn_lines_.clear();
    Frame frame;
    frame.content_scale = driver_.scale();
    frame.window_focused = window_focused;
    driver_.draw(app_, frame, now_);
    // Time moves by a fixed 1/60 s a frame, so blinking and double clicks do not depend on how
    // fast the test runs.
    now_ += 1.0 / 60;
    // Kept for the tests, since the Frame itself ends with this call.
    edited_field = frame.edited_field;
    redraw_in = frame.redraw_in;
    read_screen();
    return screen_;
}

const std::vector<ScreenText>& HeadlessUi::frames_for_input()
{
    // One frame runs even with an empty queue. More follow until it is empty, since one frame need
    // not take all that is queued.
    do {
        frame();
    } while (!driver_.input.empty());
    return screen_;
}

// Only queues the event; nothing is drawn until the caller runs a frame.
void HeadlessUi::key(ImGuiKey key, bool down, unsigned modifiers, bool repeat)
{
    driver_.input.key(
        {.press = down, .repeat = repeat, .keysym = toolkit_keys::keysym_of(key), .modifiers = modifiers});
}

void HeadlessUi::read_screen()
{
    // Each glyph is a quad whose texture rectangle lies inside that glyph's
    // rectangle of the atlas (clipped glyphs only shrink it). Glyphs on one
    // baseline whose pens follow on directly or after one space (spaces draw
    // nothing) belong to one text. Hinted advances are whole pixels, so the
    // gap between two widgets may well be a whole number of spaces: a run of
    // spaces inside a text splits it too.
    screen_.clear();
    const ImDrawData* data = ImGui::GetDrawData();
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        // The pen and the current text start afresh for each draw list, so a text never runs on
        // from one list into another.
        float pen_x = 0;
        float baseline = 0;
        float space = 0;
        ScreenText* current = nullptr;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) {
                continue;
            }
            // Finds the range of vertices the command's indices use, as the quads are read from
            // the vertices and not from the triangles.
            unsigned first = UINT32_MAX;
            unsigned last = 0;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                const unsigned v = cmd.VtxOffset + list->IdxBuffer[cmd.IdxOffset + i];
                first = std::min(first, v);
                last = std::max(last, v);
            }
            if (cmd.TextureId == driver_.text.atlas().texture_id) {
                read_titles(*list, first, last, cmd.ClipRect);
                // read_titles may add to screen_ and so move its elements, which would leave this
                // pointer dangling. The next glyph starts a new text.
                current = nullptr;
                continue;
            }
            for (unsigned v = first; v + 3 <= last;) {
                const ImDrawVert* q = vertices + v;
                // The corners run from top left clockwise. A plain filled rectangle has the same
                // texture point at all four corners and fails the last two comparisons.
                const bool is_quad = q[0].pos.y == q[1].pos.y && q[1].pos.x == q[2].pos.x && q[2].pos.y == q[3].pos.y &&
                                     q[3].pos.x == q[0].pos.x && q[0].uv.x < q[1].uv.x && q[0].uv.y < q[3].uv.y;
                const ImVec2 uv{(q[0].uv.x + q[2].uv.x) / 2, (q[0].uv.y + q[2].uv.y) / 2};
                const auto match = is_quad ? glyph_at(atlas, uv) : std::nullopt;
                if (!match) {
                    // Other shapes have any number of vertices, so the search moves on by one
                    // until it meets the next glyph quad.
                    ++v;
                    continue;
                }
                // Steps past the whole quad before the visibility check, so that a hidden glyph
                // cannot hold up the loop.
                v += 4;
                const ImVec2 center{(q[0].pos.x + q[2].pos.x) / 2, (q[0].pos.y + q[2].pos.y) / 2};
                if (!inside(center, cmd.ClipRect) || (q[0].col >> IM_COL32_A_SHIFT) == 0) {
                    continue; // not visible to a person
                }
                const ImFontGlyph& glyph = *match->glyph;
                // The pen from the unclipped side of the quad.
                const float glyph_pen = q[0].uv.x == glyph.U0 ? q[0].pos.x - glyph.X0 : q[1].pos.x - glyph.X1;
                // The same for the height: a quad cut at the top no longer has V0 at its first
                // corner, so the baseline is worked out from its bottom edge.
                const float glyph_baseline = q[0].uv.y == glyph.V0 ? q[0].pos.y - glyph.Y0 : q[3].pos.y - glyph.Y1;
                const float gap = glyph_pen - pen_x;
                const float spaces = space > 0 ? gap / space : -1;
                // With a space 4 pixels wide, a gap of 0 continues the text and one of 4 adds a
                // space to it. A gap of 8 is two spaces and one of 2 is half a space; both start a
                // new text.
                const bool follows = current && std::fabs(glyph_baseline - baseline) < 0.01f && gap > -0.01f &&
                                     std::fabs(spaces - std::round(spaces)) < 0.01f && std::lround(spaces) <= 1;
                if (follows) {
                    current->text.append(static_cast<std::size_t>(std::lround(spaces)), ' ');
                } else {
                    screen_.push_back(ScreenText{"", q[0].pos, q[2].pos});
                    // Taken again after each push_back, which may have moved the elements.
                    current = &screen_.back();
                    baseline = glyph_baseline;
                    const ImFontGlyph* space_glyph = match->font->FindGlyphNoFallback(' ');
                    space = space_glyph ? space_glyph->AdvanceX : 0;
                }
                append_utf8(current->text, glyph.Codepoint);
                // Adds one when the font had no glyph for the character and its fallback was
                // drawn. Comparing addresses works because glyph_at returns a pointer to the
                // font's own glyph.
                current->missing_glyphs += &glyph == match->font->FallbackGlyph;
                current->min = ImVec2(std::min(current->min.x, q[0].pos.x), std::min(current->min.y, q[0].pos.y));
                current->max = ImVec2(std::max(current->max.x, q[2].pos.x), std::max(current->max.y, q[2].pos.y));
                // The next glyph is expected where the advance ends, not at the quad's right edge,
                // which only bounds the ink.
                pen_x = glyph_pen + glyph.AdvanceX;
            }
        }
    }
}

// The lines drawn from the text atlas whose quads are among vertices
// `first` to `last` of `list`: each is one text, seen when any of its glyphs
// is inside the clip rectangle.
void HeadlessUi::read_titles(const ImDrawList& list, unsigned first, unsigned last, const ImVec4& clip)
{
    for (const DrawnLine& line : drawn_lines_) {
        const auto begin = static_cast<unsigned>(line.first_vertex);
        const auto end = begin + static_cast<unsigned>(line.vertex_count);
        // `end` is one past the line's last vertex while `last` is itself in use. For vertices 0
        // to 7, a line of eight starting at 0 ends at 8 and is still taken.
        if (line.list != &list || line.vertex_count == 0 || begin < first || end > last + 1) {
            continue;
        }
        std::optional<ScreenText> seen;
        for (unsigned v = begin; v + 3 < end; v += 4) {
            const ImDrawVert* q = list.VtxBuffer.Data + v;
            const ImVec2 center{(q[0].pos.x + q[2].pos.x) / 2, (q[0].pos.y + q[2].pos.y) / 2};
            if (!inside(center, clip) || (q[0].col >> IM_COL32_A_SHIFT) == 0) {
                continue;
            }
            // The first visible glyph brings in the whole line's text, while the box grows only
            // over visible glyphs. A line cut by the clip rectangle thus reads in full but has its
            // centre in the part on screen.
            if (!seen) {
                // As for the toolkit's text: spaces at the ends draw nothing, so show nothing.
                const auto start = line.text.find_first_not_of(' ');
                // For "  ab " the first and last letters are at 2 and 3, which leaves 3 + 1 - 2 =
                // 2 characters.
                const auto end = line.text.find_last_not_of(' ');
                seen = ScreenText{line.text.substr(start, end + 1 - start), q[0].pos, q[2].pos, line.missing_glyphs};
            }
            seen->min = ImVec2(std::min(seen->min.x, q[0].pos.x), std::min(seen->min.y, q[0].pos.y));
            seen->max = ImVec2(std::max(seen->max.x, q[2].pos.x), std::max(seen->max.y, q[2].pos.y));
        }
        if (seen) {
            screen_.push_back(*seen);
        }
    }
}

std::vector<std::string> HeadlessUi::texts() const
{
    std::vector<std::string> result;
    for (const ScreenText& text : screen_) {
        result.push_back(text.text);
    }
    return result;
}

bool HeadlessUi::shows(std::string_view text) const
{
    return !find_all(text).empty();
}

// Returns nothing when the text is absent and also when it is there more than once, so a caller
// never gets one of several by chance.
std::optional<ScreenText> HeadlessUi::find(std::string_view text) const
{
    auto all = find_all(text);
    if (all.size() != 1) {
        return std::nullopt;
    }
    return all.front();
}

std::vector<ScreenText> HeadlessUi::find_all(std::string_view text) const
{
    std::vector<ScreenText> result;
    for (const ScreenText& shown : screen_) {
        // The whole text has to match, not a part of it. The results are copies and outlive the
        // next frame, which rebuilds screen_.
        if (shown.text == text) {
            result.push_back(shown);
        }
    }
    return result;
}

const std::vector<ScreenText>& HeadlessUi::click_at(ImVec2 where, int button)
{
    driver_.input.move(where);
    driver_.input.button(button, true);
    // The press gets a frame of its own, so the toolkit sees the button down before it is
    // released. What is returned is the frame of the release.
    frame();
    driver_.input.button(button, false);
    return frame();
}

const std::vector<ScreenText>& HeadlessUi::double_click_at(ImVec2 where)
{
    click_at(where);
    return click_at(where); // two frames of 1/60 s apart: well within the double-click time
}

const std::vector<ScreenText>& HeadlessUi::triple_click_at(ImVec2 where)
{
    click_at(where);
    click_at(where);
    return click_at(where);
}

// Control and Shift as the window sends them: each key down, in turn, with
// the modifiers held so far.
void HeadlessUi::hold_modifiers(unsigned modifiers)
{
    // For both modifiers, Control goes down with control alone and Shift then with control and
    // shift. Calling with 0 lets go of both keys, whether or not they were held.
    unsigned held = 0;
    if (modifiers & modifier::control) {
        held |= modifier::control;
        driver_.input.key({.press = true, .keysym = keysym::control_left, .modifiers = held});
    }
    if (modifiers & modifier::shift) {
        held |= modifier::shift;
        driver_.input.key({.press = true, .keysym = keysym::shift_left, .modifiers = held});
    }
    if (modifiers == 0) {
        driver_.input.key({.press = false, .keysym = keysym::control_left});
        driver_.input.key({.press = false, .keysym = keysym::shift_left});
    }
}

const std::vector<ScreenText>& HeadlessUi::drag(ImVec2 from, ImVec2 to, unsigned modifiers, int clicks)
{
    // The press that starts the drag is the last of the clicks: with 2, one whole click comes
    // first and the second press is held. These earlier clicks are made without the modifiers.
    for (int i = 1; i < clicks; ++i) {
        click_at(from);
    }
    hold_modifiers(modifiers);
    driver_.input.move(from);
    driver_.input.button(0, true);
    frame();
    // A stop halfway lets the toolkit see the pointer moving with the button down before it
    // reaches the end.
    driver_.input.move(ImVec2((from.x + to.x) / 2, (from.y + to.y) / 2));
    frame();
    driver_.input.move(to);
    frame();
    driver_.input.button(0, false);
    frame();
    // Only queued here, so the frames run next are what let go of the modifiers.
    hold_modifiers(0);
    return frames_for_input();
}

const std::vector<ScreenText>& HeadlessUi::click(std::string_view text)
{
    // Looks at the last frame drawn. Throwing on a missing or repeated text ends the test here
    // rather than letting it click in the wrong place.
    const auto target = find(text);
    if (!target) {
        throw std::runtime_error("not on screen exactly once: " + std::string(text));
    }
    return click_at(target->center());
}

const std::vector<ScreenText>& HeadlessUi::type(std::string_view text)
{
    // Sent as finished text, with no key presses, so shortcuts and keys such as Enter have to go
    // through press.
    driver_.input.text(std::string(text));
    return frames_for_input();
}

const std::vector<ScreenText>& HeadlessUi::press(ImGuiKey key, bool shift)
{
    queue_press(key, shift);
    return frames_for_input();
}

// Runs no frame, so a test can queue several presses and see how they are taken together. Shift
// goes down before the key and up after it, as on a keyboard.
void HeadlessUi::queue_press(ImGuiKey key, bool shift)
{
    const unsigned modifiers = shift ? modifier::shift : 0;
    if (shift) {
        driver_.input.key({.press = true, .keysym = keysym::shift_left, .modifiers = modifier::shift});
    }
    this->key(key, true, modifiers);
    this->key(key, false, modifiers);
    if (shift) {
        driver_.input.key({.press = false, .keysym = keysym::shift_left});
    }
}

const std::vector<ScreenText>& HeadlessUi::press_ctrl(ImGuiKey key)
{
    driver_.input.key({.press = true, .keysym = keysym::control_left, .modifiers = modifier::control});
    this->key(key, true, modifier::control);
    this->key(key, false, modifier::control);
    driver_.input.key({.press = false, .keysym = keysym::control_left});
    return frames_for_input();
}

// Unlike press and press_ctrl, this takes any mix of Control and Shift, including neither.
const std::vector<ScreenText>& HeadlessUi::press_with(ImGuiKey key, unsigned modifiers)
{
    hold_modifiers(modifiers);
    this->key(key, true, modifiers);
    this->key(key, false, modifiers);
    hold_modifiers(0);
    return frames_for_input();
}

// For keys named by their keysym, which is passed on as it is instead of being looked up from an
// ImGuiKey.
const std::vector<ScreenText>& HeadlessUi::press_keysym(unsigned keysym, unsigned modifiers)
{
    hold_modifiers(modifiers);
    driver_.input.key({.press = true, .keysym = keysym, .modifiers = modifiers});
    driver_.input.key({.press = false, .keysym = keysym, .modifiers = modifiers});
    hold_modifiers(0);
    return frames_for_input();
}

const std::vector<ScreenText>& HeadlessUi::drop(std::string text, ImVec2 where)
{
    driver_.input.drop(std::move(text), where);
    return frames_for_input();
}

const std::vector<ScreenText>& HeadlessUi::wheel(ImVec2 where, float lines)
{
    driver_.input.move(where);
    // Written straight to the toolkit, not queued. The toolkit clears it at the end of a frame, so
    // the one frame run here is the only one that scrolls by it.
    ImGui::GetIO().MouseWheel = lines;
    return frame();
}
