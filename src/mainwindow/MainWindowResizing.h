#pragma once
// The arithmetic of the main window's resize handlers, kept apart from the
// window so that it can be checked without one. Positions are content
// coordinates; H and W are the window's content height and width.
#include <cstdint>
#include <optional>

namespace MainWindowResizing {

// The figures of an up-down splitter that decide how far down it may sit.
struct SplitterLimits {
    int64_t maxtop = 0;
    int64_t maxtopfromwinheight = 0;
    bool topsbyformula = false;
    bool topbyoutsideformula = false;
};

// The largest Top the splitter may keep: H - maxtopfromwinheight when either
// formula flag is set, maxtop otherwise.
int64_t splitterLimit(const SplitterLimits &limits, int64_t windowHeight);

// While the window is being resized: the Top that keeps a splitter at least
// `fromBottom` above the bottom edge, or nothing when it already is (the test
// is strict: exactly `fromBottom` stays put).
std::optional<int64_t> topKeptAboveBottom(int64_t top, int64_t fromBottom, int64_t windowHeight);

// Whether the views page must be laid out again while resizing: its splitter is
// closer than `fromBottom` to the bottom edge and the views editor is still at
// least two lines of its text high (a shorter editor is left alone).
bool viewsPageNeedsLayout(int64_t splitterTop, int64_t fromBottom, int64_t windowHeight, int editorHeight,
                          double editorTextSize);

// Once the size has changed: the Top a splitter is pulled back to (its limit),
// or nothing when it is no up-down splitter or sits at or above its limit.
std::optional<int64_t> topPulledBackToLimit(int64_t type, int64_t limit, int64_t top);

// The left edge that centres something `ownWidth` wide across a window
// `windowWidth` wide: the halves in floating point, truncated toward zero.
int centredLeft(int windowWidth, int ownWidth);

// How far right of the row-limit label the busy wheel stands.
inline constexpr int kWheelOffsetFromLabel = 324;

} // namespace MainWindowResizing
