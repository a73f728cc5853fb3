// Redrawing one cell or one row onto the frame the grid shows, without a full repaint, by the
// grid's per-cell drawing rules; and the glyphs of popup cells and sort arrows (solid, or
// painted pixel by pixel with blended edges). Cells are placed as the full repaint places
// them: hidden columns take no room and are not drawn, rows and columns outside the visible
// range are not drawn.
#include "grid/listboxcanvasClass.h"

#include "grid/GridGeometry.h"
#include "grid/GridGlyphs.h"
#include "grid/GridOwner.h"
#include "grid/GridTextFit.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace {

GridTextFit::Measure measureOn(platform::Graphics &g)
{
    // Holds the surface by reference and measures when called, so the font and size must be set on
    // it first, and the function must not outlive it.
    return [&g](const QString &text) { return g.StringWidth(text); };
}

} // namespace

void listboxcanvasClass::invalidatecell(int64_t row, int64_t col)
{
    // Cells above the first shown row or left of the first shown column have no place on the
    // frame.
    if (row < scrollposition() || col < scrollpositionX() || columnishidden(col))
        return;
    const int64_t x = xPosFromEditColumn(col);
    // The lambda captures row, col and x by reference, so it is valid only until this method
    // returns.
    DrawOnFrame([&](platform::Graphics &g) {
        g.TextSize = double(textsize);
        g.TextFont = textfont;
        redrawcell(g, row, col, x, false);
    });
}

void listboxcanvasClass::invalidaterow(int64_t row)
{
    if (row < scrollposition())
        return;
    DrawOnFrame([&](platform::Graphics &g) {
        g.TextSize = double(textsize);
        g.TextFont = textfont;
        // The first shown column starts at 0, and a hidden one is skipped before x advances:
        // widths 80, hidden 50 and 120 give left edges 0 and 80.
        int64_t x = 0;
        for (int64_t col = scrollpositionX(); col <= rightcolumn; ++col) {
            if (columnishidden(col))
                continue;
            redrawcell(g, row, col, x, true);
            x += column[col]->widthactual;
        }
    });
}

// One cell: background, popup glyph, then its text or its check mark. The row redraw
// (`hintedit`) shows the space-bar hint in the edited check-box cell and sets the text size
// again before each text cell.
void listboxcanvasClass::redrawcell(platform::Graphics &g, int64_t row, int64_t col, int64_t x, bool hintedit)
{
    const ColumnClass &record = platform::deref(column[col]);
    const int w = int(record.widthactual), h = int(defaultrowheight);
    const int64_t y = rowtop(row);
    if (rowisselected(row)) {
        g.ForeColor = GridGlyphs::selectionColour;
        // The fill covers x + 1 to x + w, one pixel further right than the stripe below. With x
        // 100 and w 80 that is 101 to 180, against 101 to 179.
        g.FillRect(int(x) + 1, int(y) + 1, w, h - 1);
        if (row == editrow && col == editcolumn) {
            g.ForeColor = editfieldcolour();
            // Inset by one more pixel on each side, so a one-pixel frame of the selection colour
            // stays around the edit cell: 102 to 179 inside 101 to 180.
            g.FillRect(int(x) + 2, int(y) + 2, w - 2, h - 3);
        }
    } else if (row % 2 == 0) {
        g.ForeColor = greenbarcolor;
        g.FillRect(int(x) + 1, int(y) + 1, w - 1, h - 1);
    }
    if (record.type.compare(QLatin1String("enum"), Qt::CaseInsensitive) == 0 || columntype[col] == 3)
        drawMACsmallpopuparrows(x, y, w, &g);
    if (columntype[col] == 2) {
        redrawcheckmark(g, row, col, x, y, hintedit);
        return;
    }
    // The hint in redrawcheckmark leaves the surface at size 9; without this, text cells to its
    // right in the same row would be drawn at that size.
    if (hintedit)
        g.TextSize = double(textsize);
    redrawtext(g, row, col, x, y);
}

