#pragma once
// Colour tables of the progress bar's column pictures (see ProgressBarColours.cpp). Each
// picture is one pixel wide; a table row is a pixel row y, a table column one picture.
#include "platform/ui/Picture.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace ProgressBarColours {

inline constexpr int pulseFrames = 18;
inline constexpr int pulseHeight = 18;
inline constexpr int macBarberPoleColumns = 32;
inline constexpr int macBarberPoleHeight = 18;
inline constexpr int macBackStripHeight = 20;
inline constexpr int winColumnHeight = 14;
inline constexpr int winBarberPoleColumns = 9;
inline constexpr int winFrameCornerCount = 21;

extern const uint32_t pulse[pulseHeight][pulseFrames];
extern const uint32_t macBarberPole[macBarberPoleHeight][macBarberPoleColumns];
extern const uint32_t macBackStrip[macBackStripHeight];
extern const uint32_t winBarColumn[winColumnHeight];
extern const uint32_t winBarberPole[winColumnHeight][winBarberPoleColumns];

// One pixel of the segmented look's frame: each coordinate is counted from the left/top edge,
// or, with the flag set, back from the width/height (fromRight 1 is x = W - 1).
struct FramePixel {
    bool fromRight;
    int x;
    bool fromBottom;
    int y;
    uint32_t colour;
};
extern const FramePixel winFrameCorners[winFrameCornerCount];

// A new depth-32 picture one pixel wide and height tall whose pixel y is colourAt(y).
platform::PicturePtr columnPicture(int height, const std::function<uint32_t(int)> &colourAt);

// The picture of one column of a colour table, or of a one-column strip.
template <std::size_t H, std::size_t W> platform::PicturePtr columnPicture(const uint32_t (&table)[H][W], int column)
{
    return columnPicture(int(H), [&table, column](int y) { return table[y][column]; });
}
template <std::size_t H> platform::PicturePtr columnPicture(const uint32_t (&strip)[H])
{
    return columnPicture(int(H), [&strip](int y) { return strip[y]; });
}

} // namespace ProgressBarColours
