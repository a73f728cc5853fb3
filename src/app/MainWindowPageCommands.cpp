// The Tab menu's page commands and the Edit menu's commit and rollback commands of the main
// window.
#include "mainwindow/TABLEBROWSER.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/Toolbar1.h"
#include "platform/PagePanel.h"
#include "platform/ToolItem.h"
#include "platform/UI.h"

namespace {

// Shows page `page` and leaves exactly its toolbar button pressed; a page already shown only
// gets its button pressed again.
void showPageFromMenu(TABLEBROWSER &window, int page)
{
    Toolbar1 &bar = window.Toolbar11();
    if (window.TabPanel1().Value() == page) {
        bar.PageButton(page)->setPushed(true);
        return;
    }
    window.TabPanel1().setValue(page);
    for (int each = 0; each < 5; ++each)
        bar.PageButton(each)->setPushed(each == page);
}

// Ends the open transaction of the window's local database with `statement`. The toolbar goes
// back to its look outside a transaction only when the database took the statement.
void endTransaction(TABLEBROWSER &window, const QString &statement)
{
    if (!window.myrealdb || !window.INTRANSACTION())
        return;
    window.mySuperDb->SQLExecute(statement);
    if (window.mySuperDb->errorcode() != 0) {
        platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + window.mySuperDb->errormessage());
        return;
    }
    window.setINTRANSACTION(false);
    Toolbar1 &bar = window.Toolbar11();
    bar.RollBackButton->setEnabled(false);
    bar.CommitButton->setEnabled(false);
    bar.BeginButton->setPushed(false);
}

} // namespace

bool TABLEBROWSER::_TabContent_Action()
{
    showPageFromMenu(*this, 0);
    return false;
}

bool TABLEBROWSER::_Tabviews_Action()
{
    showPageFromMenu(*this, 1);
    return false;
}

bool TABLEBROWSER::_TabQuery_Action()
{
    showPageFromMenu(*this, 2);
    return false;
}

bool TABLEBROWSER::_TabStructure_Action()
{
    showPageFromMenu(*this, 3);
    return false;
}

bool TABLEBROWSER::_TabTriggers_Action()
{
    showPageFromMenu(*this, 4);
    return false;
}

bool TABLEBROWSER::_EditCOMMITTRANSACTION_Action()
{
    endTransaction(*this, QStringLiteral("COMMIT TRANSACTION"));
    return false;
}

bool TABLEBROWSER::_EditROLLBACKTRANSACTION_Action()
{
    endTransaction(*this, QStringLiteral("ROLLBACK TRANSACTION"));
    return false;
}