void listboxcanvasClass::redrawtext(platform::Graphics &g, int64_t row, int64_t col, int64_t x, int64_t y)
{
    const bool inactive = parentwindowisinactive();
    // The cast gives null when the window is not a GridOwner; the usual cell colours then apply.
    const auto *owner = dynamic_cast<const GridOwner *>(parentwindow.data());
    // White replaces the usual text colour only on unselected even rows, the ones redrawcell fills
    // with the stripe.
    if (!rowisselected(row) && owner && owner->GridOwnerHasDarkStripes() && row % 2 == 0)
        g.ForeColor = Qt::white;
    else
        g.ForeColor = GridGlyphs::cellTextColour(rowisselected(row), row == editrow && recordwasedited,
                                                 row == editrow && col == editcolumn, inactive);
    const QString value = cell(row, col);
    if (GridTextFit::isBlank(value))
        return;
    const int64_t w = column[col]->widthactual;
    // The baseline is a fixed distance below the row's top, whatever the row height or text size.
    const double baseline = double(y + 14);
    int64_t textWidth = 0;
    if (columnalignment[col] == 3) {
        const QString shown = GridTextFit::cutFromStart(value, w, elipsiswidth, measureOn(g), textWidth);
        // Ends the text three pixels before the column's right edge: x 100, w 80 and a text width
        // of 50 start it at 127 and end it at 177.
        g.DrawString(shown, double(x + w - textWidth - 3), baseline);
    } else if (columnalignment[col] == 2) {
        const QString shown = GridTextFit::cutCentred(value, w, measureOn(g), textWidth);
        g.DrawString(shown, double(GridGeometry::centredTextLeft(x, w, textWidth)), baseline);
    } else {
        // Left-aligned text is not measured here; DrawString gets the width limit w - 5 instead.
        g.DrawString(GridTextFit::showablePrefix(value, w), double(x + 4), baseline, double(w - 5), true);
    }
}

void listboxcanvasClass::redrawcheckmark(platform::Graphics &g, int64_t row, int64_t col, int64_t x, int64_t y,
                                         bool hintedit)
{
    // The null test comes first, so a null cell counts as unchecked without its value being read.
    const bool checked = !cellisnull(row, col) && cell(row, col) == QLatin1String("1");
    const bool isSelected = rowisselected(row);
    const bool editCell = row == editrow && col == editcolumn;
    const int64_t w = column[col]->widthactual, h = defaultrowheight;
    if (hintedit && editCell && (!checked || isSelected)) {
        g.TextSize = 9;
        g.ForeColor = QColor(218, 218, 218);
        const auto hintWidth = int64_t(g.StringWidth(QStringLiteral("spacebar")));
        // Centred on the column and cut to whole pixels: w 81, x 100 and a hint width of 40 give
        // 120.5, drawn at 120.
        g.DrawString(QStringLiteral("spacebar"), std::trunc(double(w) / 2.0 + double(x) - double(hintWidth) / 2.0),
                     std::trunc(double(h) / 2.0 + double(y) + 5.0));
        // In an unchecked cell the hint stands in place of the mark; in a checked one the mark is
        // drawn over it.
        if (!checked)
            return;
    }
    const platform::Picture &mark = pictures_.checkmark(checked, checked && isSelected && !editCell);
    const QPoint at = GridGeometry::centredPicture(x, y, w, h, mark.Width(), mark.Height());
    g.DrawPicture(&mark, at.x(), at.y());
}

void listboxcanvasClass::drawMACsmallpopuparrows(int64_t x, int64_t y, int64_t w, platform::Graphics *g)
{
    platform::Graphics &surface = platform::deref(g);
    // The arrow colour is derived from the colour the caller left set, which in redrawcell is the
    // last fill's if the cell had one. It is put back at the end, so the caller's drawing colour
    // survives the call.
    const QColor atEntry = surface.ForeColor;
    surface.ForeColor = GridGlyphs::popupArrowColour(atEntry, parentwindowisinactive());
    // The triangles are placed from the column's right edge and the row's middle, halves kept: y
    // 40 and a row height of 19 give 49.5.
    for (const QList<QPoint> &triangle : GridGlyphs::popupTriangles(x + w, double(y) + double(defaultrowheight) / 2.0))
        surface.FillPolygon(triangle);
    surface.ForeColor = atEntry;
}

void listboxcanvasClass::drawWin32sortArrowUP(platform::Graphics *g, int64_t x)
{
    // Only x is passed on; the arrow's vertical place comes with its rows, and ForeColor is not
    // set here.
    GridGlyphs::paintArrow(platform::deref(g), x, GridGlyphs::sortArrowUpRows());
}

void listboxcanvasClass::drawWin32sortArrowDown(platform::Graphics *g, int64_t x)
{
    GridGlyphs::paintArrow(platform::deref(g), x, GridGlyphs::sortArrowDownRows());
}

void listboxcanvasClass::drawWin32smallpopuparrows(int64_t x, int64_t y, int64_t w, platform::Graphics *g)
{
    platform::Graphics &surface = platform::deref(g);
    const QColor atEntry = surface.ForeColor;
    surface.ForeColor = GridGlyphs::popupArrowColour(atEntry, parentwindowisinactive());
    const double middle = double(defaultrowheight) / 2.0 + double(y);
    // Both arrows share the right edge and middle that drawMACsmallpopuparrows uses, but are
    // painted from pixel rows instead of filled polygons.
    GridGlyphs::paintArrow(surface, x + w, GridGlyphs::popupUpperArrowRows(middle));
    GridGlyphs::paintArrow(surface, x + w, GridGlyphs::popupLowerArrowRows(middle));
    surface.ForeColor = atEntry;
}
