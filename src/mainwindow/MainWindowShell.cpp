#include "mainwindow/MainWindowShell.h"

#include "platform/FolderItem.h"

namespace MainWindowShell {

Hooks &hooks()
{
    static Hooks installed;
    return installed;
}

std::vector<MainWindowBase *> mainWindows()
{
    return hooks().mainWindows ? hooks().mainWindows() : std::vector<MainWindowBase *>{};
}

void openMainWindow(const QString &reason, std::shared_ptr<platform::FolderItem> file)
{
    if (hooks().openMainWindow)
        hooks().openMainWindow(reason, std::move(file));
}

void stopNavigating()
{
    if (hooks().stopNavigating)
        hooks().stopNavigating();
}

} // namespace MainWindowShell
