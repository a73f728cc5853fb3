#pragma once
// The Structure page of a main window: the handlers of the table list, the field grid and the
// index list, their footer buttons, the two splitters, the field grid's scroll bar and the two
// viewer buttons above the grid, and the page's commands (showing a table, adding and changing
// fields, renaming and dropping tables). The window owns one per window; code of this folder
// reaches it through of(), the structural tasks' completions through StructureView and the
// window's table-name refill through TableNameLists.
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/TableNameLists.h"
#include "platform/sqlite/RecordSet.h"
#include "structure/VirtualTableRule.h"
#include "schema/StructureView.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DROPFIELDCOMPLETIONTIMER;
class DropFieldThreadRB;
class FooterBarCanvas;
class REORDERFIELDSCOMPLETIONTIMER;
class ReorderFieldsThreadRB;
class VaziScrollbarClass;
class listboxcanvasClass;
namespace platform {
class Canvas;
class Control;
class Graphics;
class Label;
class Listbox;
class PopupMenu;
class Rectangle;
class ScrollBar;
} // namespace platform

class StructurePage : public MainWindowPage, public StructureView, public TableNameLists {
public:
    explicit StructurePage(MainWindowBase &window) : window(window) {}
    // The Structure page of `window`; NilObjectException when the window was made without one.
    static StructurePage &of(const MainWindowBase &window);

    // The window the page belongs to: its database, its lists and the field grid.
    MainWindowBase &window;

    void controlsCreated() override;
    // The window's close and its keys write back the field grid's edited row through the page.
    // The field writer reports nothing back: the window reads the grid's edited flag after it.
    bool writeEditedRow(int64_t row) override
    {
        updatestructurerow(row);
        return true;
    }
    // A refused change leaves the grid as typed: the row is written once its edited flag is
    // cleared (FieldEditing.cpp).
    bool writeEditedRowBeforeClose(int64_t row) override;
    // The close's reads (on a server, on the window's task) and its rebuild (a task on a file
    // too) run without waiting in place, and the close is told once the table is shown again:
    // written when the change was made, kept as typed when it was refused before anything was
    // sent (FieldEditing.cpp).
    bool writeEditedRowThenClose(int64_t row, ClosingWritten then) override;
    // After a rollback on this page: the table list is filled again, its table shown again.
    void rolledBack() override;
    // After a rollback on the Query page: the table shown is read again (StructureReload.cpp).
    void rolledBackElsewhere() override;
    void newField() override { addrowtostructuretable(); }
    // Reads the table names for the table list, the Content page's chooser and the trigger
    // filter (TableList.cpp); the window's propagatetablenames runs it.
    Read readTableNames() override;
    // Counts the reads taken, so that only the latest one's names refill the lists.
    uint64_t tablenamereads = 0;
    // Refills the lists from the names read, or tells why a server's could not be read.
    void showTableNames(const platform::RecordSetRef &names, const QString &failure);
    // The table list widens to its longest name, up to a third of the window (never narrower
    // than it stands); each name shows whole in its row's tooltip.
    void fitTableListToNames();

    // The page's controls, found by name. The table list and the field grid stay the window's
    // (many folders use them); the busy wheel is the structural tasks' (schema/StructuralTasks.h).
    FooterBarCanvas &Canvas161() const;          // Structure: Refresh tables
    FooterBarCanvas &Canvas582() const;          // Structure: footer filler
    FooterBarCanvas &Canvas171() const;          // Structure: Duplicate a table
    FooterBarCanvas &Canvas181() const;          // Structure: Drop Table
    FooterBarCanvas &Canvas191() const;          // Structure: Add a Table
    FooterBarCanvas &Canvas581() const;          // Structure: splitter: table list / field grid
    FooterBarCanvas &Canvas121() const;          // Structure: Refresh indexes
    FooterBarCanvas &Canvas59() const;           // Structure: footer filler
    FooterBarCanvas &Canvas241() const;          // Structure: Drop selected index
    FooterBarCanvas &Canvas251() const;          // Structure: Add an index
    FooterBarCanvas &DupFieldButton() const;     // Structure: Duplicate selected field
    FooterBarCanvas &structuresplitter1() const; // Structure: splitter: field grid / index list
    FooterBarCanvas &AddfieldButton() const;     // Structure: Add a field
    platform::Rectangle &Rectangle3() const;     // Structure: field grid heading strip
    platform::Rectangle &Rectangle4() const;     // Structure: index list heading strip
    platform::Label &StaticText15() const;       // Structure: index list heading
    platform::Label &StaticText14() const;       // Structure: field grid heading
    platform::Canvas &Canvas48() const;          // Structure: View reserved words
    platform::PopupMenu &PopupMenu9() const;     // Structure: field grid's default-value popup
    VaziScrollbarClass &ScrollBar3() const;      // Structure: field grid's vertical scroll bar
    FooterBarCanvas &DeleteFieldButton() const;  // Structure: Delete selected field
    platform::Canvas &Canvas35() const;          // Structure: Show Create Table
    platform::Listbox &ListBox5() const;         // Structure: index list

