// The grid's full repaint: every paint draws the whole grid afresh into the canvas's back
// buffer, which the canvas then shows (`candraw` asks for such a paint at once). One paint
// runs these steps, each bounded by what is visible, never by how many rows are loaded:
//
//   size bookkeeping (star widths refitted, scroll bar refitted) -> white ground
//   -> no columns: header band only | columns: left edges and column lefts
//   -> no rows: nothing more | rows: row span, last column to draw, drag pictures,
//      header band, then column by column its heading and its visible cells,
//      the area below the rows -> drag overlay -> grey outer frame
//
// A failure anywhere ends the paint where it stands (what was drawn stays), is logged, and
// is reported once per run of the program in a message box shown after the paint.
#include "grid/listboxcanvasRepaintPass.h"

#include "core/FieldSchemaClass.h"
#include "core/Module1.h"
#include "grid/ColumnSetup.h"
#include "grid/GridGeometry.h"
#include "grid/GridGlyphs.h"
#include "grid/GridHorizontalBar.h"
#include "grid/GridOwner.h"
#include "grid/VaziScrollbarClass.h"
#include "platform/ui/UI.h"
#include "platform/ui/Window.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>

#include <cmath>

void listboxcanvasClass::candraw() { Refresh(); }

void listboxcanvasClass::Event_Paint(platform::Graphics &g)
{
    if (mpic) {
        g.DrawPicture(mpic, 0, 0);
        return;
    }
    try {
        paintall(g);
    } catch (const platform::NilObjectException &e) {
        reportpaintfailure("Nil Object", e.what());
    } catch (const platform::OutOfBoundsException &e) {
        reportpaintfailure("Out Of Bounds", e.what());
    } catch (const platform::TypeMismatchException &e) {
        reportpaintfailure("Type Mismatch", e.what());
    } catch (const std::exception &e) {
        reportpaintfailure(nullptr, e.what());
    } catch (...) {
        reportpaintfailure(nullptr, "unknown failure");
    }
}

// Every failure is logged; only the first of the run, of a kind the program names, shows a
// message. The box opens after the paint has ended: a modal loop inside a paint would paint
// again within the paint.
void listboxcanvasClass::reportpaintfailure(const char *kind, const char *what)
{
    qWarning("Repaint of grid \"%s\" failed: %s", qPrintable(Name()), what);
    if (Module1::errorPaintListbox)
        return;
    Module1::errorPaintListbox = true;
    if (!kind)
        return;
    const QString text = QStringLiteral("paintcontentlistbox ") + QLatin1String(kind);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [text] { platform::ui().MsgBox(text); }, Qt::QueuedConnection);
}

void listboxcanvasClass::paintall(platform::Graphics &g)
{
    RepaintPass pass(g);
    refitstarwidths();
    if (Height() != lastheight) {
        recalibratescrollbar();
        lastheight = Height();
    }
    const platform::Picture &band = pictures_.headerband();
    pass.headerHeight = band.Height();
    g.ForeColor = Qt::white;
    g.FillRect(0, 0, g.Width(), g.Height());
    if (column.empty()) {
        g.DrawPicture(&band, 0, 0, g.Width(), band.Height(), 0, 0, band.Width(), band.Height());
    } else {
        placecolumns(pass);
        if (lastindex != -1) {
            pass.inactive = parentwindowisinactive();
            pass.rowSpan = GridGeometry::rowSpan(Height(), defaultrowheight, lastindex, scrollposition());
            if (reorderingacol) {
                const int64_t width = std::max<int64_t>(1, platform::deref(column[reordercolumn]).widthactual);
                pass.dragImage = std::make_shared<platform::Picture>(int(width), std::max(1, Height()), 32);
                platform::Graphics &dg = pass.dragImage->Graphics();
                dg.TextFont = textfont;
                dg.TextSize = textsize > 12 || dg.TextSize == 0 ? 12.0 : double(textsize);
                pass.backdropImage = std::make_shared<platform::Picture>(int(width), std::max(1, Height()), 32);
            }
            paintheaderband(pass);
            for (int64_t k = scrollpositionX(); k <= pass.lastColumn; ++k)
                paintcolumn(pass, k);
            paintbelowrows(pass);
        }
    }
    paintdragoverlay(pass);
    g.ForeColor = QColor(0xC3, 0xC3, 0xC3);
    g.DrawRect(0, 0, g.Width(), g.Height());
}

// A width change of a grid with star widths divides the shares afresh. Only the widths
// change: the columns, their kinds, headings and schema stay as they are.
void listboxcanvasClass::refitstarwidths()
{
    if (!columnwidths.contains(QLatin1Char('*')) || Width() == lastwidth)
        return;
    if (loadcolsfrompopertypane) {
        const std::vector<int64_t> widths = ColumnSetup::columnWidths(columnwidths, columncount, Width());
        for (int64_t c = 0; c < int64_t(widths.size()) && c < column.Count(); ++c) {
            if (column[c])
                column[c]->widthactual = widths[size_t(c)];
            if (myfieldschema && c + 1 <= myfieldschema->idxfield.Ubound() && myfieldschema->idxfield[c + 1])
                myfieldschema->idxfield[c + 1]->width = widths[size_t(c)];
        }
    }
    lastwidth = Width();
}

