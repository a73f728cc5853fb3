// The content grid's events as the main window answers them: the in-place edit field's keys
// and focus (which cell is open, which columns of the row changed, when the row is written),
// the row commit when a press leaves a row or picks a popup value, the double click, the
// header sort and column move, and the pointer over the header dividers.
//
//   idle --editcell--> open --typing/any other key--> changed
//   open/changed --Tab--> next cell of the row (changes carry over)
//   open/changed --Tab past the last column, Enter--> idle (a changed row is written)
//   open/changed --Return--> same column of the next row (a changed row is written)
#include "mainwindow/MainWindowBase.h"
#include "recordwrites/RecordWrites.h"

#include "content/ColumnTypes.h"
#include "content/ContentPage.h"
#include "content/ContentRecordSql.h"
#include "content/SortCollation.h"
#include "core/SuperDatabaseClass.h"
#include "controls/FooterBarCanvas.h"
#include "core/FieldSchemaClass.h"
#include "core/Module1.h"
#include "core/mysqlFieldClass.h"
#include "dialogs/GeneralApprovalModal.h"
#include "editors/tableviewereditor1.h"
#include "grid/ColumnClass.h"
#include "grid/GridGeometry.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MouseCursor.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"
#include "resources/SuccessSound.h"
#include "facadework/FacadeStep.h"

#include <QtGui/QGuiApplication>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

constexpr QChar kTab(9);
constexpr QChar kEnter(3);
constexpr QChar kReturn(13);
constexpr int kHeaderBand = 16;

void resetEditState(listboxcanvasClass &grid)
{
    grid.dirtycols.Redim(0);
    grid.editrow = -1;
    grid.editcolumn = -1;
    grid.focusrow = -1;
}

void resizeSelection(listboxcanvasClass &grid) { grid.selected.Redim(grid.listcount() - 1); }

std::shared_ptr<mysqlFieldClass> fieldOfColumn(const listboxcanvasClass &grid, int64_t column)
{
    if (!grid.myfieldschema || column + 1 < 1 || column + 1 > grid.myfieldschema->idxfield.Ubound())
        return nullptr;
    return grid.myfieldschema->idxfield[column + 1];
}

// The footer's total (an empty row, then "Total") stays below the rows a heading sort orders.
int64_t totalRowsAtEnd(const listboxcanvasClass &grid)
{
    const int64_t rows = grid.listcount();
    if (rows < 2 || grid.cell(rows - 1, 0).compare(QLatin1String("Total"), Qt::CaseInsensitive) != 0)
        return 0;
    return 2;
}

// Runs a handler body and answers an unexpected fault with the handler's own message box.
template <class Body> void reportingFaults(const char *handler, Body body)
{
    try {
        body();
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QString::fromLatin1(handler) + QStringLiteral(" Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QString::fromLatin1(handler) + QStringLiteral(" Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QString::fromLatin1(handler) + QStringLiteral(" Type Mismatch"));
    } catch (const platform::IllegalCastException &) {
        if (qstrcmp(handler, "UPdateRowContentScreen") == 0)
            platform::ui().MsgBox(QString::fromLatin1(handler) + QStringLiteral(" Illegal Cast"));
    } catch (const platform::RuntimeException &) {
    }
}

} // namespace

