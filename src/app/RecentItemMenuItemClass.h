#pragma once
// One entry of File > Open Recent: it carries a database file and, when chosen, opens it in a
// main window that has no local database yet (the latest registered such window), or else
// hands it to a new main window.
//
// The entry reaches the application shell and the main windows' opening code through
// RecentItemMenuItemClass::hooks(), which the application sets at start (the list of open
// main windows and a window's readying after a connection). Unset hooks mean: no main window
// is open / nothing to ready.
#include "platform/system/Array.h"
#include "platform/ui/MenuItem.h"

#include <functional>
#include <memory>

class TABLEBROWSER;
namespace platform {
class FolderItem;
}

class RecentItemMenuItemClass : public platform::MenuItem {
public:
    struct Hooks {
        // The open main windows as the application holds them: element 0 is a placeholder,
        // the windows stand at 1..Ubound in the order in which they registered.
        std::function<platform::Array<TABLEBROWSER *>()> tbrowsers;
        // Readies a main window whose database has just been connected.
        std::function<void(TABLEBROWSER &window)> opentheconnection;
    };
    static Hooks &hooks();

    using platform::MenuItem::MenuItem;

    // The database file the entry opens; the creator sets it with the entry's text.
    std::shared_ptr<platform::FolderItem> myfolderitem;

    // Opens the entry's file; answers True (handled) on every path.
    bool Event_Action();
    // Nothing to do: the entry is enabled whenever its submenu is.
    void Event_EnableMenu() {}

    bool RunAction() override { return Event_Action(); }

private:
    static TABLEBROWSER *freeWindow();
    void openIn(TABLEBROWSER &window);
    void openInNewWindow();
};
