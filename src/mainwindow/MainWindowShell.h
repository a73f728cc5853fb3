#pragma once
// What the main windows and the pages above them need of the application that keeps the
// windows: the open main windows, a new window for a document, and the end of a navigation.
// The application fills the hooks at start-up and clears them when it goes; with none set
// (a window made on its own) no window is open, none is made and there is nothing to reset.
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class MainWindowBase;
namespace platform {
class FolderItem;
}

namespace MainWindowShell {

struct Hooks {
    // The open main windows, in the order they were made.
    std::function<std::vector<MainWindowBase *>()> mainWindows;
    // Opens a main window for the request (reason and file), as the desktop's requests do.
    std::function<void(const QString &reason, std::shared_ptr<platform::FolderItem> file)> openMainWindow;
    // A navigation (a file dialog over the windows) has ended.
    std::function<void()> stopNavigating;
};
Hooks &hooks();

// The hooks' calls, doing nothing (or answering no window) where a hook is not set.
std::vector<MainWindowBase *> mainWindows();
void openMainWindow(const QString &reason, std::shared_ptr<platform::FolderItem> file);
void stopNavigating();

} // namespace MainWindowShell
