/*
 * Packs glyph bitmaps into one square image, side by side on horizontal shelves. Adding a glyph
 * looks for a shelf of its height with room left, then cuts a new one from empty space, and
 * failing that evicts the shelves unused for longest until one fits. Shelves not marked merged
 * cover the image from top to bottom without gap or overlap, and splitting and joining must keep
 * it so. Changed pixels gather in one rectangle until they are taken for upload, and the
 * generation rises with each eviction, so holders of glyph pointers know to drop them.
 */
#include "text/glyph_atlas.hpp"

#include <algorithm>
#include <utility>

namespace {

// A clear pixel right of and below each glyph, so sampling at a glyph's edge
// never picks up its neighbour.
constexpr int gap = 1;

// Shelves come in heights of 4 px steps: glyphs of nearly one height share
// one, and little of a shelf's height is wasted.
int shelf_height(int glyph_height)
{
    // Rounds the height with its gap up to a multiple of 4: glyphs 12 to 15 pixels high all get a
    // shelf of 16, one of 16 gets 20.
    return (glyph_height + gap + 3) / 4 * 4;
}

} // namespace

GlyphAtlas::Shelf GlyphAtlas::empty_shelf(int y, int height)
{
    Shelf shelf;
    shelf.y = y;
    shelf.height = height;
    return shelf;
}

GlyphAtlas::GlyphAtlas(int size)
    : size_(std::clamp(size, 16, 8192)), pixels_(static_cast<std::size_t>(size_) * size_, 0u)
{
    // The full height starts as one empty shelf, from which open_shelf() cuts the others.
    shelves_.push_back(empty_shelf(0, size_));
    changed_ = Region{0, 0, size_, size_}; // the texture starts from these pixels too
}

const AtlasGlyph* GlyphAtlas::find(std::uint64_t key)
{
    const auto found = glyphs_.find(key);
    if (found == glyphs_.end()) {
        return nullptr;
    }
    use(found->second);
    return &found->second;
}

const AtlasGlyph* GlyphAtlas::add(std::uint64_t key, const GlyphBitmap& bitmap)
{
    AtlasGlyph glyph;
    glyph.left = static_cast<std::int16_t>(std::clamp(bitmap.left, -32768, 32767));
    glyph.top = static_cast<std::int16_t>(std::clamp(bitmap.top, -32768, 32767));
    glyph.colour = bitmap.colour;
    glyph.shelf = no_shelf;
    // A bitmap without area, such as a space's, takes no room but is still stored, so find()
    // answers for it. No shelf lists its key, so eviction passes it by.
    if (bitmap.width > 0 && bitmap.height > 0) {
        // Tested before place(), which could otherwise evict shelves for a glyph that can never
        // fit.
        if (bitmap.width + gap > size_ || bitmap.height + gap > size_) {
            return nullptr;
        }
        const auto shelf = place(bitmap.width, bitmap.height);
        if (!shelf) {
            return nullptr;
        }
        Shelf& home = shelves_[*shelf];
        glyph.x = static_cast<std::uint16_t>(home.filled);
        glyph.y = static_cast<std::uint16_t>(home.y);
        glyph.width = static_cast<std::uint16_t>(bitmap.width);
        glyph.height = static_cast<std::uint16_t>(bitmap.height);
        glyph.shelf = *shelf;
        // A glyph 10 pixels wide at x 0 puts the next one at x 11.
        home.filled += bitmap.width + gap;
        // Keeps the shelf from being evicted later in this frame, when quads may already point at
        // it.
        home.last_used = frame_;
        home.keys.push_back(key);

        // The glyph and its gap, over whatever an evicted glyph left there.
        const int x1 = std::min(size_, glyph.x + bitmap.width + gap);
        const int y1 = std::min(size_, glyph.y + bitmap.height + gap);
        for (int y = glyph.y; y < y1; ++y) {
            std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * size_;
            std::fill(row + glyph.x, row + x1, 0u);
            if (y < glyph.y + bitmap.height) {
                std::copy_n(bitmap.pixels.data() + static_cast<std::size_t>(y - glyph.y) * bitmap.width, bitmap.width,
                            row + glyph.x);
            }
        }
        mark_changed(glyph.x, glyph.y, x1, y1);
    }
    const auto [where, added] = glyphs_.insert_or_assign(key, glyph);
    return &where->second;
}

std::optional<GlyphAtlas::Region> GlyphAtlas::take_changes()
{
    // Taking the region also clears it, so the caller must upload it now: the next call does not
    // report it again.
    return std::exchange(changed_, std::nullopt);
}

