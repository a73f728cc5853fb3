// The index list's footer buttons: refresh the page, drop the selected index, create an index.
// On a server their statements and reads wait on the window's read task (StructureReads), so
// that no other window's wait nests in theirs.
#include "mainwindow/MainWindowBase.h"

#include "controls/FooterBarCanvas.h"
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Listbox.h"
#include "platform/text/SqlText.h"
#include "platform/ui/ToolItem.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"
#include "resources/Pictures.h"
#include "resources/SuccessSound.h"
#include "structure/StructurePage.h"
#include "structure/StructureReads.h"
#include "structure/VirtualTableRule.h"
#include "structure/createindexmodal.h"
#include "platform/ui/TextField.h"

namespace {

bool hasActiveDatabase(const MainWindowBase &window)
{
    return window.AMConnectedtoServer ? bool(window.myServerdb) : bool(window.myrealdb);
}

// The table of the table list's lowest selected row, empty when none is selected.
QString selectedTableName(const MainWindowBase &window)
{
    const int row = window.ListBox3().ListIndex();
    return row < 0 ? QString() : window.ListBox3().Cell(row, 1);
}

void showSqlError(const QString &message)
{
    platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + message);
}

} // namespace

void StructurePage::Canvas121_Action(FooterBarCanvas &sender)
{
    if (!hasActiveDatabase(window))
        return;
    if (window.ListBox3().ListIndex() == -1) {
        platform::ui().MsgBox(QStringLiteral("Please select a table."));
        return;
    }
    sender.setBackdrop(refreshindexdown());
    sender.Refresh();
    choosetable(selectedTableName(window));
    sender.setBackdrop(refreshindex());
    sender.Refresh();
}

// With autocommit off and no transaction open, the drop runs inside a new transaction that the
// user ends with Commit or Rollback; its BEGIN and the drop are sent as StructureReads sends reads.
void StructurePage::Canvas241_Action(FooterBarCanvas &)
{
    if (!hasActiveDatabase(window))
        return;
    const int row = ListBox5().ListIndex();
    if (row < 0)
        return;
    const QString statement = QStringLiteral("DROP INDEX ") +
                              platform::quoteIdentifier(ListBox5().RowTag(row).toString());
    StructureReads::afterBegin(window, [statement](MainWindowBase &window, const StructureReads::Outcome &begun) {
        if (!begun.ok()) {
            showSqlError(begun.message);
            return;
        }
        StructureReads::then(
            window,
            [statement](SuperDatabaseClass &db) {
                db.SQLExecute(statement);
                return StructureReads::Outcome::of(db);
            },
            [](MainWindowBase &owner, const StructureReads::Outcome &dropped) {
                if (!dropped.ok()) {
                    showSqlError(dropped.message);
                    return;
                }
                playding(Prefsmodule::dontding);
                StructurePage::of(owner).choosetable(selectedTableName(owner));
            });
    });
}

void StructurePage::Canvas251_Action(FooterBarCanvas &)
{
    if (!hasActiveDatabase(window))
        return;
    VirtualTableRule::unlessRefused(window, selectedTableName(window), VirtualTableRule::Action::Index,
                                    [](MainWindowBase &owner) {
                                        Module1::pwindow = &owner;
                                        createindexmodal &dialog = createindexmodal::Shared();
                                        ScreenFit::setOwner(dialog, &owner, ScreenFit::Role::Sheet);
                                        dialog.EditField1().setText(QString());
                                        dialog.ShowModal();
                                    });
}
