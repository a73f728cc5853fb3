#pragma once
// One entry of the Window menu: it stands for a main window that has a database open and
// brings that window to the front when chosen. Entries are made after a database has been
// opened in a window (AddFor) and taken out again, by the window they belong to, when that
// window closes (RemoveFor) - never by caption, since two windows may well share one title
// (the same file opened twice).
#include "platform/ui/MenuItem.h"

#include <QtCore/QPointer>

class TABLEBROWSER;

class windowmenuitem : public platform::MenuItem {
public:
    using platform::MenuItem::MenuItem;

    // The window the entry stands for; reads as null once that window has been destroyed.
    QPointer<TABLEBROWSER> mywindow;

    // Brings mywindow to the front when it is still open; does nothing otherwise.
    bool Event_Action();
    bool RunAction() override
    {
        Event_Action();
        return true;
    }

    // Appends an entry captioned with the window's current title to the window's Window menu.
    static windowmenuitem &AddFor(TABLEBROWSER &window);
    // Removes every entry of the Window menu that stands for `window`; returns how many.
    static int RemoveFor(platform::MenuItem &windowMenu, const TABLEBROWSER *window);
};
