// The repaint's cells: for each drawn column, its visible rows from top to bottom. Each cell
// gets what lies under its content (the stripe of even rows, the selection, the edit cell,
// the drag-selected block, the bookmark strip of the content grid) and then its content: the
// popup arrows, a check mark, the NULL picture or the text placed by the column's alignment
// and cut with "..." to the column. The dragged column's cells go into the drag picture.
#include "grid/listboxcanvasRepaintPass.h"

#include "core/Module1.h"
#include "grid/GridGeometry.h"
#include "grid/GridGlyphs.h"
#include "grid/GridTextFit.h"
#include "grid/listboxcanvaseditcell.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QTextEdit>

namespace {

const QColor selectionActive = GridGlyphs::selectionColour;
const QColor selectionInactive(0xA1, 0xB0, 0xD7);

GridTextFit::Measure measureOn(platform::Graphics &g)
{
    return [&g](const QString &text) { return g.StringWidth(text); };
}

bool isNamed(const QString &text, const char *name)
{
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

void listboxcanvasClass::paintcolumnrows(RepaintPass &pass, int64_t k, int64_t x)
{
    for (int64_t i = scrollposition(); scrollposition() + pass.rowSpan >= i; ++i) {
        if (textsize > 12) {
            if (pass.dragImage)
                pass.dragImage->Graphics().TextSize = double(textsize);
            pass.g.TextSize = double(textsize);
        } else if (textsize == 0) {
            if (pass.dragImage)
                pass.dragImage->Graphics().TextSize = 13;
            textsize = 13;
        }
        if (i > cells.RowUbound())
            continue;
        const int64_t y = rowtop(i);
        pass.rowTop = y;
        pass.rowDrawn = true;
        if (k == reordercolumn && reorderingacol) {
            paintdraggedcell(pass, i, k, y);
            continue;
        }
        if (justdragged && Module1::isbetween(i, editrow, draggedtorow) &&
            Module1::isbetween(k, editcolumn, draggedtocolumn))
            paintblockcell(pass, k, x, y);
        else
            paintrowbackground(pass, i, k, x, y);
        paintcellcontent(pass, i, k, x, y);
    }
}

void listboxcanvasClass::paintrowbackground(RepaintPass &pass, int64_t row, int64_t k, int64_t x, int64_t y)
{
    platform::Graphics &g = pass.g;
    const int w = int(platform::deref(column[k]).widthactual), rh = int(defaultrowheight);
    const int left = int(x), top = int(y);
    const bool even = row % 2 == 0;
    if (row == refusedrow && !rowisselected(row)) {
        g.ForeColor = refusedRowColour();
        g.FillRect(left + 1, top + 1, w - 1, rh - 1);
    } else if (!rowisselected(row)) {
        if (even) {
            g.ForeColor = greenbarcolor;
            g.FillRect(left + 1, top + 1, w - 1, rh - 1);
        }
    } else {
        const bool editCell = row == editrow && k == editcolumn;
        // An edit cell on an even row fills to the right edge; later columns paint over it.
        const int fillWidth = editCell && even ? g.Width() - (left + 1) : w;
        g.ForeColor = pass.inactive ? selectionInactive : selectionActive;
        g.FillRect(left + 1, top + 1, fillWidth, rh - 1);
        if (editCell && (columntype[k] == 2 || (activecell && activecell->Visible()))) {
            g.ForeColor = editfieldcolour();
            g.FillRect(left + 2, top + 2, even ? fillWidth : w - 2, rh - 3);
        }
    }
    if (k == 0 && isNamed(Name(), "contentlistbox")) {
        const platform::Picture &mark = pictures_.bookmark();
        g.DrawPicture(&mark, left, top + 1, int(GridGeometry::rowMarginWidth), rh - 1, 0, 0, mark.Width(),
                      mark.Height());
    }
    // A refused new row carries a red bar at its left end, selected or not.
    if (k == 0 && row == refusedrow) {
        g.ForeColor = QColor(0xC0, 0x39, 0x2B);
        g.FillRect(left + 1, top + 1, 3, rh - 1);
    }
}

// The light red under a refused new row; its text stays the grid's dark text.
QColor listboxcanvasClass::refusedRowColour() { return QColor(0xF9, 0xD9, 0xD5); }

// The background colour of the grid's edit field (white without one).
QColor listboxcanvasClass::editfieldcolour() const
{
    return activecell ? activecell->textEdit()->palette().color(QPalette::Base) : QColor(Qt::white);
}

void listboxcanvasClass::paintblockcell(RepaintPass &pass, int64_t k, int64_t x, int64_t y)
{
    platform::Graphics &g = pass.g;
    const int w = int(platform::deref(column[k]).widthactual), rh = int(defaultrowheight);
    const int left = int(x), top = int(y);
    g.ForeColor = QColor(0xFD, 0xE3, 0xC0);
    g.FillRect(left + 1, top, w, rh);
    g.PenWidth = 1;
    g.PenHeight = 1;
    const QColor border(0xD8, 0xB9, 0x7F);
    g.ForeColor = border;
    g.DrawLine(left, top, left + w, top);
    g.DrawLine(left, top, left, top + rh);
    g.DrawLine(left + w, top, left + w, top + rh);
    g.DrawLine(left + 1, top + rh, left + w, top + rh);
}

// A cell of the dragged column, in the drag picture whose left edge is the column's.
void listboxcanvasClass::paintdraggedcell(RepaintPass &pass, int64_t row, int64_t k, int64_t y)
{
    platform::Graphics &dg = pass.dragImage->Graphics();
    const int w = int(platform::deref(column[k]).widthactual), rh = int(defaultrowheight);
    const bool isSelected = rowisselected(row);
    if (isSelected || row % 2 == 0) {
        dg.ForeColor = isSelected ? selectionActive : greenbarcolor;
        dg.FillRect(1, int(y) + 1, w, rh - 1);
    }
    QString text = GridTextFit::showablePrefix(drawntext(row, k), w);
    const qsizetype lineEnd = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineEnd >= 0)
        text.truncate(lineEnd);
    if (GridTextFit::widthOf(measureOn(dg), text) > w - 3)
        text = GridTextFit::cutAtEnd(text, w - elipsiswidth, measureOn(dg));
    dg.ForeColor = isSelected ? QColor(Qt::white) : QColor(Qt::black);
    dg.DrawString(text, 4.0, double(GridGeometry::middleBaseline(y, rh, int64_t(dg.TextSize))));
}

void listboxcanvasClass::paintcellcontent(RepaintPass &pass, int64_t row, int64_t k, int64_t x, int64_t y)
{
    const ColumnClass &record = platform::deref(column[k]);
    if (isNamed(record.type, "enum") || isNamed(record.type, "BOOLEAN") || columntype[k] == 3)
        drawMACsmallpopuparrows(x, y, record.widthactual, &pass.g);
    if (columntype[k] == 2)
        paintcheckmark(pass.g, row, k, x, y);
    else
        painttextcell(pass, row, k, x, y);
}

void listboxcanvasClass::painttextcell(RepaintPass &pass, int64_t row, int64_t k, int64_t x, int64_t y)
{
    platform::Graphics &g = pass.g;
    // The edit cell shows white text on the selection here; its own field, when open, draws its text.
    g.ForeColor =
        GridGlyphs::cellTextColour(rowisselected(row), row == editrow && recordwasedited, false, pass.inactive);

    const ColumnClass &record = *column[k];
    const int64_t w = record.widthactual, h = defaultrowheight;
    const int64_t baseline = GridGeometry::middleBaseline(y, h, textsize);
    const int64_t textLeft = x + (k == 0 && isNamed(Name(), "contentlistbox") ? 14 : 4);
    const QString text = drawntext(row, k);
    if (cellisnull(row, k)) {
        if (shownullasgraphic) {
            const platform::Picture &marker = pictures_.nullmarker();
            g.DrawPicture(&marker, int(x + 4), int(double(y) + double(h) / 2.0 - double(marker.Height()) / 2.0));
        } else {
            g.DrawString(text, double(textLeft), double(baseline));
        }
        return;
    }
    if (GridTextFit::isBlank(text))
        return;
    int64_t textWidth = 0;
    if (record.alignment == 3) {
        const QString shown = GridTextFit::cutFromStart(text, w, elipsiswidth, measureOn(g), textWidth);
        g.DrawString(shown, double(x + w - 3 - textWidth), double(baseline));
    } else if (record.alignment == 2) {
        const QString shown = GridTextFit::cutCentred(text, w, measureOn(g), textWidth);
        g.DrawString(shown, double(GridGeometry::centredTextLeft(x, w, textWidth)), double(baseline));
    } else {
        g.DrawString(GridTextFit::firstLineOf(text, w, measureOn(g)), double(textLeft), double(baseline), double(w - 5),
                     true);
    }
}

// Checked is exactly "1". A selected row shows white marks, except a checked edit cell.
void listboxcanvasClass::paintcheckmark(platform::Graphics &g, int64_t row, int64_t k, int64_t x, int64_t y)
{
    const bool checked = !cellisnull(row, k) && cell(row, k) == QLatin1String("1");
    const bool isSelected = rowisselected(row);
    const bool editCell = row == editrow && k == editcolumn;
    const platform::Picture &mark = pictures_.checkmark(checked, checked ? isSelected && !editCell : isSelected);
    const QPoint at = GridGeometry::centredPicture(x, y, platform::deref(column[k]).widthactual, defaultrowheight,
                                                   mark.Width(), mark.Height());
    g.DrawPicture(&mark, at.x(), at.y());
}
