// The Tab menu's page commands and the Edit menu's commit and rollback commands of the main
// window.
#include "app/MainWindowMenuCommands.h"

#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/MainWindowToolbar.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/ToolItem.h"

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

// Ends the open transaction of the window's file or server exactly as the toolbar's button of
// the same name does: pending edits are written before a commit, the pages are reloaded after a
// rollback, and a refused statement is reported with the flag brought back to the connection.
void endTransaction(TABLEBROWSER &window, const char *button)
{
    if (!window.mySuperDb || !window.INTRANSACTION())
        return;
    Toolbar1 &bar = window.Toolbar11();
    MainWindowToolbar::of(window).Toolbar11_Action(bar, *bar.Item(QString::fromLatin1(button)));
}

} // namespace

bool MainWindowMenuCommands::_TabContent_Action()
{
    showPageFromMenu(window, 0);
    return false;
}

bool MainWindowMenuCommands::_Tabviews_Action()
{
    showPageFromMenu(window, 1);
    return false;
}

bool MainWindowMenuCommands::_TabQuery_Action()
{
    showPageFromMenu(window, 2);
    return false;
}

bool MainWindowMenuCommands::_TabStructure_Action()
{
    showPageFromMenu(window, 3);
    return false;
}

bool MainWindowMenuCommands::_TabTriggers_Action()
{
    showPageFromMenu(window, 4);
    return false;
}

bool MainWindowMenuCommands::_EditCOMMITTRANSACTION_Action()
{
    endTransaction(window, "CommitButton");
    return false;
}

bool MainWindowMenuCommands::_EditROLLBACKTRANSACTION_Action()
{
    endTransaction(window, "RollBackButton");
    return false;
}
