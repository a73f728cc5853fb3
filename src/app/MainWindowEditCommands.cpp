// The Edit menu's commands of the main window: Copy of a dragged block or the selected rows of the content grid,
// Select All, Cut and Clear of whole search and query fields, and the two revert commands of
// the content and field grids. Paste, and every command where these do not act (they answer
// False), is left to the focused text control's own editing.
#include "app/MainWindowMenuCommands.h"
#include "recordwrites/RecordWrites.h"

#include "mainwindow/TABLEBROWSER.h"
#include "grid/GridBlockText.h"
#include "core/Module1.h"
#include "dialogs/GeneralApprovalModal.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"

#include <QtWidgets/QApplication>

#include <vector>

namespace {

constexpr int contentPage = 0;
constexpr int structurePage = 3;

// The tracked text control that holds the keyboard focus: a search value field or the query
// editor; null when neither does.
platform::Control *trackedFocus(const TABLEBROWSER &window)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return nullptr;
    for (QWidget *at = focused; at; at = at->parentWidget())
        if (auto *control = qobject_cast<platform::Control *>(at)) {
            const QString name = control->Name();
            if (name.compare(QLatin1String("EditField1"), Qt::CaseInsensitive) == 0 || control == &window.EditField2())
                return control;
        }
    return nullptr;
}

// The grid the revert commands act on for the shown page; null on the other pages.
listboxcanvasClass *revertGrid(TABLEBROWSER &window)
{
    switch (window.TabPanel1().Value()) {
    case contentPage: return &window.Contentlistbox();
    case structurePage: return &window.Listbox4();
    default: return nullptr;
    }
}

} // namespace

namespace {

// The rows a click (or Ctrl-click, Shift-click, the arrow keys) selected, top to bottom.
std::vector<int64_t> selectedGridRows(const listboxcanvasClass &grid)
{
    std::vector<int64_t> rows;
    for (int64_t row = 0; row < grid.listcount() && row <= grid.selected.Ubound(); ++row)
        if (grid.selected[row])
            rows.push_back(row);
    return rows;
}

} // namespace

// Copy takes a dragged block of cells, or else the selected rows of the grid with the focus.
bool MainWindowMenuCommands::_EditCopy_Action()
{
    if (window.TabPanel1().Value() != contentPage)
        return false;
    listboxcanvasClass &grid = window.Contentlistbox();
    std::vector<int64_t> rows;
    if (!grid.justdragged) {
        const bool editing = grid.activecell && grid.activecell->editing();
        if (!grid.hasfocus || editing)
            return false;
        rows = selectedGridRows(grid);
        if (rows.empty())
            return false;
    }
    Module1::pwindow = &window;
    bool withHeadings = false;
    {
        GeneralApprovalModal question;
        question.StaticText1().setText(QStringLiteral("Would you like to grab the headers?"));
        question.PushButton2().setCaption(QStringLiteral("No"));
        question.PushButton1().setCaption(QStringLiteral("GRAB"));
        question.ShowModal();
    }
    if (Module1::modalresponse) {
        Module1::modalresponse = false;
        withHeadings = true;
    }
    const GridBlockText::Block block =
        rows.empty() ? GridBlockText::blockOf(grid.editrow, grid.editcolumn, grid.draggedtorow, grid.draggedtocolumn,
                                              grid.lastindex, grid.columncount)
                     : GridBlockText::Block{0, int64_t(rows.size()) - 1, 0, grid.columncount - 1};
    platform::ui().SetClipboardText(GridBlockText::text(
        block,
        [&grid, &rows](int64_t row, int64_t col) {
            const int64_t at = rows.empty() ? row : rows[size_t(row)];
            return GridBlockText::field(grid.valuetext(at, col), grid.cellisnull(at, col));
        },
        withHeadings ? std::function<QString(int64_t)>([&grid](int64_t col) {
            return col <= grid.heading.Ubound() ? grid.heading[col] : QString();
        })
                     : std::function<QString(int64_t)>()));
    return true;
}

bool MainWindowMenuCommands::_EditSelectAll_Action()
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (grid.hasfocus) {
        grid.selectedrows.Redim(0);
        grid.selectedrows[0] = 0;
        for (int64_t row = 0; row <= grid.lastindex; ++row) {
            if (row <= grid.selected.Ubound())
                grid.selected[row] = 1;
            grid.selectedrows.Append(row);
        }
        grid.Refresh();
        return true;
    }
    if (trackedFocus(window) == &window.EditField2()) {
        window.EditField2().setSelection(0, int(window.EditField2().Text().size()));
        return true;
    }
    return false;
}

bool MainWindowMenuCommands::_EditCut_Action()
{
    platform::Control *focused = trackedFocus(window);
    if (auto *field = dynamic_cast<platform::TextField *>(focused)) {
        platform::ui().SetClipboardText(field->Text());
        field->setText(QString());
        return true;
    }
    if (focused == &window.EditField2()) {
        platform::ui().SetClipboardText(window.EditField2().Text());
        window.EditField2().setText(QString());
        return true;
    }
    return false;
}

bool MainWindowMenuCommands::_EditClear_Action()
{
    platform::Control *focused = trackedFocus(window);
    if (!focused) {
        platform::ui().Beep();
        return false;
    }
    if (auto *field = dynamic_cast<platform::TextField *>(focused))
        field->setText(QString());
    else if (focused == &window.EditField2())
        window.EditField2().setText(QString());
    return true;
}

bool MainWindowMenuCommands::_EditRevertCurrentCell_Action()
{
    listboxcanvasClass *grid = revertGrid(window);
    if (!grid || grid->editrow == -1 || grid->reversionrow.Ubound() < 0 || !grid->activecell)
        return false;
    if (grid->editcolumn < 0 || grid->editcolumn > grid->reversionrow.Ubound())
        return false;
    listboxcanvaseditcell &edit = *grid->activecell;
    edit.setText(grid->reversionrow[grid->editcolumn]);
    edit.setSelection(int(edit.Text().size()), 0);
    edit.Refresh();
    return false;
}

// The pending change is dropped before the edit field loses the focus, so its lost-focus
// handling writes nothing, and the stored values go into the cells after it has closed.
bool MainWindowMenuCommands::_EditRevertCurrentRow_Action()
{
    listboxcanvasClass *grid = revertGrid(window);
    // A new row the file refused is taken back whole.
    if (grid == &window.Contentlistbox() && grid->editrow == grid->refusedrow &&
        RecordWrites::of(window).refusedrowisnew()) {
        grid->recordwasedited = false;
        window.ClearFocus();
        RecordWrites::of(window).takebackrefusednewrow();
        return false;
    }
    if (!grid || grid->editrow == -1 || grid->reversionrow.Ubound() < 0 ||
        (!grid->recordwasedited && grid->editrow != grid->refusedrow))
        return false;
    if (grid->columncount > 0) {
        grid->recordwasedited = false;
        window.ClearFocus();
        grid->restorereversion(grid->editrow);
        // A stored row shows what the file holds for it, whatever the kept copy says.
        if (grid == &window.Contentlistbox() && !RecordWrites::of(window).addingarecord) {
            grid->dirtycols.Redim(0);
            if (grid->refusedrow == grid->editrow)
                grid->refusedrow = -1; // kept pending no longer
            RecordWrites::of(window).loadrecord(grid->editrow, false);
            grid->keepreversion(grid->editrow);
        }
    }
    if (grid == &window.Contentlistbox())
        grid->Refresh();
    else
        grid->candraw();
    return false;
}