void ContentPage::bindContentGridEvents()
{
    listboxcanvasClass &grid = window.Contentlistbox();
    grid.CellGotFocus = platform::Bind(this, &ContentPage::Contentlistbox_CellGotFocus);
    grid.CellKeyDown = platform::Bind(this, &ContentPage::Contentlistbox_CellKeyDown);
    grid.CellTextChange = platform::Bind(this, &ContentPage::Contentlistbox_CellTextChange);
    grid.CellLostFocus = platform::Bind(this, &ContentPage::Contentlistbox_CellLostFocus);
    grid.GotFocus = platform::Bind(this, &ContentPage::Contentlistbox_GotFocus);
    grid.LostFocus = platform::Bind(this, &ContentPage::Contentlistbox_LostFocus);
    grid.UpdateRow = platform::Bind(this, &ContentPage::Contentlistbox_UpdateRow);
    grid.WritePendingRowFirst = [this](listboxcanvasClass &, int64_t row) {
        return RecordWrites::of(window).writeBeforeGoingOn(row);
    };
    grid.PopupChanged = platform::Bind(this, &ContentPage::Contentlistbox_PopupChanged);
    grid.DoubleClickedCell = platform::Bind(this, &ContentPage::Contentlistbox_DoubleClickedCell);
    grid.KeyDown = platform::Bind(this, &ContentPage::Contentlistbox_KeyDown);
    grid.ClickedOnHeadertoSortColumn = platform::Bind(this, &ContentPage::Contentlistbox_ClickedOnHeadertoSortColumn);
    grid.DragReorderColumns = platform::Bind(this, &ContentPage::Contentlistbox_DragReorderColumns);
    grid.MouseMove = platform::Bind(this, &ContentPage::Contentlistbox_MouseMove);
    grid.MouseExit = platform::Bind(this, &ContentPage::Contentlistbox_MouseExit);

    auto &chooser = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    chooser.MouseDown = platform::Bind(this, &ContentPage::PopupMenu1_MouseDown);
    chooser.Change = platform::Bind(this, &ContentPage::PopupMenu1_Change);
    auto &refresh = window.ControlAs<platform::Canvas>(QStringLiteral("Canvas20"));
    refresh.MouseDown = platform::Bind(this, &ContentPage::Canvas20_MouseDown);
    refresh.MouseUp = platform::Bind(this, &ContentPage::Canvas20_MouseUp);
    window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas6")).Action =
        platform::Bind(this, &ContentPage::Canvas6_Action);
    window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas5")).Action =
        platform::Bind(this, &ContentPage::Canvas5_Action);
    window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas5223")).Action =
        platform::Bind(this, &ContentPage::Canvas5223_Action);
}

// ---- in-place editing --------------------------------------------------------------------

void ContentPage::Contentlistbox_CellGotFocus(listboxcanvasClass &grid, int64_t row, int64_t column)
{
    reportingFaults("tablebrowsercellgotfocus", [&] {
        if (!grid.activecell)
            throw platform::NilObjectException();
        grid.activecell->SelectAll();
        grid.editrow = row;
        grid.editcolumn = column;
        grid.focusrow = row;
    });
}

void ContentPage::Contentlistbox_CellTextChange(listboxcanvasClass &grid, int64_t, int64_t column)
{
    grid.recordwasedited = true;
    for (int64_t i = 1; i <= grid.dirtycols.Ubound(); ++i)
        if (grid.dirtycols[i] == column)
            return;
    grid.dirtycols.Append(column);
}

void ContentPage::Contentlistbox_CellLostFocus(listboxcanvasClass &grid, int64_t, int64_t) { grid.focusrow = -1; }

void ContentPage::Contentlistbox_GotFocus(platform::Control &) { window.Contentlistbox().hasfocus = true; }

void ContentPage::Contentlistbox_LostFocus(platform::Control &) { window.Contentlistbox().hasfocus = false; }