    // The table list's footer: refresh, duplicate, drop and add a table (structure/TableList.cpp,
    // structure/TableListActionHandlers.cpp).
    void Canvas161_Action(FooterBarCanvas &sender);
    void Canvas171_Action(FooterBarCanvas &sender);
    void Canvas181_Action(FooterBarCanvas &sender);
    void Canvas191_Action(FooterBarCanvas &sender);
    // The index list's footer: refresh, drop the selected index, add one (IndexButtons.cpp).
    void Canvas121_Action(FooterBarCanvas &sender);
    void Canvas241_Action(FooterBarCanvas &sender);
    void Canvas251_Action(FooterBarCanvas &sender);
    // The field grid's footer: delete, duplicate and add a field.
    void DeleteFieldButton_Action(FooterBarCanvas &sender);
    void DupFieldButton_Action(FooterBarCanvas &sender);
    void AddfieldButton_Action(FooterBarCanvas &sender);
    // The two splitters and the field grid's scroll bar (StructureLayout.cpp).
    void Canvas581_MovedSplitter(FooterBarCanvas &sender, int64_t delta);
    void structuresplitter1_MovedSplitter(FooterBarCanvas &sender, int64_t delta);
    void ScrollBar3_ValueChanged(platform::ScrollBar &sender);
    // "View reserved words" and "Show Create Table" above the field grid (ViewerButtons.cpp).
    void Canvas48_MouseUp(platform::Canvas &sender, int x, int y);
    bool Canvas48_MouseDown(platform::Canvas &sender, int x, int y);
    void Canvas48_Paint(platform::Canvas &sender, platform::Graphics &g);
    bool Canvas35_MouseDown(platform::Canvas &sender, int x, int y);
    void Canvas35_Paint(platform::Canvas &sender, platform::Graphics &g);
    void Canvas35_MouseUp(platform::Canvas &sender, int x, int y);
    // The default-value popup of the field grid's edit cell (StructureFieldMarks.cpp).
    void PopupMenu9_Change(platform::PopupMenu &sender);

