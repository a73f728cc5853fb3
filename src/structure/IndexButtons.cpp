// The index list's footer buttons: refresh the page, drop the selected index, create an index.
#include "mainwindow/ManualTransaction.h"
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
#include "resources/Pictures.h"
#include "resources/SuccessSound.h"
#include "structure/StructurePage.h"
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

void showSqlError(SuperDatabaseClass &db)
{
    platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + db.errormessage());
}

// With autocommit off and no transaction open, the drop runs inside a new transaction that the
// user ends with Commit or Rollback. False when the transaction could not be begun.
bool openTransactionForDrop(MainWindowBase &window)
{
    SuperDatabaseClass &db = *window.mySuperDb;
    if (ManualTransaction::open(window))
        return true;
    showSqlError(db);
    return false;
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
    showtable(selectedTableName(window));
    sender.setBackdrop(refreshindex());
    sender.Refresh();
}

void StructurePage::Canvas241_Action(FooterBarCanvas &)
{
    if (!hasActiveDatabase(window))
        return;
    const int row = ListBox5().ListIndex();
    if (row < 0)
        return;
    const QString statement = QStringLiteral("DROP INDEX ") +
                              platform::quoteIdentifier(ListBox5().RowTag(row).toString());
    if (!openTransactionForDrop(window))
        return;
    window.mySuperDb->SQLExecute(statement);
    if (window.mySuperDb->errorcode() != 0) {
        showSqlError(*window.mySuperDb);
        return;
    }
    playding();
    showtable(selectedTableName(window));
}

void StructurePage::Canvas251_Action(FooterBarCanvas &)
{
    if (!hasActiveDatabase(window))
        return;
    if (VirtualTableRule::refused(*window.mySuperDb, selectedTableName(window), VirtualTableRule::Action::Index))
        return;
    Module1::pwindow = &window;
    createindexmodal &dialog = createindexmodal::Shared();
    ScreenFit::setOwner(dialog, &window, ScreenFit::Role::Sheet);
    dialog.EditField1().setText(QString());
    dialog.ShowModal();
}
