#pragma once
#include <optional>
#include <vector>

namespace engine {

// Places rectangles in a page and takes them back. Rows ("shelves") hold rectangles of about
// their height (rows are powers of two high), filled left to right; a freed span is used
// again, a row left empty takes any height up to its own, and empty rows at the top give
// their height back.
class AtlasPacker {
  public:
    struct Place {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Place&) const = default;
    };

    AtlasPacker(int width, int height) : width_(width), height_(height) {}
    // Nullopt when the page has no room for it.
    std::optional<Place> Allocate(int w, int h);
    // Takes back a place Allocate gave.
    void Free(const Place& place);
    bool Empty() const { return shelves_.empty(); }

  private:
    struct Span {
        int x = 0, w = 0;
    };
    struct Shelf {
        int y = 0, h = 0;
        int placed = 0;
        std::vector<Span> free;
    };
    static std::optional<Place> Take(Shelf& shelf, int w, int h);

    int width_, height_;
    int top_ = 0;  // rows cover [0, top_)
    std::vector<Shelf> shelves_;
};

}  // namespace engine
