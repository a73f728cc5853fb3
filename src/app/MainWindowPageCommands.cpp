// The Tab menu's page commands and the Edit menu's commit and rollback commands of the main
// window.
#include "mainwindow/TABLEBROWSER.h"

#include "mainwindow/Toolbar1.h"
#include "platform/PagePanel.h"
#include "platform/ToolItem.h"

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

// Ends the open transaction of the window's local database exactly as the toolbar's button of
// the same name does: pending edits are written before a commit, the pages are reloaded after a
// rollback, and a refused statement is reported with the flag brought back to the connection.
void endTransaction(TABLEBROWSER &window, const char *button)
{
    if (!window.myrealdb || !window.INTRANSACTION())
        return;
    Toolbar1 &bar = window.Toolbar11();
    window.Toolbar11_Action(bar, *bar.Item(QString::fromLatin1(button)));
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
    endTransaction(*this, "CommitButton");
    return false;
}

bool TABLEBROWSER::_EditROLLBACKTRANSACTION_Action()
{
    endTransaction(*this, "RollBackButton");
    return false;
}
