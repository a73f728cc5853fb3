#pragma once
// What the main windows and the pages above them need of the application that keeps the
// windows: the open main windows, a new window for a document, and the end of a navigation.
// The application implements Shell and registers itself at start-up, and takes itself off
// when it goes; with none registered (a window made on its own) no window is open, none is
// made and there is nothing to reset.
#include <QtCore/QString>

#include <memory>
#include <vector>

class MainWindowBase;
namespace platform {
class FolderItem;
}

namespace MainWindowShell {

class Shell {
public:
    // The open main windows, in the order they were made.
    virtual std::vector<MainWindowBase *> mainWindows() const = 0;
    // Opens a main window for the request (reason and file), as the desktop's requests do.
    virtual void openMainWindow(const QString &reason, std::shared_ptr<platform::FolderItem> file) = 0;
    // A navigation (a file dialog over the windows) has ended.
    virtual void stopNavigating() = 0;

protected:
    ~Shell() = default;
};
// Registers the application's side; null takes it off.
void setShell(Shell *shell);

// The shell's calls, doing nothing (or answering no window) while none is registered.
std::vector<MainWindowBase *> mainWindows();
void openMainWindow(const QString &reason, std::shared_ptr<platform::FolderItem> file);
void stopNavigating();

} // namespace MainWindowShell
