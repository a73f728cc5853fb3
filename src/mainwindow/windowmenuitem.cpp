#include "mainwindow/windowmenuitem.h"

#include "mainwindow/TABLEBROWSER.h"
#include "platform/cubesql/CubeSQLServer.h"

namespace {

// Every server window is titled with the program's name: its entry tells it apart by the
// server's database, host and user, as the lock messages name it.
QString entryText(const TABLEBROWSER &window)
{
    const platform::CubeSQLServer *server = window.AMConnectedtoServer ? window.myServerdb.get() : nullptr;
    if (!server || server->DatabaseName().isEmpty())
        return window.Title();
    return QStringLiteral("%1 (%2@%3, user %4)")
        .arg(window.Title(), server->DatabaseName(), server->Host, server->UserName);
}

} // namespace

bool windowmenuitem::Event_Action()
{
    if (mywindow && mywindow->IsOpen() && !mywindow->IsClosed()) {
        mywindow->show();
        mywindow->raise();
        mywindow->activateWindow();
    }
    return false;
}

windowmenuitem &windowmenuitem::AddFor(TABLEBROWSER &window)
{
    // Readying the window again (a server database switch) renames its entry, never adds one.
    platform::MenuItem &menu = window.MenuItemNamed(QStringLiteral("WindowMenu"));
    for (int i = 0; i < menu.Count(); ++i) {
        auto *existing = dynamic_cast<windowmenuitem *>(&menu.Item(i));
        if (existing && existing->mywindow == &window) {
            existing->setText(entryText(window));
            return *existing;
        }
    }
    auto entry = std::make_unique<windowmenuitem>();
    entry->setText(entryText(window));
    entry->mywindow = &window;
    return static_cast<windowmenuitem &>(window.MenuItemNamed(QStringLiteral("WindowMenu")).Append(std::move(entry)));
}

int windowmenuitem::RemoveFor(platform::MenuItem &windowMenu, const TABLEBROWSER *window)
{
    int removed = 0;
    for (int i = windowMenu.Count() - 1; i >= 0; --i) {
        auto *entry = dynamic_cast<windowmenuitem *>(&windowMenu.Item(i));
        // A destroyed window's entries read as null: they go too.
        if (entry && (entry->mywindow == window || !entry->mywindow)) {
            windowMenu.Remove(i);
            ++removed;
        }
    }
    return removed;
}
