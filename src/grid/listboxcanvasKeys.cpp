// The keyboard's way through the grid: the current cell moved by Left and Right and opened
// by F2 as a double click opens it; and to popup and check-box cells, where the main window's
// key handling opens a popup cell's value list below the cell and toggles check-box cells
// with the space bar. A mouse press on such a cell does the same through the press handling.
#include "grid/listboxcanvasClass.h"

#include "grid/GridGeometry.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/UI.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <optional>

namespace {

// The value a dismissed menu reports, so the owner can tell it from a choice.
const QString dismissedValue = QStringLiteral("cancelled");

// Where, on the screen, the last mouse press went while it lives: the press that closes an open
// menu by falling outside it, which the menu takes for itself.
class PressWatch : public QObject {
public:
    PressWatch() { QCoreApplication::instance()->installEventFilter(this); }
    std::optional<QPoint> pressed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            pressed = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        return QObject::eventFilter(watched, event);
    }
};

// The press that closed the list fell below the last row of `grid`, at `at` (its pixels), to end
// the row's edit there: the grid takes it too, as it takes it with no list open, so that one
// click writes the row.
void pressAgainBelowRows(listboxcanvasClass &grid, const QPoint &at)
{
    const int64_t y = int64_t(at.y() / grid.magnification());
    const int64_t rowsEnd = (grid.listcount() - grid.scrollposition()) * grid.defaultrowheight +
                            GridGeometry::headerHeight;
    if (!grid.rect().contains(at) || y < rowsEnd)
        return;
    // From the event loop, once the key or press that opened the list has been handled whole.
    QCoreApplication::postEvent(&grid,
                                new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), QPointF(grid.mapToGlobal(at)),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

} // namespace

// The menu opens at the cell's left edge, 3 pixels below the row. "-" entries are separator
// lines; choosing the entry "-----" changes nothing.
void listboxcanvasClass::showPopup(int64_t row, int64_t col)
{
    const ColumnClass &record = platform::deref(column[col]);
    if (record.vlist.isEmpty())
        return;
    platform::ContextualMenu menu;
    for (const QString &value : record.vlist)
        menu.Append(value);
    const QPointF cellCorner(double(xPosFromEditColumn(col)), double(yPosFromEditRow(row) + 3));
    const QPoint below = mapToGlobal(cellCorner * magnification()).toPoint(); // design units to the screen's
    PressWatch watch;
    const platform::MenuItem *chosen = platform::ui().PopUpMenu(menu, below);
    if (!chosen) {
        if (PopupChanged)
            PopupChanged(*this, row, col, dismissedValue);
        if (watch.pressed)
            pressAgainBelowRows(*this, mapFromGlobal(*watch.pressed));
        return;
    }
    const QString value = chosen->Text();
    if (value == QLatin1String("-") || value == QLatin1String("-----"))
        return;
    setcell(row, col, value);
    Refresh();
    if (PopupChanged)
        PopupChanged(*this, row, col, value);
}

// A read-only check-box column is left alone, as a mouse press leaves it.
bool listboxcanvasClass::togglecheckcellfromkey(int64_t row, int64_t col)
{
    if (CheckboxColumnReadOnly[col])
        return false;
    const bool tick = cell(row, col) == QLatin1String("0");
    setcell(row, col, tick ? QStringLiteral("1") : QStringLiteral("0"));
    changecheckbox(row, col, tick ? 1 : 0);
    return true;
}

// ---- the current cell ----------------------------------------------------------------------

void listboxcanvasClass::keyPressEvent(QKeyEvent *event)
{
    // A grid without a current row starts at its first row, whatever loaded its rows, before
    // its owner moves on from a row that no selection shows.
    const bool upOrDown = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (upOrDown && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !hascurrentrow() &&
        rowforkeys() >= 0) {
        Refresh();
        event->accept();
        return;
    }
    Canvas::keyPressEvent(event);
    if (event->isAccepted() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return;
    const bool movesoffrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
                             (event->key() == Qt::Key_F2 && DoubleClickedCell);
    // A key that makes another row current hands the pending row to UpdateRow: the owner may
    // write it first and give the key back once it is written.
    if (movesoffrow && recordwasedited && rowforkeys() >= 0 && rowforkeys() != editrow && writependingrowfirst()) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: movecurrentcolumn(-1); break;
    case Qt::Key_Right: movecurrentcolumn(1); break;
    case Qt::Key_F2: editcurrentcell(); break;
    default: return;
    }
    event->accept();
}

