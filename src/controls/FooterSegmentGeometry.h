#pragma once
// The arithmetic of a footer bar segment, apart from any window: where a splitter may go and
// where a drag takes it, where the caption and the icon sit, and where the resize grip is.
// Positions that involve halves are computed in floating point and made whole once, at the
// end, by dropping the fraction toward zero.
#include <cstdint>
#include <optional>

namespace FooterSegmentGeometry {

// The smallest and largest Top (or Left) a splitter may take.
struct Limits {
    int64_t lo = 0;
    int64_t hi = 0;
};

// Limits of an up-down splitter: its own mintop/maxtop, or with `byFormula` the window's
// height minus mintopfromwintop / maxtopfromwinheight.
Limits upDownLimits(int64_t mintop, int64_t maxtop, bool byFormula, int64_t mintopfromwintop,
                    int64_t maxtopfromwinheight, int64_t windowHeight);

// Where a drag of `d` pixels (negative up or left) takes a splitter at `position`.
// `moved` is false when it stays where it is; `delta` is the distance it really moved.
struct Move {
    int64_t position = 0;
    bool moved = false;
    int64_t delta = 0;
};
// Up-down: a splitter outside its limits cannot go further out; inward it moves freely (an
// upward move that would pass lo stops at lo, a downward one that would pass hi at hi).
Move dragUpDown(int64_t top, int64_t d, Limits limits);
// Left-right: the same rule on Left.
Move dragLeftRight(int64_t left, int64_t d, Limits limits);

// Left end of a caption `textWidth` wide in a segment `width` wide, by alignment (0 or 1
// left, 2 centred, 3 right); none for any other alignment (no caption is drawn).
std::optional<int64_t> captionX(int64_t alignment, int64_t width, int64_t textWidth, bool pressed);
// Baseline of a caption of `textSize` points in a segment `height` high.
int64_t captionBaseline(int64_t textSize, int64_t height, bool pressed);
// Top left corner of an icon centred in the segment (one pixel right and down when pressed).
int64_t iconOffset(int64_t extent, int64_t iconExtent, bool pressed);
// Half an extent, fraction dropped, plus `offset` (the grip lines and the popup body).
int64_t half(int64_t extent, double offset = 0);

// The bottom-right corner that resizes the window: x > width - 11 and y > height - 11.
bool inResizeGrip(int64_t x, int64_t y, int64_t width, int64_t height);

} // namespace FooterSegmentGeometry
