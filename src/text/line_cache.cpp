/*
 * Hits move a node to the list's front, and additions drop nodes from the back while over budget.
 * The index views the nodes' strings, so an entry is made after its node and erased before it. A
 * running byte total follows each change made here.
 */
#include "text/line_cache.hpp"

CachedLine* LineCache::find(std::string_view text, int size)
{
    const auto found = index_.find(Key{text, size});
    if (found == index_.end()) {
        return nullptr;
    }
    if (found->second != lines_.begin()) {
        // Splicing relinks the node in place, so iterators and pointers to it stay valid.
        lines_.splice(lines_.begin(), lines_, found->second);
    }
    return &*found->second;
}

CachedLine& LineCache::add(std::string_view text, int size, ShapedLine line)
{
    if (CachedLine* known = find(text, size)) {
        bytes_ -= bytes_of(*known);
        known->line = std::move(line);
        known->placed.assign(known->line.glyphs.size(), nullptr);
        known->cut_for_width = -1;
        bytes_ += bytes_of(*known);
        return *known;
    }
    CachedLine& added = lines_.emplace_front();
    added.text = text;
    added.size = size;
    added.line = std::move(line);
    added.placed.assign(added.line.glyphs.size(), nullptr);
    // The key views the stored copy, since the caller's text may go away.
    index_.emplace(Key{added.text, size}, lines_.begin());
    bytes_ += bytes_of(added);
    while (bytes_ > max_bytes_ && lines_.size() > kept_recent) {
        const CachedLine& oldest = lines_.back();
        bytes_ -= bytes_of(oldest);
        index_.erase(Key{oldest.text, oldest.size});
        lines_.pop_back();
    }
    return added;
}

std::size_t LineCache::bytes_of(const CachedLine& line)
{
    return sizeof(CachedLine) + 4 * sizeof(void*) // the list node and the index entry
           + line.text.capacity() + line.line.bytes() + line.placed.capacity() * sizeof(void*);
}
