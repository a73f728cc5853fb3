#pragma once
// The grid's small glyphs as data and arithmetic: the 18-pixel arrow drawn pixel by pixel
// with blended edges (sort arrows and small popup arrows), the blend rule, where each glyph's
// rows land, the two solid triangles of a popup cell, the colour of popup arrows, and the mix
// of two pictures that shows a column being dragged.
#include "platform/ui/Picture.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtGui/QColor>

#include <array>
#include <cstdint>

namespace platform {
class Graphics;
}

namespace GridGlyphs {

// One pixel of the arrow shape: its shape row (1 apex to 4 base), its column counted back
// from the anchor (the pixel column is anchor - back), and the foreground share in percent
// (100 for a plain pixel, which takes the foreground colour as it is).
struct ArrowPixel {
    int row;
    int back;
    int share;
};
extern const std::array<ArrowPixel, 18> arrowShape;

// Mixes `fore` into `old` by `share` percent, channel by channel: each part is divided by
// 100 with its remainder dropped before the two are added. The result is opaque.
QColor blend(const QColor &old, const QColor &fore, int share);

// The pixel rows of shape rows 1 to 4 (index 0 to 3) of each glyph. `middle` is the row's
// vertical middle, y + row height / 2, kept as a real number.
std::array<int64_t, 4> sortArrowUpRows();
std::array<int64_t, 4> sortArrowDownRows();
std::array<int64_t, 4> popupUpperArrowRows(double middle);
std::array<int64_t, 4> popupLowerArrowRows(double middle);

// Paints the arrow shape at `anchor` onto the rows given, base row first, each row from left
// to right, blending the surface's foreground colour into each blended pixel.
void paintArrow(platform::Graphics &g, int64_t anchor, const std::array<int64_t, 4> &rows);

// The two solid triangles of a popup cell whose right edge is `right` and whose row's middle
// is `middle`: upper (pointing up) first, then lower.
std::array<QList<QPoint>, 2> popupTriangles(int64_t right, double middle);

// Colours of the popup arrows: white on the opaque selection colour, else grey in an
// inactive window and slate in an active one. The selection of every list and grid, white text
// on it 4.8:1, readable on any desktop.
const QColor selectionColour(0x34, 0x70, 0xD2);
QColor popupArrowColour(const QColor &foreAtEntry, bool windowInactive);

// The colour of a cell's text. A window in the background keeps its text readable: dark on the
// plain rows, the bands and the pale selection an inactive window shows (the edited row's mark
// turns a dark orange there); in front, white on the selection, the edited row's light cream
// (an orange reads too faintly on the selection), and dark text in the edit cell's own field.
QColor cellTextColour(bool selected, bool editedRow, bool editCell, bool windowInactive);
// The headings' text: dark grey, a lighter but still readable grey in an inactive window.
QColor headingTextColour(bool windowInactive);

// A result list's cell text at `baseline` in a cell of the drawing's width: 5 pixels in, or
// for a column of numbers right-aligned as the content grid draws it (3 pixels from the right
// edge, cut from its start with "..." when too wide).
void drawListCellText(platform::Graphics &g, const QString &text, bool numbers, double baseline);

// A new picture of the source's size: each channel sourcePercent of the source plus
// destPercent of the destination (where the destination is smaller, the source alone).
platform::PicturePtr blendPictures(const platform::Picture &source, double sourcePercent, const platform::Picture &dest,
                                   double destPercent);

} // namespace GridGlyphs