namespace {

// Writes the open row when it holds changes (a stored row kept pending holds its own), then
// `then` with whether it was written: at once on a local file, once the server has answered on a
// server (the keys pressed meanwhile wait for `then`).
void commitOpenRow(MainWindowBase &window, listboxcanvasClass &grid, int64_t row, std::function<void(bool)> then)
{
    const bool pending = row >= 0 && row == grid.refusedrow && !RecordWrites::of(window).refusedrowisnew();
    if (!grid.recordwasedited && !pending) {
        then(false);
        return;
    }
    RecordWrites::of(window).updaterecord(row, [&grid, then = std::move(then)](bool written) {
        if (written)
            grid.recordwasedited = false;
        then(written);
    });
}

// A new row the file refused stays the row being edited, with what was typed: the key that
// committed it leaves the edit field, and nothing moves on. So does a stored row kept pending
// behind another window's transaction, with the columns it changed, for its next commit.
bool stayOnRefusedRow(MainWindowBase &window, listboxcanvasClass &grid, int64_t row)
{
    if (row < 0 || grid.refusedrow != row)
        return false;
    grid.listindex(-1);
    if (RecordWrites::of(window).refusedrowisnew())
        grid.dirtycols.Redim(0);
    window.ClearFocus();
    grid.SetFocus();
    grid.Refresh();
    return true;
}

// An edit ended from the keyboard gives the focus back to the grid, not to nothing: the next
// key goes on from the row the user left.
void endEditOnGrid(MainWindowBase &window, listboxcanvasClass &grid)
{
    window.ClearFocus();
    grid.SetFocus();
}

// Whether a column lies wholly within the grid as it was last drawn.
bool columnInView(const listboxcanvasClass &grid, int64_t c)
{
    if (c < 0 || c > grid.column.Ubound() || !grid.column[c])
        return false;
    const ColumnClass &record = *grid.column[c];
    return record.left >= 0 && record.left + record.widthactual <= grid.Width();
}

// The next cell of the row that opens for editing: cells with no text to edit (binary data)
// and read-only columns are passed over, so Tab never stops at one.
int64_t nextEditableColumn(const listboxcanvasClass &grid, int64_t row, int64_t column)
{
    int64_t next = column + 1;
    while (next < grid.columncount && !grid.opensforediting(row, next))
        ++next;
    return next;
}

// After the open row's write: the row shown as the file now has it, or a refused row kept open
// for another try; true when the edit is over and the key may end it.
bool rowWriteEnded(MainWindowBase &window, listboxcanvasClass &grid, int64_t row, bool written)
{
    if (written) {
        RecordWrites::of(window).loadrecord(row, false);
        return true;
    }
    return !stayOnRefusedRow(window, grid, row);
}

// The grid scrolls sideways only to bring the next cell into view.
bool tabKey(MainWindowBase &window, listboxcanvasClass &grid, int64_t row, int64_t column)
{
    window.ClearFocus();
    if (const int64_t next = nextEditableColumn(grid, row, column); next < grid.columncount) {
        grid.editcell(row, next);
        if (next >= grid.rightcolumn && grid.rightwide && !columnInView(grid, next)) {
            VaziScrollbarClass &bar = ContentPage::of(window).ScrollBar2();
            bar.setValue(bar.Value() + 1);
            grid.editcell(row, next);
        }
        grid.Refresh();
        return true;
    }
    grid.listindex(-1);
    commitOpenRow(window, grid, row, [&window, &grid, row](bool written) {
        if (!rowWriteEnded(window, grid, row, written))
            return;
        resetEditState(grid);
        endEditOnGrid(window, grid);
        resizeSelection(grid);
    });
    return true;
}

bool enterKey(MainWindowBase &window, listboxcanvasClass &grid)
{
    window.ClearFocus();
    grid.listindex(-1);
    const int64_t row = grid.editrow;
    commitOpenRow(window, grid, row, [&window, &grid, row](bool written) {
        if (!rowWriteEnded(window, grid, row, written))
            return;
        resetEditState(grid);
        resizeSelection(grid);
        grid.selectedrows.Redim(0);
        endEditOnGrid(window, grid);
        grid.Refresh();
    });
    return true;
}

// The row below that the edit moves on to: rows whose cell in the column would not open (binary
// data, mixed line ends) are passed over, so no message box takes the keys typed next.
int64_t nextEditableRow(const listboxcanvasClass &grid, int64_t row, int64_t column)
{
    int64_t next = row + 1;
    while (next < grid.listcount() && !grid.opensforediting(next, column))
        ++next;
    return next;
}

// After Return's write: the edit goes on in the cell below, or ends on the last row.
void editBelow(MainWindowBase &window, listboxcanvasClass &grid, int64_t row, int64_t column)
{
    grid.dirtycols.Redim(0);
    const int64_t next = nextEditableRow(grid, row, column);
    if (next >= grid.listcount()) {
        resizeSelection(grid);
        grid.selectedrows.Redim(0);
        resetEditState(grid);
        endEditOnGrid(window, grid);
        return;
    }
    VaziScrollbarClass &bar = window.ScrollBar1();
    const int64_t nextTop = grid.defaultrowheight * (next - grid.scrollposition()) + kHeaderBand;
    if (grid.Height() - 18 < nextTop && bar.Value() < bar.Maximum())
        bar.setValue(int(std::min<int64_t>(bar.Value() + (next - row), bar.Maximum())));
    grid.editrow = row;
    for (auto &flag : grid.selected)
        flag = 0;
    if (next <= grid.selected.Ubound())
        grid.selected[next] = 1;
    grid.editcolumn = column;
    grid.Refresh();
    // The row below is the one a revert now restores.
    grid.keepreversion(next);
    grid.editcell(next, column);
}

bool returnKey(MainWindowBase &window, listboxcanvasClass &grid, int64_t row, int64_t column)
{
    window.ClearFocus();
    // A written row reads as a loaded one: a value edited in its stored form (a TIME with its
    // date) shows in the grid's form again.
    const int64_t edited = grid.editrow;
    commitOpenRow(window, grid, edited, [&window, &grid, row, column, edited](bool written) {
        if (written)
            RecordWrites::of(window).loadrecord(edited, false);
        else if (stayOnRefusedRow(window, grid, edited))
            return;
        editBelow(window, grid, row, column);
    });
    return true;
}

} // namespace

