// Keys and presses that reach the main window itself rather than one of its controls: the
// Structure page's field grid is worked from the keyboard on its check-box cells and its
// delete key drops the chosen field, Return runs the content page's default search button,
// and a press outside the content grid leaves it.
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/TABLEBROWSER.h"

#include "controls/FooterBarCanvas.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/UI.h"

namespace {
constexpr int kContentPage = 0;
constexpr int kStructurePage = 3;
constexpr int kTextColumn = 1;
constexpr int kCheckboxColumn = 2;
constexpr int kPopupColumn = 3;

// Whether the grid's edit position lies on a check-box cell of a real row and column.
bool editPositionOnCheckbox(const listboxcanvasClass &grid)
{
    const int64_t row = grid.editrow;
    const int64_t col = grid.editcolumn;
    if (col == -1 || col > grid.column.Ubound())
        return false;
    if (row == -1 || row >= grid.listcount())
        return false;
    return grid.columntype[col] == kCheckboxColumn;
}

// Moves the edit position one column right and opens what the next column edits with.
void tabToNextColumn(listboxcanvasClass &grid, int64_t row, int64_t col)
{
    const int64_t next = grid.columntype[col + 1];
    if (next != kTextColumn && next != kCheckboxColumn && next != kPopupColumn)
        return;
    grid.editcolumn = col + 1;
    grid.candraw();
    if (next == kTextColumn)
        grid.editcell(grid.editrow, grid.editcolumn);
    else if (next == kPopupColumn)
        grid.showPopup(row, col + 1);
}

void clearSelection(listboxcanvasClass &grid)
{
    grid.selected.Clear();
    grid.selected.Redim(grid.listcount() - 1);
    grid.selectedrows.Redim(0);
}
} // namespace

bool TABLEBROWSER::Event_KeyDown(const QString &key)
{
    const int page = TabPanel1().Value();
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (page == kStructurePage) {
        listboxcanvasClass &grid = Listbox4();
        if (code == 8 && grid.hasFocus() && grid.listindex() >= 0) {
            // The delete key on a chosen field row drops the field as the "-" button does,
            // after the same question (the Structure page binds the button).
            ControlAs<FooterBarCanvas>(QStringLiteral("DeleteFieldButton")).push();
            return true;
        }
        if (!editPositionOnCheckbox(grid))
            return true;
        const int64_t row = grid.editrow;
        const int64_t col = grid.editcolumn;
        if (code == 32) {
            grid.togglecheckcellfromkey(row, col);
        } else if (code == 9 && col < grid.columncount - 1) {
            tabToNextColumn(grid, row, col);
        } else if (code == 9) {
            // The last column ends the row: it is applied and the grid is left.
            ClearFocus();
            if (grid.recordwasedited)
                if (MainWindowPage *page = pageAt(MainWindowPage::Structure))
                    page->writeEditedRow(grid.editrow);
            clearSelection(grid);
            grid.listindex(-1);
            grid.editrow = grid.editcolumn = grid.draggedtorow = grid.draggedtocolumn = -1;
            grid.reversionrow.Redim(-1);
            grid.justdragged = false;
            grid.candraw();
        }
    } else if (page == kContentPage && (code == 13 || code == 3)) {
        for (const char *name : {"PushButton1", "PushButton3", "PushButton5"}) {
            auto *button = dynamic_cast<platform::PushButton *>(FindControl(QString::fromLatin1(name)));
            if (button && button->Default()) {
                button->Push();
                break;
            }
        }
    }
    return true;
}

bool TABLEBROWSER::Event_MouseDown(int x, int y)
{
    if (runningadump)
        return true;
    listboxcanvasClass &grid = Contentlistbox();
    const bool inside = x >= grid.Left() && x <= grid.Left() + grid.Width() && y >= grid.Top() &&
                        y <= grid.Top() + grid.Height();
    if (inside)
        return false;
    // The press comes back once the row is written.
    if (grid.recordwasedited) {
        MainWindowPage *content = pageAt(MainWindowPage::Content);
        if (content && content->writeEditedRowFirst(grid.editrow))
            return true;
    }
    clearSelection(grid);
    if (grid.recordwasedited) {
        MainWindowPage *content = pageAt(MainWindowPage::Content);
        if (!content || content->writeEditedRow(grid.editrow)) {
            grid.recordwasedited = false;
            grid.dirtycols.Redim(0);
            grid.editrow = grid.editcolumn = grid.focusrow = -1;
            grid.Refresh();
        } else {
            platform::ui().MsgBox(QStringLiteral("Record failed to be updated."));
        }
    }
    return false;
}
