// The repaint's header: the band stretched over the grid's width, and in the column loop each
// column's heading (divider, sort arrow, text cut with "..." to the column) with the shade of
// a pressed heading. While a heading is dragged, the other headings make room for it and the
// dragged one is drawn into the drag picture instead.
#include "grid/listboxcanvasRepaintPass.h"

#include "grid/GridGeometry.h"
#include "grid/GridGlyphs.h"
#include "grid/GridTextFit.h"
#include "platform/system/Array.h"

#include <cmath>

namespace {

GridTextFit::Measure measureOn(platform::Graphics &g)
{
    return [&g](const QString &text) { return g.StringWidth(text); };
}

// The surface's text size in pixels (its font's, when the size is left to the font).
double currentTextSize(const platform::Graphics &g)
{
    return g.TextSize > 0 ? g.TextSize : double(g.Font().pixelSize());
}

} // namespace

void listboxcanvasClass::paintheaderband(RepaintPass &pass)
{
    const platform::Picture &band = pictures_.headerband();
    pass.g.DrawPicture(&band, 0, 0, pass.g.Width(), band.Height(), 0, 0, band.Width(), band.Height());
}

// One pass of the column loop: the heading, the pressed shade, the visible cells.
void listboxcanvasClass::paintcolumn(RepaintPass &pass, int64_t k)
{
    if (columnishidden(k))
        return;
    if (pass.visibleColumn >= pass.leftEdges.size())
        throw platform::OutOfBoundsException();
    int64_t x = pass.leftEdges[pass.visibleColumn];
    if (reorderingacol) {
        const int64_t draggedWidth = platform::deref(column[reordercolumn]).widthactual;
        if (k < reordercolumn && reordercollandloc <= k)
            x += draggedWidth;
        else if (k >= reordercolumn && k <= reordercollandloc)
            x -= draggedWidth;
    }
    if (reorderingacol && k == reordercolumn)
        paintdraggedheading(pass, k);
    else
        paintheading(pass, k, x);
    paintpressedshade(pass, k);
    paintcolumnrows(pass, k, x);
    ++pass.visibleColumn;
}

void listboxcanvasClass::paintheading(RepaintPass &pass, int64_t k, int64_t x)
{
    platform::Graphics &g = pass.g;
    const int64_t width = platform::deref(column[k]).widthactual;
    const int64_t right = x + width;
    g.ForeColor = QColor(0xC3, 0xC3, 0xC3);
    g.DrawLine(int(right), 0, int(right), int(GridGeometry::headerHeight));
    g.ForeColor = GridGlyphs::headingTextColour(pass.inactive);
    if (usesortarrow && lastsortcolumn == k) {
        const int m = int(std::floor(double(defaultrowheight) / 2.0));
        const int r = int(right);
        const bool up = lastsortdirection.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
        const platform::Array<int> points = up ? platform::Array<int>{0, r - 9, m + 3, r - 6, m - 3, r - 3, m + 3}
                                               : platform::Array<int>{0, r - 9, m - 2, r - 6, m + 4, r - 3, m - 2};
        g.FillPolygon(points);
    }
    g.TextFont = textfont;
    if (textsize > 12)
        g.TextSize = 12;
    else if (textsize == 0)
        textsize = 12;
    else
        g.TextSize = double(textsize);
    const QString text = GridTextFit::cutHeading(heading[k], width, measureOn(g));
    const double textWidth = g.StringWidth(text);
    const auto left = int64_t(double(right) - double(width) / 2.0 - textWidth / 2.0);
    const auto baseline = int64_t(std::floor(currentTextSize(g) / 2.0) + double(pass.headerHeight) / 2.0 - 1.0);
    g.DrawString(text, double(left), double(baseline));
}

void listboxcanvasClass::paintdraggedheading(RepaintPass &pass, int64_t k)
{
    platform::Graphics &dg = pass.dragImage->Graphics();
    const platform::Picture &band = pictures_.headerband();
    const int64_t width = platform::deref(column[k]).widthactual;
    dg.DrawPicture(&band, 1, 0, int(width), band.Height(), 0, 0, band.Width(), band.Height());
    dg.ForeColor = QColor(0x32, 0x32, 0x32);
    int64_t textWidth = 0;
    const QString text = GridTextFit::cutDraggedHeading(heading[k], width, measureOn(dg), textWidth);
    const auto left = int64_t(double(pass.dragImage->Width()) / 2.0 - double(textWidth) / 2.0);
    const auto baseline = int64_t(std::floor(currentTextSize(dg) / 2.0) + 8.0 - 1.0);
    dg.DrawString(text, double(left), double(baseline));
}

// A black picture at about 40 % opacity over the heading cell while the button is held on it,
// at the column's own left even while it is dragged away.
void listboxcanvasClass::paintpressedshade(RepaintPass &pass, int64_t k)
{
    if (editcolumn != k || !oncolumnheader)
        return;
    const int64_t width = platform::deref(column[k]).widthactual;
    if (width <= 0)
        return;
    platform::Picture shade(int(width), int(GridGeometry::headerHeight), 32);
    shade.Graphics().FillRect(0, 0, shade.Width(), shade.Height());
    platform::Graphics &mask = shade.Mask()->Graphics();
    mask.ForeColor = QColor(0x98, 0x98, 0x98);
    mask.FillRect(0, 0, shade.Width(), shade.Height());
    pass.g.DrawPicture(&shade, int(column[k]->left), 0);
}
