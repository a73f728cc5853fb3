#pragma once
// A main window opened on a benchmark's file as an opening does it (the table list filled).
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"

#include <QtCore/QString>

#include <memory>

namespace bench {

// The window, or null when the file did not open.
inline std::unique_ptr<TABLEBROWSER> openWindow(const QString &path)
{
    auto window = std::make_unique<TABLEBROWSER>();
    window->Show();
    if (!window->openthedatabasefile(path, QString()))
        return nullptr;
    window->opentheconnection();
    return window;
}

// The row of the table chooser that names `table`; -1 when none does.
inline int rowOf(const platform::PopupMenu &chooser, const char *table)
{
    for (int i = 0; i < chooser.ListCount(); ++i)
        if (chooser.List(i) == QLatin1String(table))
            return i;
    return -1;
}

} // namespace bench
