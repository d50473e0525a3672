/*
 * Collects changed pixel boxes into a short list of rectangles. add() may leave rectangles that
 * overlap; rects() joins them, so area() counts shared pixels more than once until rects() has
 * run.
 */
#include "engine/render/DamageRegion.h"

#include <algorithm>
#include <limits>

namespace engine {

PixelBox PixelBox::intersection(const PixelBox& other) const {
    // Boxes that lie apart give right below left or top below bottom, which empty() reports.
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
            std::min(top, other.top)};
}

PixelBox PixelBox::unionWith(const PixelBox& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
            std::max(top, other.top)};
}

void DamageRegion::add(const PixelBox& box) {
    if (box.empty()) return;
    std::size_t best = mRects.size();
    long long leastGrowth = std::numeric_limits<long long>::max();
    for (std::size_t index = 0; index < mRects.size(); ++index) {
        if (mRects[index].contains(box)) return;
        const long long growth = mRects[index].unionWith(box).area() - mRects[index].area();
        if (growth < leastGrowth) leastGrowth = growth, best = index;
    }
    // A 10 x 10 rectangle at the origin and a 2 x 2 box at (20, 0) join to 22 x 10, a growth of
    // 120 against the box's 4, so the box opens its own rectangle while there is room.
    if (best == mRects.size() || (leastGrowth > box.area() && mRects.size() < mMost))
        mRects.push_back(box);
    else
        mRects[best] = mRects[best].unionWith(box);
}

const std::vector<PixelBox>& DamageRegion::rects() {
    // Joining two may make the joined one overlap a third, so go round until none overlap.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t first = 0; first < mRects.size() && !joined; ++first) {
            for (std::size_t second = first + 1; second < mRects.size(); ++second) {
                if (!mRects[first].overlaps(mRects[second])) continue;
                mRects[first] = mRects[first].unionWith(mRects[second]);
                // Erasing shifts the later indices, so the search starts again from the first
                // pair.
                mRects.erase(mRects.begin() + std::ptrdiff_t(second));
                joined = true;
                break;
            }
        }
    }
    return mRects;
}

long long DamageRegion::area() const {
    long long total = 0;
    for (const PixelBox& rect : mRects) total += rect.area();
    return total;
}

}  // namespace engine
