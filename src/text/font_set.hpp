#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "text/font_lookup.hpp"

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;
struct hb_face_t;

using FaceId = std::uint16_t;

// The faces a text is drawn with, opened as they are first needed: the
// desktop's sans-serif face first, then for each character the face the
// desktop prefers among those that have it. Each face is open once for
// HarfBuzz (shaping) and once for FreeType (drawing), both reading the same
// mapped file.
class FontSet {
  public:
    explicit FontSet(std::unique_ptr<FontLookup> lookup = desktop_fonts());
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face for text with nothing more particular: the desktop's
    // sans-serif face. Nothing when no font at all can be opened.
    std::optional<FaceId> primary();

    // The face that draws `c`: the desktop's sans-serif face when it has it,
    // else its first choice among the faces that have it. With `emoji`, a
    // colour face is preferred. Nothing when no installed face has it.
    std::optional<FaceId> face_for(char32_t c, bool emoji);

    // Text from now on in `font`: the primary face and every character's
    // face are looked up again (faces already open stay open).
    void use_interface_font(const InterfaceFont& font);

    bool has(FaceId face, char32_t c);
    bool colour(FaceId face) const { return faces_[face].description.colour; }
    const FontFace& description(FaceId face) const { return faces_[face].description; }

    // The face for HarfBuzz, scaled so that one unit is 1/64 pixel at an em
    // of `pixel_size`.
    hb_font_t* shaping_font(FaceId face, float pixel_size);

    // The face for FreeType; its size is whatever the last drawing set.
    FT_FaceRec_* drawing_face(FaceId face) { return faces_[face].drawing; }

  private:
    struct Face {
        FontFace description;
        hb_face_t* shaping = nullptr;
        FT_FaceRec_* drawing = nullptr;
        std::vector<std::pair<int, hb_font_t*>> sizes; // by 1/64 pixel
    };

    std::optional<FaceId> open(const FontFace& face);
    std::optional<FaceId> look_up(char32_t c, bool emoji);

    std::unique_ptr<FontLookup> lookup_;
    FT_LibraryRec_* library_ = nullptr;
    std::vector<Face> faces_;
    std::optional<std::optional<FaceId>> primary_; // looked up once
    std::vector<FontFace> unusable_;               // files FreeType or HarfBuzz refused
    // The answers so far, -1 for none; characters are looked up once.
    std::unordered_map<char32_t, int> text_faces_;
    std::unordered_map<char32_t, int> emoji_faces_;
};
