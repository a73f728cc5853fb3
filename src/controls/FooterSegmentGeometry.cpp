/*
 * Computes splitter moves and caption, icon and grip positions from the arguments alone; no state
 * is kept, so calls may come in any order.
 */
#include "controls/FooterSegmentGeometry.h"

#include <algorithm>
#include <cmath>

namespace FooterSegmentGeometry {

namespace {
int64_t whole(double value) { return int64_t(std::trunc(value)); }
} // namespace

Limits upDownLimits(int64_t mintop, int64_t maxtop, bool byFormula, int64_t mintopfromwintop,
                    int64_t maxtopfromwinheight, int64_t windowHeight)
{
    // Measured up from the window's bottom, so the larger distance gives the smaller top: height
    // 600 with 400 and 100 gives 200 to 500.
    if (byFormula)
        return {windowHeight - mintopfromwintop, windowHeight - maxtopfromwinheight};
    return {mintop, maxtop};
}

Move dragUpDown(int64_t top, int64_t d, Limits limits)
{
    if (d < 0) {
        if (top <= limits.lo)
            return {top, false, 0};
        // With lo 50, top 60 and d -30 this gives 50 and delta -10, not the -30 asked for.
        const int64_t to = std::max(limits.lo, top + d);
        return {to, true, to - top};
    }
    if (d > 0) {
        if (top >= limits.hi)
            return {top, false, 0};
        const int64_t to = std::min(limits.hi, top + d);
        return {to, true, to - top};
    }
    return {top, false, 0};
}

Move dragLeftRight(int64_t left, int64_t d, Limits limits) { return dragUpDown(left, d, limits); }

std::optional<int64_t> captionX(int64_t alignment, int64_t width, int64_t textWidth, bool pressed)
{
    const int shift = pressed ? 1 : 0;
    switch (alignment) {
    case 0:
    case 1: return 5 + shift;
    // Width 100 and text 41 give 29.5, so 29; text wider than the segment starts at a negative x.
    case 2: return whole(width / 2.0 - textWidth / 2.0 + shift);
    case 3: return width - textWidth - 5 + shift;
    default: return std::nullopt;
    }
}

int64_t captionBaseline(int64_t textSize, int64_t height, bool pressed)
{
    return whole(textSize / 2.0 + height / 2.0 - 2 + (pressed ? 1 : 0));
}

int64_t iconOffset(int64_t extent, int64_t iconExtent, bool pressed)
{
    return whole(extent / 2.0 - iconExtent / 2.0 + (pressed ? 1 : 0));
}

int64_t half(int64_t extent, double offset) { return whole(extent / 2.0 + offset); }

// At width 100, x from 90 is inside, ten pixels up to the edge.
bool inResizeGrip(int64_t x, int64_t y, int64_t width, int64_t height) { return x > width - 11 && y > height - 11; }

} // namespace FooterSegmentGeometry