bool ContentPage::Contentlistbox_CellKeyDown(listboxcanvasClass &grid, int64_t row, int64_t column, const QString &key)
{
    bool handled = false;
    reportingFaults("tablebrowserkeydown", [&] {
        const QChar code = key.isEmpty() ? QChar() : key.at(0);
        if (code == kTab)
            handled = tabKey(window, grid, row, column);
        else if (code == kEnter)
            handled = enterKey(window, grid);
        else if (code == kReturn)
            handled = returnKey(window, grid, row, column);
        else
            grid.recordwasedited = true;
    });
    return handled;
}

// ---- row commit ----------------------------------------------------------------------------

namespace {

void fillReversionCopy(listboxcanvasClass &grid, int64_t row)
{
    grid.reversionrow.Clear();
    grid.reversionrow.Redim(grid.columncount - 1);
    if (row < 0 || row >= grid.listcount())
        return;
    for (int64_t c = 0; c < grid.columncount; ++c)
        grid.reversionrow[c] = grid.cell(row, c);
}

void restoreFailedRow(MainWindowBase &window, listboxcanvasClass &grid, bool moved, int64_t newrow)
{
    // A refused row keeps what was typed: it is the pending row still, and its refusal's own box
    // has said so.
    if (grid.editrow >= 0 && grid.editrow == grid.refusedrow) {
        window.ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel1")).setVisible(false);
        return;
    }
    platform::ui().MsgBox(QStringLiteral("Record failed to be updated."));
    for (int64_t c = 0; c < grid.columncount; ++c)
        if (grid.editrow >= 0 && grid.editrow < grid.listcount() && c <= grid.reversionrow.Ubound())
            grid.setcell(grid.editrow, c, grid.reversionrow[c]);
    grid.recordwasedited = false;
    window.ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel1")).setVisible(false);
    if (moved)
        fillReversionCopy(grid, newrow);
}

} // namespace

void ContentPage::Contentlistbox_UpdateRow(listboxcanvasClass &grid, int64_t row, bool moved, int64_t newrow)
{
    reportingFaults("UPdateRowContentScreen", [&] {
        const RecordWrites::RowWrite outcome = RecordWrites::of(window).writeRow(row);
        if (outcome == RecordWrites::RowWrite::Failed) {
            restoreFailedRow(window, grid, moved, newrow);
            return;
        }
        grid.recordwasedited = false;
        const bool danger = grid.lastwhere == QLatin1String("danger");
        if (moved) {
            grid.editrow = newrow;
            fillReversionCopy(grid, newrow);
            if (newrow >= 0 && newrow <= grid.selected.Ubound())
                grid.selected[newrow] = 1;
            grid.selectedrows.Append(newrow);
            grid.dirtycols.Redim(0);
        } else {
            if (outcome == RecordWrites::RowWrite::Written)
                playding(Prefsmodule::dontding);
            grid.dirtycols.Redim(0);
            grid.editrow = -1;
            grid.editcolumn = -1;
            grid.draggedtorow = -1;
            grid.draggedtocolumn = -1;
            grid.reversionrow.Clear();
            grid.justdragged = false;
            grid.Refresh();
        }
        if (!danger)
            RecordWrites::of(window).loadrecord(row, false);
    });
}

void ContentPage::Contentlistbox_PopupChanged(listboxcanvasClass &grid, int64_t, int64_t, const QString &value)
{
    grid.setcell(grid.editrow, grid.editcolumn, value);
    grid.dirtycols.Append(grid.editcolumn);
    // The choice comes from the value list, not as input of the window: the page goes on once
    // the server has answered, the window's input held meanwhile.
    RecordWrites::of(window).updaterecord(grid.editrow, [this, &grid](bool written) {
        if (!written)
            return;
        grid.recordwasedited = false;
        if (grid.lastwhere != QLatin1String("danger"))
            loadrecordset(grid.lastwhere, QString());
    });
}

