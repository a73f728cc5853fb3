/*
 * Turns a list's position and scroll state into a cell rectangle, and a rectangle's corner and
 * size into coloured lines to draw around it.
 */
#include "content/CellFocusFrame.h"

namespace CellFocusFrame {

std::array<Line, 13> lines(int x, int y, int w, int h)
{
    constexpr QRgb inner = 0x8DB6DD, middle = 0xB2CEE8, outer = 0xD1E2F1, bottom = 0x8FB8DF;
    return {{
        {inner, {x, y, x + w, y}},
        {middle, {x - 1, y - 1, x + w + 1, y - 1}},
        {outer, {x - 2, y - 2, x + w + 2, y - 2}},
        {inner, {x, y + h, x + w, y + h}},
        {bottom, {x - 1, y + h + 1, x + w + 1, y + h + 1}},
        {middle, {x - 2, y + h + 2, x + w + 2, y + h + 2}},
        {outer, {x - 2, y + h + 3, x + w + 2, y + h + 3}},
        {inner, {x, y, x, y + h}},
        {middle, {x - 1, y - 1, x - 1, y + h + 1}},
        {outer, {x - 2, y - 2, x - 2, y + h + 2}},
        {inner, {x + w, y, x + w, y + h}},
        {middle, {x + w + 1, y - 1, x + w + 1, y + h + 1}},
        {outer, {x + w + 2, y - 2, x + w + 2, y + h + 2}},
    }};
}

QRect cellRect(int left, int top, int precedingWidths, int columnWidth, int row, int scrollPosition, int rowHeight)
{
    // With top 20, row 5, scroll position 3 and row height 20, y is 20 + 16 + 2 * 20 = 76; a row
    // scrolled off above gets a y above the first visible row.
    return QRect(left + precedingWidths, top + 16 + (row - scrollPosition) * rowHeight, columnWidth, rowHeight);
}

} // namespace CellFocusFrame