std::optional<std::uint16_t> GlyphAtlas::place(int width, int height)
{
    const int wanted = shelf_height(height);
    for (std::size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& shelf = shelves_[i];
        // Only an exact height will do, so low glyphs do not use up the room of tall shelves.
        if (!shelf.empty && !shelf.merged && shelf.height == wanted && shelf.filled + width + gap <= size_) {
            return static_cast<std::uint16_t>(i);
        }
    }
    // One eviction may free too little height, so opening is tried again after each, when the
    // freed shelf may have joined its empty neighbours. Failure means that the shelves still
    // holding glyphs were all used in this frame.
    do {
        if (const auto shelf = open_shelf(wanted)) {
            return shelf;
        }
    } while (evict_one());
    return std::nullopt;
}

// Takes the smallest empty shelf that is tall enough; what it has to spare
// stays empty below the new one.
std::optional<std::uint16_t> GlyphAtlas::open_shelf(int height)
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& shelf = shelves_[i];
        if (shelf.empty && !shelf.merged && shelf.height >= height &&
            (!best || shelf.height < shelves_[*best].height)) {
            best = i;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    if (shelves_[*best].height > height) {
        // The remainder is measured before the shelf shrinks: asking for 16 from a shelf at y 0 of
        // height 256 leaves one at y 16 of height 240. It goes into a merged slot if there is one,
        // so the list does not grow with each split.
        Shelf rest = empty_shelf(shelves_[*best].y + height, shelves_[*best].height - height);
        const auto free_slot = std::find_if(shelves_.begin(), shelves_.end(), [](const Shelf& s) { return s.merged; });
        if (free_slot != shelves_.end()) {
            *free_slot = std::move(rest);
        } else {
            shelves_.push_back(std::move(rest));
        }
        shelves_[*best].height = height;
    }
    // The reference is taken only now, since push_back above may have moved the shelves.
    Shelf& shelf = shelves_[*best];
    shelf.empty = false;
    shelf.filled = 0;
    return static_cast<std::uint16_t>(*best);
}

// Empties the shelf drawn from longest ago, unless every shelf with glyphs
// was drawn from in this frame.
bool GlyphAtlas::evict_one()
{
    std::optional<std::size_t> oldest;
    for (std::size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& shelf = shelves_[i];
        // A shelf used in the current frame is passed over, because quads already in the draw list
        // refer to its pixels.
        if (!shelf.empty && !shelf.merged && shelf.last_used < frame_ &&
            (!oldest || shelf.last_used < shelves_[*oldest].last_used)) {
            oldest = i;
        }
    }
    if (!oldest) {
        return false;
    }
    Shelf& shelf = shelves_[*oldest];
    // The entries go with the shelf, so find() cannot return a glyph whose pixels are about to be
    // overwritten.
    for (const std::uint64_t key : shelf.keys) {
        glyphs_.erase(key);
    }
    evicted_ += shelf.keys.size();
    shelf.keys.clear();
    shelf.empty = true;
    shelf.filled = 0;
    ++generation_;
    // Comes last because joining considers only shelves already marked empty, and may merge this
    // one into the shelf above.
    join_empty_neighbours(static_cast<std::uint16_t>(*oldest));
    return true;
}

void GlyphAtlas::join_empty_neighbours(std::uint16_t index)
{
    const auto empty_at = [&](int y) -> Shelf* {
        for (Shelf& shelf : shelves_) {
            if (shelf.empty && !shelf.merged && shelf.y == y) {
                return &shelf;
            }
        }
        return nullptr;
    };
    Shelf* shelf = &shelves_[index];
    // With empty shelves at 0–16 and 32–64 and this one at 16–32, it first grows down to a height
    // of 48, then the one above takes it in and becomes 64 high. Merged shelves stay in the list
    // as unused slots, so the indices of the others do not shift.
    while (Shelf* below = empty_at(shelf->y + shelf->height)) {
        shelf->height += below->height;
        below->merged = true;
    }
    for (Shelf& above : shelves_) {
        if (above.empty && !above.merged && above.y + above.height == shelf->y) {
            above.height += shelf->height;
            shelf->merged = true;
            break;
        }
    }
}

void GlyphAtlas::mark_changed(int x0, int y0, int x1, int y1)
{
    if (!changed_) {
        changed_ = Region{x0, y0, x1, y1};
        return;
    }
    // Grows to the smallest rectangle around both: (0, 0, 11, 13) and (100, 40, 110, 52) give (0,
    // 0, 110, 52), unchanged pixels between them included.
    changed_->x0 = std::min(changed_->x0, x0);
    changed_->y0 = std::min(changed_->y0, y0);
    changed_->x1 = std::max(changed_->x1, x1);
    changed_->y1 = std::max(changed_->y1, y1);
}
