#pragma once
// The one menu bar of the program: the menus, their items, captions, shortcuts and kinds,
// typed in as a table (menuTable) and built into the shared model that the application and
// every window show. Code reaches items by their unique names, never by position.
#include "platform/ui/MenuItem.h"

#include <span>

namespace platform {
class MenuBar;
}

class TableBrowserMenu {
public:
    // One item of the bar. `parent` names the menu the item is appended to (empty: the bar
    // itself); rows stand in menu order, a submenu parent before its items.
    struct Row {
        const char *parent;
        const char *name;
        const char *caption;
        const char *shortcut; // "Cmd+N" style; "" for none
        bool autoEnable;
        platform::MenuItem::Kind kind;
        bool submenu; // opens a submenu (also while it has no items)
    };
    static std::span<const Row> menuTable();

    // The shared bar, built on its first use. It is the main window's model
    // (TABLEBROWSER::TableBrowserMenu), so windows made before the build show it too.
    static platform::MenuBar &Shared();
    // Builds the whole tree into an empty bar; a bar that already has menus is left alone.
    static void Constructor(platform::MenuBar &bar);
};