int64_t listboxcanvasClass::firstshowncolumn() const
{
    for (int64_t c = 0; c < columncount && c <= column.Ubound(); ++c)
        if (!columnishidden(c))
            return c;
    return -1;
}

// The row the keys act on: the current one, or in a grid without one the first row, made
// current; -1 in an empty grid.
int64_t listboxcanvasClass::rowforkeys()
{
    if (listcount() <= 0)
        return -1;
    if (!hascurrentrow()) {
        listindex(0);
        selectedrows = platform::Array<int64_t>{0};
        selectedrows.Append(0);
    }
    return listindex();
}

// With no current column yet, either key starts at the first column shown; at either end
// the cell stays where it is.
void listboxcanvasClass::movecurrentcolumn(int step)
{
    const int64_t row = rowforkeys();
    if (row < 0)
        return;
    int64_t col = editcolumn;
    if (col < 0 || col >= columncount || columnishidden(col)) {
        col = firstshowncolumn();
    } else {
        int64_t next = col + step;
        while (next >= 0 && next < columncount && columnishidden(next))
            next += step;
        if (next < 0 || next >= columncount)
            platform::ui().Beep();
        else
            col = next;
    }
    if (col < 0)
        return;
    makecurrentcell(row, col);
}

void listboxcanvasClass::editcurrentcell()
{
    if (!DoubleClickedCell)
        return;
    const int64_t row = rowforkeys();
    if (row < 0)
        return;
    int64_t col = editcolumn;
    if (col < 0 || col >= columncount || columnishidden(col))
        col = firstshowncolumn();
    if (col < 0)
        return;
    makecurrentcell(row, col);
    DoubleClickedCell(*this, row, col);
}

void listboxcanvasClass::makecurrentcell(int64_t row, int64_t col)
{
    if (row != editrow)
        makeeditrow(row);
    editcolumn = col;
    scrollcolumnintoview(col);
    Refresh();
}

void listboxcanvasClass::scrollcolumnintoview(int64_t col)
{
    if (col < scrollpositionX())
        setscrollpositionX(col);
    while (scrollpositionX() < col && xPosFromEditColumn(col) + platform::deref(column[col]).widthactual > Width()) {
        const int64_t before = scrollpositionX();
        setscrollpositionX(before + 1);
        if (scrollpositionX() == before)
            break; // the bar goes no further
    }
}

void listboxcanvasClass::paintEvent(QPaintEvent *event)
{
    ++paints_;
    Canvas::paintEvent(event);
    paintcurrentcellmark();
}

// A black line with a white one inside it: one of the two stands out from whatever the cell
// is filled with (the selection, a band, the edit field's colour on a check-box cell). A
// focused grid without a current row draws the same mark round all its rows.
void listboxcanvasClass::paintcurrentcellmark()
{
    const int64_t row = listindex();
    const int64_t col = editcolumn;
    if (hasFocus() && !hascurrentrow() && !(activecell && activecell->Visible())) {
        paintfocusmark(QRect(0, int(GridGeometry::headerHeight), Width(), Height() - int(GridGeometry::headerHeight)));
        return;
    }
    if (!hasFocus() || (activecell && activecell->Visible()) || row < 0 || row >= listcount() || col < 0 ||
        col >= columncount || col > column.Ubound() || columnishidden(col) || col < scrollpositionX())
        return;
    // The content grid's first column begins its cell beside the row margin: the mark frames
    // the cell, not the margin's bookmarks.
    const int margin = col == 0 && Name().compare(QLatin1String("contentlistbox"), Qt::CaseInsensitive) == 0
                           ? int(GridGeometry::rowMarginWidth)
                           : 0;
    const int x = int(xPosFromEditColumn(col)) + margin;
    const int y = int(rowtop(row));
    const int w = int(platform::deref(column[col]).widthactual) - margin;
    const int h = int(defaultrowheight);
    if (y < 16 || y >= Height())
        return;
    paintfocusmark(QRect(x, y, w, h));
}

void listboxcanvasClass::paintfocusmark(const QRect &area)
{
    QPainter painter(this);
    painter.scale(magnification(), magnification());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(area.x() + 1, area.y() + 1, area.width() - 3, area.height() - 3);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(area.x() + 2, area.y() + 2, area.width() - 5, area.height() - 5);
}

void listboxcanvasClass::focusInEvent(QFocusEvent *event)
{
    Canvas::focusInEvent(event);
    update();
}

void listboxcanvasClass::focusOutEvent(QFocusEvent *event)
{
    Canvas::focusOutEvent(event);
    update();
}
