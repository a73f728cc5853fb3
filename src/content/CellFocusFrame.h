#pragma once
// The focus frame around one cell of a list box: three nested light-blue rectangles, the
// inner one on the cell's edges, the others one and two pixels outside, with the bottom edge
// one line deeper. Pure geometry: the lines in drawing order, in the cell's coordinates.
#include <QtCore/QLine>
#include <QtCore/QRect>
#include <QtGui/QRgb>

#include <array>

namespace CellFocusFrame {

struct Line {
    QRgb colour;
    QLine line; // both ends drawn
};

// The thirteen lines around the cell at x, y, w wide and h high.
std::array<Line, 13> lines(int x, int y, int w, int h);

// The cell of a list box in its window: x after the widths of the columns before it, y below
// the 16-pixel heading at the row's place from the first visible row.
QRect cellRect(int left, int top, int precedingWidths, int columnWidth, int row, int scrollPosition, int rowHeight);

} // namespace CellFocusFrame
