#pragma once
// A main window opened on a benchmark's file as an opening does it (the table list filled).
#include "mainwindow/TABLEBROWSER.h"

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

} // namespace bench
