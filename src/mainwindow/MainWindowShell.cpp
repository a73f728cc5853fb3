/*
 * Forwards the windows' calls to the single registered shell, looking the pointer up afresh on
 * every call and never deleting it.
 */
#include "mainwindow/MainWindowShell.h"

#include "platform/system/FolderItem.h"

namespace MainWindowShell {

namespace {
Shell *&registered()
{
    // Handed out by reference, so setShell writes the very pointer that the forwarding functions
    // read.
    static Shell *shell = nullptr;
    return shell;
}
} // namespace

void setShell(Shell *shell) { registered() = shell; }

std::vector<MainWindowBase *> mainWindows()
{
    return registered() ? registered()->mainWindows() : std::vector<MainWindowBase *>{};
}

void openMainWindow(const QString &reason, std::shared_ptr<platform::FolderItem> file)
{
    if (registered())
        registered()->openMainWindow(reason, std::move(file));
}

void stopNavigating()
{
    if (registered())
        registered()->stopNavigating();
}

} // namespace MainWindowShell
