/*
 * Packs rectangles into a page in rows, each with a list of free spans sorted by x. Allocate picks
 * a row or opens one at top_, and Take cuts the place from a span's left end. Free returns the
 * span to the row, which it finds by y, so a place must come back unchanged and only once.
 */
#include "engine/gfx/AtlasPacker.h"

#include <algorithm>
#include <bit>

namespace engine {

std::optional<AtlasPacker::Place> AtlasPacker::Take(Shelf& shelf, int w, int h) {
    for (size_t i = 0; i < shelf.free.size(); ++i) {
        Span& span = shelf.free[i];
        if (span.w < w) continue;
        const Place place{span.x, shelf.y, w, h};
        span.x += w;
        span.w -= w;
        // Spans of no width are dropped, so a full row has an empty list.
        if (span.w == 0) shelf.free.erase(shelf.free.begin() + static_cast<long>(i));
        ++shelf.placed;
        return place;
    }
    return std::nullopt;
}

std::optional<AtlasPacker::Place> AtlasPacker::Allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // Rows come in heights of powers of two, so that pictures of many heights share few rows;
    // a row left empty takes any lower picture.
    const int rowHeight = std::max(8, static_cast<int>(std::bit_ceil(static_cast<unsigned>(h))));
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        const bool fits = shelf.h == rowHeight || (shelf.placed == 0 && shelf.h >= h);
        // Keeps the lowest fitting row, and the earlier one among equals.
        if (!fits || (best && best->h <= shelf.h)) continue;
        if (std::any_of(shelf.free.begin(), shelf.free.end(), [w](const Span& s) { return s.w >= w; }))
            best = &shelf;
    }
    if (best) return Take(*best, w, h);
    // The last row may be cut to what is left: with 4 left, a height of 3 gets a row of 4, not 8.
    const int height = std::min(height_ - top_, rowHeight);
    if (height < h) return std::nullopt;
    shelves_.push_back({top_, height, 0, {{0, width_}}});
    top_ += height;
    return Take(shelves_.back(), w, h);
}

void AtlasPacker::Free(const Place& place) {
    auto shelf =
        std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == place.y; });
    if (shelf == shelves_.end()) return;
    auto at = std::lower_bound(shelf->free.begin(), shelf->free.end(), place.x,
                               [](const Span& s, int x) { return s.x < x; });
    at = shelf->free.insert(at, {place.x, place.w});
    // Joins the right neighbour first, then the left, so freeing the gap between two spans leaves
    // one wide span.
    if (at + 1 != shelf->free.end() && at->x + at->w == (at + 1)->x) {
        at->w += (at + 1)->w;
        shelf->free.erase(at + 1);
    }
    if (at != shelf->free.begin() && (at - 1)->x + (at - 1)->w == at->x) {
        (at - 1)->w += at->w;
        shelf->free.erase(at);
    }
    --shelf->placed;
    // Only rows at the end can go, as top_ must stay the end of the last row; an empty row below a
    // used one waits.
    while (!shelves_.empty() && shelves_.back().placed == 0) {
        top_ = shelves_.back().y;
        shelves_.pop_back();
    }
}

}  // namespace engine
