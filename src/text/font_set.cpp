/*
 * Chooses a face for each character and keeps it open for both shaping and drawing. A request goes
 * through the remembered answers, then the interface face, then the lookup's first choice, and
 * last the full list of candidates. Opened faces are only ever appended, so a FaceId is an index
 * that stays valid for the life of the set. Files that fail to open are remembered and passed over
 * from then on.
 */
#include "text/font_set.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "text/font_file.hpp"

FontSet::FontSet(std::unique_ptr<FontLookup> lookup) : lookup_(std::move(lookup))
{
    if (FT_Init_FreeType(&library_) != 0) {
        // With no library, open() refuses every face and the set simply has none.
        library_ = nullptr;
    }
}

FontSet::~FontSet()
{
    // FreeType's faces must be closed before the library, which would otherwise free them first.
    for (Face& face : faces_) {
        for (auto& [size, font] : face.sizes) {
            hb_font_destroy(font);
        }
        hb_face_destroy(face.shaping);
        FT_Done_Face(face.drawing);
    }
    if (library_) {
        FT_Done_FreeType(library_);
    }
}

std::optional<FaceId> FontSet::primary()
{
    if (!primary_) {
        // Set to "none" before anything is looked up, because face_for() below comes back here
        // through look_up(). The inner call then finds an answer and returns; without this line
        // the two would call each other without end.
        primary_ = std::optional<FaceId>();
        if (const auto face = lookup_->interface_face()) {
            *primary_ = open(*face);
        }
        if (!*primary_) {
            *primary_ = face_for('a', false); // any face that can write
        }
    }
    return *primary_;
}

void FontSet::use_interface_font(const InterfaceFont& font)
{
    lookup_->use_interface_font(font);
    // The answers depend on the interface font, so they go; the list of refused files does not, so
    // it stays.
    primary_.reset();
    text_faces_.clear();
    emoji_faces_.clear();
}

std::optional<FaceId> FontSet::face_for(char32_t c, bool emoji)
{
    auto& answers = emoji ? emoji_faces_ : text_faces_;
    const auto found = answers.find(c);
    if (found != answers.end()) {
        if (found->second < 0) {
            return std::nullopt;
        }
        return static_cast<FaceId>(found->second);
    }
    // This can re-enter face_for() through primary() and add to the same map, so `found` must not
    // be used after it.
    const auto face = look_up(c, emoji);
    answers.emplace(c, face ? *face : -1);
    return face;
}

std::optional<FaceId> FontSet::look_up(char32_t c, bool emoji)
{
    const auto interface_face = primary();
    if (!emoji && interface_face && has(*interface_face, c)) {
        return interface_face;
    }
    // The desktop's first choice, found without listing them all.
    for (const bool colour : {true, false}) {
        // Text skips the colour turn here; it can still get a colour face from the full list
        // below.
        if (colour && !emoji) {
            continue;
        }
        if (const auto first = lookup_->first_face_with(c, colour)) {
            if (const auto id = open(*first)) {
                return id;
            }
            break; // a file that will not open: go through the rest
        }
    }
    const auto candidates = lookup_->faces_with(c);
    if (emoji) {
        for (const FontFace& face : candidates) {
            if (face.colour) {
                if (const auto id = open(face)) {
                    return id;
                }
            }
        }
    }
    // A colour face for text only when nothing else has the character.
    for (const bool colour : {false, true}) {
        for (const FontFace& face : candidates) {
            if (face.colour == colour) {
                if (const auto id = open(face)) {
                    return id;
                }
            }
        }
    }
    return std::nullopt;
}

bool FontSet::has(FaceId face, char32_t c)
{
    hb_codepoint_t glyph = 0;
    // Whether a face has a character does not depend on the size, so one fixed size serves for
    // asking.
    return hb_font_get_nominal_glyph(shaping_font(face, 16), c, &glyph) != 0;
}

hb_font_t* FontSet::shaping_font(FaceId id, float pixel_size)
{
    Face& face = faces_[id];
    // Sizes are compared in whole 1/64 pixels: 13.5 gives 864, and so does 13.501, so both share
    // one font. The font belongs to the face and is destroyed with it.
    const int size = static_cast<int>(std::lround(pixel_size * 64));
    for (const auto& [known, font] : face.sizes) {
        if (known == size) {
            return font;
        }
    }
    hb_font_t* font = hb_font_create(face.shaping);
    hb_font_set_scale(font, size, size);
    face.sizes.emplace_back(size, font);
    return font;
}

std::optional<FaceId> FontSet::open(const FontFace& wanted)
{
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i].description == wanted) {
            return static_cast<FaceId>(i);
        }
    }
    // Ids have 16 bits, so the last face that can be added gets id 65535.
    if (!library_ || faces_.size() > UINT16_MAX ||
        std::find(unusable_.begin(), unusable_.end(), wanted) != unusable_.end()) {
        return std::nullopt;
    }
    const auto bytes = mapped_font_file(wanted.file);
    FT_Face drawing = nullptr;
    if (bytes.empty() ||
        FT_New_Memory_Face(library_, bytes.data(), static_cast<FT_Long>(bytes.size()), wanted.index, &drawing) != 0) {
        unusable_.push_back(wanted);
        return std::nullopt;
    }
    // The blob borrows the bytes and has no destroy callback; that works because the mapping lasts
    // as long as the process.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* shaping = hb_face_create(blob, static_cast<unsigned>(wanted.index));
    // Drops only this reference; the face holds its own.
    hb_blob_destroy(blob);
    // HarfBuzz reports data it cannot use as a face with no glyphs, not as a null pointer.
    if (hb_face_get_glyph_count(shaping) == 0) {
        hb_face_destroy(shaping);
        FT_Done_Face(drawing);
        unusable_.push_back(wanted);
        return std::nullopt;
    }
    // Added only once both libraries have accepted the file, so each id has both handles.
    faces_.push_back({wanted, shaping, drawing, {}});
    return static_cast<FaceId>(faces_.size() - 1);
}
