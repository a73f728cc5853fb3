#include "app/RecentItemMenuItemClass.h"

#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/system/FolderItem.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"

RecentItemMenuItemClass::Hooks &RecentItemMenuItemClass::hooks()
{
    static Hooks theHooks;
    return theHooks;
}

bool RecentItemMenuItemClass::Event_Action()
{
    if (!myfolderitem)
        return true;
    if (TABLEBROWSER *window = freeWindow())
        openIn(*window);
    else
        openInNewWindow();
    return true;
}

// The open main window with the highest index that holds no local database.
TABLEBROWSER *RecentItemMenuItemClass::freeWindow()
{
    if (!hooks().tbrowsers)
        return nullptr;
    const platform::Array<TABLEBROWSER *> windows = hooks().tbrowsers();
    for (int64_t i = windows.Ubound(); i >= 1; --i)
        if (windows[i] && !windows[i]->myrealdb && !windows[i]->myServerdb)
            return windows[i];
    return nullptr;
}

// The window's own opening connects, asking for the key of an encrypted file as every other
// opening does (a refused key closes the window).
void RecentItemMenuItemClass::openIn(TABLEBROWSER &window)
{
    if (!window.openthedatabasefile(myfolderitem->NativePath(), QString()))
        return;
    // The title first: opentheconnection names the window's Window-menu entry after it.
    window.setTitle(QStringLiteral("Database: ") + myfolderitem->DisplayName());
    if (hooks().opentheconnection)
        hooks().opentheconnection(window);
    Prefsmodule::addrecentitem(*myfolderitem);
}

// The new window opens the file from its start-up timer, asking for a key when it needs one.
void RecentItemMenuItemClass::openInNewWindow()
{
    Module1::lastaevent = QStringLiteral("odoc");
    platform::OpenNew<TABLEBROWSER>(QStringLiteral("odoc"), myfolderitem);
    Prefsmodule::addrecentitem(*myfolderitem);
}