// ---- double click --------------------------------------------------------------------------

namespace {

// Whether a column of this type and length opens in the cell text editor when that is chosen.
bool opensInTextEditor(const mysqlFieldClass &field)
{
    return ColumnTypes::opensInTextEditor(field.type, field.length.toLongLong());
}

} // namespace

void ContentPage::Contentlistbox_DoubleClickedCell(listboxcanvasClass &grid, int64_t, int64_t)
{
    const int64_t row = grid.editrow;
    const int64_t column = grid.editcolumn;
    // A double click below the rows names no cell: nothing to open.
    if (row < 0 || row >= grid.listcount() || column < 0 || column >= grid.columncount)
        return;
    const std::shared_ptr<mysqlFieldClass> field = fieldOfColumn(grid, column);
    // A read-only column opens in neither editor: the grid's field says why.
    if (!Prefsmodule::EditTextContentInSepEditor || !field || !grid.columnreadonlyreason(column).isEmpty()) {
        grid.editcell(row, column);
        return;
    }
    if (opensInTextEditor(*field)) {
        Module1::pwindow = &window;
        window.editlistbox = &grid;
        tableviewereditor1::Shared().ShowWithin(&window);
        return;
    }
    if (grid.heading.Ubound() >= column &&
        grid.heading[column].compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0) {
        platform::ui().Beep();
        return;
    }
    grid.editcell(row, column);
}

// ---- header sort and column move -----------------------------------------------------------

void ContentPage::Contentlistbox_ClickedOnHeadertoSortColumn(listboxcanvasClass &grid, int64_t column)
{
    auto &wheel = window.ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel1"));
    wheel.setVisible(true);
    // A pending edit is written first, so its text cannot end up under another record.
    if (!grid.finishpendingedit()) {
        wheel.setVisible(false);
        return;
    }
    const int64_t sortColumn = grid.resizecolumn;
    const std::shared_ptr<mysqlFieldClass> field = fieldOfColumn(grid, column - 1);
    const bool numeric = field && field->isnumeric;
    grid.lastsortdirection =
        ContentRecordSql::nextSortDirection(grid.lastsortcolumn, grid.lastsortdirection, sortColumn);
    grid.lastsortcolumn = sortColumn;
    // A large grid sorts on a thread: the wheel turns until its rows have moved.
    grid.SortEnded = [wheel = QPointer<platform::ProgressWheel>(&wheel)](listboxcanvasClass &) {
        if (wheel)
            wheel->setVisible(false);
    };
    // The column's collation is read first: on a server, on a task.
    const QString table = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text();
    const QString name = field ? field->name : QString();
    auto collation = std::make_shared<QString>();
    FacadeStep::run(
        window,
        [collation, table, name](SuperDatabaseClass &db) {
            if (!name.isEmpty())
                *collation = SortCollation::of(db, table, name);
        },
        [&grid, &wheel, sortColumn, numeric, collation](MainWindowBase &, const QString &) {
            const int64_t kept = totalRowsAtEnd(grid);
            if (grid.lastsortdirection == QLatin1String("A"))
                grid.sortRecordsetAsc(sortColumn, numeric, *collation, kept);
            else
                grid.sortRecordsetDesc(sortColumn, numeric, *collation, kept);
            if (!grid.sorting())
                wheel.setVisible(false);
        });
}

void ContentPage::Contentlistbox_DragReorderColumns(listboxcanvasClass &grid, int64_t, int64_t)
{
    grid.reorderingacol = false;
    const int64_t from = grid.reordercolumn;
    const int64_t to = grid.reordercollandloc;
    // A drop outside every column moves nothing; a pending edit is written before columns move.
    if (to < 0 || to >= grid.columncount || from < 0 || from >= grid.columncount || !grid.finishpendingedit())
        return;
    grid.reorderthecellarray(from, to);
    contentlistboxwasreordered = true;
    grid.lastsortcolumn = -1;
}

// ---- pointer -------------------------------------------------------------------------------