    // Gives the table list its design (row height, multiple selection, band colour) and binds
    // its handlers; called once while the window binds the page.
    void bindTableListHandlers();
    void ListBox3_Change(platform::Listbox &sender);
    bool ListBox3_CellBackgroundPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column);
    bool ListBox3_CellTextPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column, int x, int y);
    // The number of selected rows of the table list, the heading and spacer rows included.
    int64_t counttables();
    // Rewrites the table count of the list's heading and the field and index headings after
    // rows of dropped tables have left the list.
    void resetidentitycounts();
    // True when the server lists a table named "relationships".
    bool checkforrelationshipstable();

    // The table list's actions (TableRenaming.cpp, TableListActionHandlers.cpp, PrimaryKeyHelpers.cpp).
    // Rename in place: a double click opens the name editor, its closing starts the rename.
    void ListBox3_DoubleClick(platform::Listbox &sender);
    void ListBox3_CellGotFocus(platform::Listbox &sender, int row, int column);
    void ListBox3_CellLostFocus(platform::Listbox &sender, int row, int column);
    // The table name as it stood when the name editor opened.
    QString talbleslistboxoldtablename;
    // What the table list says beside each virtual and shadow table, and which virtual table
    // keeps each shadow table (TableList.cpp); refilled with the list.
    VirtualTableRule::Marks tablemarks;
    // True when the table's primary key spans two or more columns (table as written in SQL).
    bool schemashowsmultikeys(const QString &table);
    // The key columns, joined by ",", in the order of the column texts that begin with them;
    // trims comments and blanks off the texts in place.
    QString schemagetmultikeystring(const QString &table, std::vector<QString> &definitions);
    // Drops a pending new row of the field grid before a table action.
    void droppendingfieldrow();
    // Selects the table of that name in the table list and shows its structure.
    void selectandshowtable(const QString &name);
    // The drop of these tables (TableDropping.cpp): tried on a task first, then asked about
    // (or refused), then made on a task; the completion takes the dropped ones out of the lists.
    void startdropcheck(const QStringList &names);
    // Drops `names` and then `views` (the broken views the user chose to drop with them).
    void startdrop(const QStringList &names, const QStringList &views);
    void removedroppedtables(const QStringList &dropped);

    // The field grid and its edit field, linked when the grid opens (FieldGridSetup.cpp).
    void Listbox4_Open(listboxcanvasClass &sender);
    void rpeditcell1_Open(platform::Control &sender); // Structure: field grid's cell editor
    // Field editing (FieldEditing.cpp, StructureDisplay.cpp).
    // Fills the Structure page for one table (fields, foreign keys, indexes).
    void showtable(const QString &table) override;
    void showtableThen(const QString &table, std::function<void(MainWindowBase &)> then) override;
    // The table chosen in the list shown: on a server its reads run on a task and the grid is
    // filled when their reply is in; a showing made meanwhile makes this one's stale (counted
    // in `tableshowings`). A local file's table shows at once.
    void choosetable(const QString &table);
    uint64_t tableshowings = 0;
    uint64_t awaitedshowing = 0; // the last choice that waits for its reply
    // Appends the pending new field row itself, named newfield, newfield1, ..., its name in the edit cell.
    void appendnewfieldrow() override;
    // A rename refused for a broken view (BrokenViewMending.cpp): the view is tried again; still
    // broken, the user may drop it or read its text, else the refusal is shown as SQLite gave it.
    bool tellBrokenViewRefusal(const QString &failure) override;
    // Applies the edited field row of the field grid to the table.
    void updatestructurerow(int64_t row);
    // What a close that writes the field row waits for: told once whether the change was made
    // (false when it was refused, failed or not started).
    using FieldRowEnded = std::function<void(MainWindowBase &, bool written)>;
    // updatestructurerow's work; a close's write (`ended` set) keeps a refused row as typed.
    void writefieldrow(const FieldRowEnded &ended);
    // Set while a close writes the row: a refused change then leaves the row as typed.
    bool keepRefusedRow = false;
    // Adds the pending new field row of Listbox4 to the table it shows.
    void rendernewcolumn();
    // Checks the pending new field row (the last row of Listbox4) and adds it to `table` on a
    // rebuild task; the flag is not consulted. `then`, if any, is told whether the task was
    // started: on a server once the stored table has been read on the window's read task.
    // `ended`, if any, is told once the started task's table is shown again.
    void addcolumntotable(const QString &table, bool fromindexdialog,
                          std::function<void(MainWindowBase &, bool started)> then = {},
                          const FieldRowEnded &ended = {});
    // Appends a new field row to Listbox4, or commits the pending one first.
    void addrowtostructuretable();

    // Binds the field grid's, index list's and corner's events; run when the field grid opens.
    void bindStructurePageHandlers(listboxcanvasClass &grid);
    // Field grid events: check boxes and the Type popup (StructureFieldMarks.cpp).
    void Listbox4_CheckboxChanged(listboxcanvasClass &sender, int64_t row, int64_t column, int64_t value);
    void Listbox4_PopupChanged(listboxcanvasClass &sender, int64_t row, int64_t column, const QString &value);
    bool Listbox4_CellClick(listboxcanvasClass &sender, int64_t row, int64_t column, int64_t x, int64_t y);
    // Field grid events: in-place editing and the row commit points (FieldGridEditing.cpp).
    void Listbox4_DoubleClickedCell(listboxcanvasClass &sender, int64_t row, int64_t column);
    bool Listbox4_CellKeyDown(listboxcanvasClass &sender, int64_t row, int64_t column, const QString &key);
    void Listbox4_UpdateRow(listboxcanvasClass &sender, int64_t row, bool moved, int64_t nextrow);
    void Listbox4_CloseTheEditCell(listboxcanvasClass &sender);
    // Enter and Return typed into the field grid's edit cell: both commit an edited row.
    void structureEnterKey(listboxcanvasClass &grid, int64_t row);
    void structureReturnKey(listboxcanvasClass &grid, int64_t row, int64_t column);
    // The FK description as a help tag over a marked FK cell (StructureLayout.cpp).
    void Listbox4_MouseMove(platform::Canvas &sender, int x, int y);
    // The field grid's row drag: rebuilds the table with its columns in the grid's new order.
    void Listbox4_DragReorderRows(listboxcanvasClass &sender, int64_t landing, int64_t grabbed);
    // The index list's set-up and painting (IndexListPaint.cpp).
    void ListBox5_Open(platform::Listbox &sender);
    bool ListBox5_CellBackgroundPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column);
    bool ListBox5_CellTextPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column, int x, int y);
    // The corner above the field grid's scroll bar (StructureLayout.cpp).
    void Canvas54_Open(platform::Canvas &sender); // Structure: corner above the field grid's scroll bar
    void Canvas54_Paint(platform::Canvas &sender, platform::Graphics &g);

    // The task pair of the latest field reorder (null before the first).
    std::shared_ptr<ReorderFieldsThreadRB> DRFpreemptivetask;
    std::shared_ptr<REORDERFIELDSCOMPLETIONTIMER> DRFTaskTimer;
    // The task pair of the latest field drop (null before the first).
    std::shared_ptr<DropFieldThreadRB> DFPreemptiveTask;
    std::shared_ptr<DROPFIELDCOMPLETIONTIMER> DFTaskTimer;
};