// Both walks over the columns: every column's left, the left edges of the visible ones, and
// the last column to draw (kept in rightcolumn; rightwide once the columns reach the edge).
void listboxcanvasClass::placecolumns(RepaintPass &pass)
{
    std::vector<GridGeometry::ColumnExtent> extents(size_t(std::max<int64_t>(0, columncount)));
    for (int64_t c = 0; c < columncount; ++c)
        extents[size_t(c)] = {platform::deref(column[c]).widthactual, columnishidden(c)};
    GridGeometry::ColumnWalk walk = GridGeometry::walkColumns(extents, scrollpositionX(), Width());
    for (int64_t c = 0; c < columncount; ++c)
        column[c]->left = walk.lefts[size_t(c)];
    pass.leftEdges = std::move(walk.leftEdges);
    const GridGeometry::LastColumn last = GridGeometry::lastColumnToDraw(extents, scrollpositionX(), Width());
    if (last.reachesEdge)
        rightwide = true;
    rightcolumn = last.column;
    pass.lastColumn = last.column;
    // Widths, hidden columns and the grid's width all change the bar's range; it is fitted
    // after the paint, as moving the bar repaints the grid.
    if (myHorizontalScrollbar && myHorizontalScrollbar->Maximum() != GridHorizontalBar::maximum(*this))
        QTimer::singleShot(0, this, [this] { GridHorizontalBar::fit(*this); });
}

void listboxcanvasClass::paintbelowrows(RepaintPass &pass)
{
    platform::Graphics &g = pass.g;
    const int64_t top = pass.rowTop + defaultrowheight;
    g.ForeColor = Qt::white;
    g.FillRect(0, int(top), g.Width(), int(g.Height() - top));
    // The click-off hint, in the free row slot below the last row, while the row being
    // edited holds changes the owner writes back only when the user clicks off it.
    const bool hintWanted = recordwasedited && showclickofftorendermess && !showclickoffmessage.isEmpty();
    if (!hintWanted || !pass.rowDrawn || pass.rowTop + 2 * defaultrowheight >= g.Height())
        return;
    g.TextSize = 10;
    g.ForeColor = QColor(0xC8, 0xC8, 0xC8);
    g.DrawString(showclickoffmessage, 4.0,
                 double(GridGeometry::middleBaseline(pass.rowTop + defaultrowheight, defaultrowheight, 10)));
    g.TextSize = double(textsize);
}

// The dragged column shows translucently where the pointer has taken it, over what the grid
// shows there.
void listboxcanvasClass::paintdragoverlay(RepaintPass &pass)
{
    if (!reorderingacol || !pass.dragImage || !pass.backdropImage)
        return;
    int64_t x = 0;
    for (int64_t i = scrollpositionX(); i < columncount; ++i) {
        if (columnishidden(i))
            continue;
        if (i != reordercolumn) {
            x += column[i]->widthactual;
            continue;
        }
        platform::Picture &backdrop = *pass.backdropImage;
        const platform::Picture under(pass.g.Copy(int(reordercoldelta + x), 0, backdrop.Width(), backdrop.Height()));
        backdrop.Graphics().DrawPicture(&under, 0, 0);
        platform::PicturePtr overlay = GridGlyphs::blendPictures(*pass.dragImage, 0.7, backdrop, 0.3);
        overlay->Graphics().ForeColor = QColor(0xC3, 0xC3, 0xC3);
        overlay->Graphics().DrawRect(0, 0, overlay->Width(), overlay->Height());
        pass.g.DrawPicture(overlay, int(reordercoldelta + x), 0);
        return;
    }
}

bool listboxcanvasClass::parentwindowisinactive() const
{
    if (auto *owner = dynamic_cast<const GridOwner *>(parentwindow.data()))
        return owner->GridOwnerIsInactive();
    const QWidget *owner = parentwindow ? static_cast<const QWidget *>(parentwindow.data()) : window();
    return owner && owner->isVisible() && !owner->isActiveWindow();
}

int64_t listboxcanvasClass::rowtop(int64_t row) const
{
    return GridGeometry::rowTop(row, scrollposition(), defaultrowheight);
}

int64_t listboxcanvasClass::rowaty(int64_t y) const
{
    return GridGeometry::rowAtY(y, scrollposition(), defaultrowheight);
}

// Rows past the end of the selection flags (a row inserted without one) are not selected.
bool listboxcanvasClass::rowisselected(int64_t row) const
{
    return row >= 0 && row <= selected.Ubound() && selected[row];
}