void ContentPage::Contentlistbox_MouseMove(platform::Canvas &, int x, int y)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (y >= kHeaderBand) {
        platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::Arrow());
        // Over a refused new row, its cause.
        const bool overRefused = grid.refusedrow >= 0 && GridGeometry::rowAtY(y, grid.scrollposition(),
                                                                              grid.defaultrowheight) == grid.refusedrow;
        grid.setToolTip(overRefused ? grid.refusedcause : QString());
        return;
    }
    if (grid.column.empty() || grid.scrollpositionX() < 0)
        return;
    std::vector<int64_t> widths;
    std::vector<bool> hidden;
    for (int64_t i = 0; i < grid.columncount && i <= grid.column.Ubound(); ++i) {
        widths.push_back(grid.column[i] ? grid.column[i]->widthactual : 0);
        hidden.push_back(grid.columnishidden(i));
    }
    const bool onDivider = ContentRecordSql::dividerNear(widths, hidden, grid.scrollpositionX(), x) >= 0;
    platform::MouseCursor::setApplicationCursor(
        onDivider && Module1::ResizeHorCursor ? Module1::ResizeHorCursor.get() : &platform::MouseCursor::Arrow());
}

void ContentPage::Contentlistbox_MouseExit(platform::Control &)
{
    platform::MouseCursor::setApplicationCursor(&platform::MouseCursor::Arrow());
}

// ---- keys on the grid ----------------------------------------------------------------------

namespace {

// The Delete key's question; True for "DELETE".
bool confirmDeletingSelectedRows(MainWindowBase &window)
{
    Module1::modalresponse = false;
    {
        GeneralApprovalModal question;
        question.StaticText1().setText(QStringLiteral("Do you want to delete all selected rows?"));
        question.PushButton1().setCaption(QStringLiteral("DELETE"));
        question.DestroysData();
        ScreenFit::setOwner(question, &window, ScreenFit::Role::Sheet);
        question.ShowModal();
    }
    const bool confirmed = Module1::modalresponse;
    Module1::modalresponse = false;
    return confirmed;
}

} // namespace

namespace {

// The row Page Up, Page Down, Home and End (with or without Ctrl) make current, as a list of
// the desktop does: a page is the rows the grid shows. Nothing for other keys or an empty grid.
std::optional<int64_t> pagingTarget(const listboxcanvasClass &grid, QChar code)
{
    const int64_t last = grid.listcount() - 1;
    if (last < 0)
        return std::nullopt;
    const int64_t page = std::max<int64_t>(1, grid.NumRowsListboxCanshow() - 1);
    const int64_t current = grid.listindex() >= 0 ? grid.listindex() : grid.scrollposition();
    switch (code.unicode()) {
    case 1: return 0;
    case 4: return last;
    case 11: return std::max<int64_t>(0, current - page);
    case 12: return std::min(last, current + page);
    default: return std::nullopt;
    }
}

} // namespace

namespace {

// The row the keys make current is the one selected, for the Delete key and the footer's
// buttons as well as on screen: the rows a click selected before go with their flags.
void makeRowCurrent(listboxcanvasClass &grid, int64_t row)
{
    grid.listindex(row);
    grid.selectedrows = platform::Array<int64_t>{0};
    grid.selectedrows.Append(row);
}

} // namespace

bool ContentPage::Contentlistbox_KeyDown(platform::Canvas &, const QString &key)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    const QChar code = key.isEmpty() ? QChar() : key.at(0);
    const bool option = QGuiApplication::keyboardModifiers().testFlag(Qt::AltModifier);
    if (code == QChar(8)) {
        // The pending row is written before the question, as for the Delete Selected button: the
        // key comes back once it is, and asks then.
        if (grid.selectedrows.Ubound() >= 1 && writespendingrowfirst())
            return true;
        if (confirmDeletingSelectedRows(window))
            deleteselectedcontentrows(false);
    } else if (code == QChar(30)) {
        if (option && grid.listcount() > 0)
            makeRowCurrent(grid, 0);
        else if (grid.listindex() > 0 && grid.listcount() > 0)
            makeRowCurrent(grid, grid.listindex() - 1);
    } else if (code == QChar(31)) {
        if (option && grid.listcount() > 0)
            makeRowCurrent(grid, grid.listcount() - 1);
        else if (grid.listindex() < grid.listcount() - 1)
            makeRowCurrent(grid, grid.listindex() + 1);
        else
            platform::ui().Beep();
    } else if (const std::optional<int64_t> target = pagingTarget(grid, code)) {
        makeRowCurrent(grid, *target);
    }
    auto &wheel = window.ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel1"));
    wheel.setVisible(false);
    wheel.Refresh();
    return false;
}
