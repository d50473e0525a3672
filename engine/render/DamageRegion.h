#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A rectangle of framebuffer pixels, rows counted from the bottom, right and top edges excluded.
struct PixelBox {
    int left = 0, bottom = 0, right = 0, top = 0;

    bool empty() const { return right <= left || top <= bottom; }
    long long area() const { return empty() ? 0 : (long long)(right - left) * (top - bottom); }
    bool overlaps(const PixelBox& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
    bool contains(const PixelBox& other) const {
        return left <= other.left && bottom <= other.bottom && right >= other.right && top >= other.top;
    }
    PixelBox intersection(const PixelBox& other) const;
    PixelBox unionWith(const PixelBox& other) const;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The pixels of a picture that changed since it was last drawn, kept as a few rectangles so that redrawing them
// costs a few scissored passes: a box joins the rectangle it enlarges least, or opens one of its own where that
// would enlarge any by more than the box itself and fewer than the most are open.
class DamageRegion {
public:
    explicit DamageRegion(std::size_t mostRects = 6) : mMost(mostRects) {}

    void add(const PixelBox& box);
    // The rectangles, none overlapping another.
    const std::vector<PixelBox>& rects();
    long long area() const;
    bool empty() const { return mRects.empty(); }
    void clear() { mRects.clear(); }

private:
    std::size_t mMost;
    std::vector<PixelBox> mRects;
};

}  // namespace engine
