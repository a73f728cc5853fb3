#pragma once
// A main window opened on a benchmark's file as an opening does it (the table list filled).
#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "prefs/Prefsmodule.h"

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
    // As every opening does: the file's connection takes the commit mode the window shows, or
    // each change would open a transaction nobody ends.
    window->myrealdb->AutoCommit = Prefsmodule::openfilesasautomcommit;
    window->opentheconnection();
    return window;
}

} // namespace bench
