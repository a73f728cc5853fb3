// Renaming a table in place: a double click on a table in the list opens an editor over its
// name; when the editor closes with another name, the rename starts as a background rebuild
// of the table under the new name. The old name is kept from the editor's opening. On a server,
// whether the table may be renamed is read on the window's read task (StructureReads); the
// rename starts after, on the UI thread.
#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/UI.h"
#include "structure/StructurePage.h"
#include "structure/StructureReads.h"
#include "structure/VirtualTableRule.h"
#include "schema/StructuralTasks.h"

namespace {
// Rows 0 and 1 of the table list are its heading; a table row starts at 2.
constexpr int kFirstTableRow = 2;

// The rename as a structural task, inside the window's manual transaction where one is due (on
// a server its BEGIN is answered on the read task first). Not started (BEGIN failed, the
// connection lost meanwhile, or another structural task runs): the edit of the name counts as
// not handled yet.
void startRename(MainWindowBase &window, const QString &oldName, const QString &newName)
{
    StructuralTasks::of(window).changingbinarytablename = true;
    const auto notStarted = [oldName](MainWindowBase &owner) {
        StructuralTasks::of(owner).changingbinarytablename = false;
        StructurePage::of(owner).talbleslistboxoldtablename = oldName;
    };
    StructureReads::afterBegin(
        window,
        [oldName, newName, notStarted](MainWindowBase &owner, const StructureReads::Outcome &begun) {
            StructuralTasks &tasks = StructuralTasks::of(owner);
            if (!begun.ok()) {
                platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + begun.message);
                notStarted(owner);
                return;
            }
            tasks.ProgressWheel2().setVisible(true);
            tasks.starttablerename(oldName, newName);
            if (tasks.changingbinarytablename)
                return;
            tasks.ProgressWheel2().setVisible(false); // refused: another structural task still runs
            StructurePage::of(owner).talbleslistboxoldtablename = oldName;
        },
        notStarted);
}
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
    if (window.mySuperDb->refusedWhileQueryRuns()) {
        sender.setCell(row, column, talbleslistboxoldtablename);
        return;
    }
    const QString oldName = talbleslistboxoldtablename;
    // This edit is being handled: a repeated report of it starts nothing.
    talbleslistboxoldtablename = newName;
    // Not renamed: the list shows the name the table still has.
    const auto keepOldName = [oldName, newName, row, column](MainWindowBase &owner) {
        StructurePage::of(owner).talbleslistboxoldtablename = oldName;
        if (row < owner.ListBox3().ListCount() && owner.ListBox3().Cell(row, column) == newName)
            owner.ListBox3().setCell(row, column, oldName);
    };
    StructureReads::then(
        window,
        [oldName](SuperDatabaseClass &db) {
            return VirtualTableRule::refusalIn(db, oldName, VirtualTableRule::Action::Rename);
        },
        [oldName, newName, keepOldName](MainWindowBase &owner, const QString &refusal) {
            if (!VirtualTableRule::tell(refusal)) {
                startRename(owner, oldName, newName);
                return;
            }
            keepOldName(owner);
        },
        keepOldName);
}
