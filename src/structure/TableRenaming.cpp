// Renaming a table in place: a double click on a table in the list opens an editor over its
// name; when the editor closes with another name, the rename starts as a background rebuild
// of the table under the new name. The old name is kept from the editor's opening.
#include "core/SuperDatabaseClass.h"
#include "mainwindow/ManualTransaction.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/UI.h"
#include "structure/StructurePage.h"
#include "structure/VirtualTableRule.h"
#include "tasks/StructuralTasks.h"

namespace {
// Rows 0 and 1 of the table list are its heading; a table row starts at 2.
constexpr int kFirstTableRow = 2;
} // namespace

void StructurePage::ListBox3_DoubleClick(platform::Listbox &sender)
{
    const int row = sender.ListIndex();
    if (row < kFirstTableRow)
        return;
    // The list raises no event when its editor opens: the name is kept here, as it stands.
    ListBox3_CellGotFocus(sender, row, 1);
    sender.EditCell(row, 1);
}

void StructurePage::ListBox3_CellGotFocus(platform::Listbox &sender, int row, int column)
{
    talbleslistboxoldtablename = sender.Cell(row, column);
}

void StructurePage::ListBox3_CellLostFocus(platform::Listbox &sender, int row, int column)
{
    const QString newName = sender.Cell(row, column);
    if (newName == talbleslistboxoldtablename)
        return;
    if (newName.trimmed().isEmpty()) {
        // A table cannot take an empty name: the list shows the old one again.
        platform::ui().Beep();
        sender.setCell(row, column, talbleslistboxoldtablename);
        return;
    }
    // Refused while a query runs: the list shows the name the table still has.
    if (window.mySuperDb->refusedWhileQueryRuns() ||
        VirtualTableRule::refused(*window.mySuperDb, talbleslistboxoldtablename, VirtualTableRule::Action::Rename)) {
        sender.setCell(row, column, talbleslistboxoldtablename);
        return;
    }
    StructuralTasks::of(window).changingbinarytablename = true;
    if (!ManualTransaction::open(window)) {
        platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + window.mySuperDb->errormessage());
        StructuralTasks::of(window).changingbinarytablename = false;
        return;
    }
    StructuralTasks::of(window).ProgressWheel2().setVisible(true);
    StructuralTasks::of(window).starttablerename(talbleslistboxoldtablename, newName);
    if (!StructuralTasks::of(window).changingbinarytablename) // refused: another structural task still runs
        StructuralTasks::of(window).ProgressWheel2().setVisible(false);
    else
        talbleslistboxoldtablename = newName; // this edit is handled: a repeated report of it starts nothing
}
