#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "style/look.hpp"
#include "text/colour_glyph.hpp"
#include "text/font_lookup.hpp"

struct ImFontAtlas;

// The interface fonts: the desktop's interface font (or the
// toolkit's built-in font when none is found), grown on demand with the
// characters it lacks from whichever installed font has them, colour emoji
// included. Free of any window system, so headless tests see the same glyphs
// as the window.
//
// The atlas starts with the scripts most titles use; every other character is
// added when it is first noted, so start-up never pays for CJK.
class Fonts {
  public:
    explicit Fonts(std::unique_ptr<FontLookup> lookup = desktop_fonts());
    Fonts(Fonts&&) noexcept;
    Fonts& operator=(Fonts&&) noexcept;
    ~Fonts();

    // Rebuilds `atlas` in the look's font, at its size and with its
    // hinting, with every character noted so far, and leaves its RGBA32
    // texture data ready (colour glyphs need RGBA).
    void build(ImFontAtlas& atlas, const Look& look);
    // The same in the desktop's default font, for `scale` screen pixels
    // per point.
    void build(ImFontAtlas& atlas, float scale) { build(atlas, look_of({}, scale)); }

    // Notes characters the interface draws with these fonts (what is typed
    // or pasted is drawn through the text engine instead). Returns true when
    // the atlas lacks some of them and must be rebuilt before the next frame.
    bool note_text(std::string_view utf8);

    // True while noted characters are missing from the last build.
    bool needs_rebuild() const { return needs_rebuild_; }

    // Characters added beyond the first ranges, at most: every one makes
    // each rebuild of the atlas dearer (a thousand CJK characters cost tens
    // of milliseconds). Titles are drawn from the text atlas, which has a
    // cap of its own and evicts.
    static constexpr std::size_t max_noted = 512;

  private:
    // Where one character's glyph comes from.
    struct Source {
        enum Kind { interface, outline, colour, nowhere } kind = nowhere;
        int face = -1; // into faces_, for outline and colour
    };

    // The characters of one build, by where their glyphs come from.
    struct Plan {
        std::vector<char32_t> interface;
        std::map<int, std::vector<char32_t>> outline; // by face
        std::vector<std::pair<char32_t, const ColourGlyph*>> colour;
    };

    void note(char32_t codepoint);
    Plan plan_glyphs(float em_pixels);
    Source find_source(char32_t codepoint, bool allow_colour);
    int face_number(const FontFace& face);
    std::optional<float> em_per_line(const FontFace& face);
    const ColourGlyph* colour_glyph(char32_t codepoint, int face, float em_pixels);

    void use_interface_font(const FontName& font);

    std::unique_ptr<FontLookup> lookup_;
    InterfaceFont interface_font_;
    std::optional<std::optional<FontFace>> interface_; // looked up once per font
    std::vector<FontFace> faces_;                      // other faces, in order of first use
    std::map<char32_t, std::optional<Source>> noted_;  // nullopt until looked up
    std::map<char32_t, ColourGlyph> colour_glyphs_;    // drawn for colour_em_
    float colour_em_ = 0;
    std::map<std::pair<std::string, int>, std::optional<float>> em_per_line_; // by file and face
    std::vector<bool> in_atlas_ = std::vector<bool>(0x110000);                // by codepoint, all of Unicode
    bool builtin_font_ = false;
    bool needs_rebuild_ = false;
};

// One-shot form for callers that never see new characters.
void load_fonts(ImFontAtlas& atlas, float scale);
