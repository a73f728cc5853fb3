// The recent-files list: newest first, at most ten entries, no file twice. The File > Open
// Recent submenu is kept in step through the menu hooks: one insert at the top for each file
// added, one removal at the end for each file pushed out. The file is saved at each change.
#include "prefs/Prefsmodule.h"

namespace Prefsmodule {

namespace {
bool islisted(const platform::FolderItem &file)
{
    const QString path = file.ShellPath();
    for (int64_t i = 1; i <= recentitems.Ubound(); ++i)
        if (recentitems[i].ShellPath().compare(path, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

void addrecentitem(const platform::FolderItem &file)
{
    if (!file.IsValid() || !file.Exists() || islisted(file))
        return;
    recentitems.Insert(1, file);
    if (menuhooks().insertRecentItemAtTop)
        menuhooks().insertRecentItemAtTop(file);
    // A list restored longer than the limit is brought down to it too, one submenu item per
    // entry removed, so list and submenu stay the same.
    while (recentitems.Ubound() > recentitemslimit) {
        recentitems.Remove(recentitems.Ubound());
        if (menuhooks().removeLastRecentItem)
            menuhooks().removeLastRecentItem();
    }
    // Written now, not only at the quit: a program ended by a lost display keeps its list.
    savepreferences();
}

} // namespace Prefsmodule
