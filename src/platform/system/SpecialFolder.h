#pragma once
// The user's standard folders, found through QStandardPaths (so the XDG variables are honoured).
// Each answers an item for the folder even when the folder does not exist yet.
#include "platform/system/FolderItem.h"

namespace platform::SpecialFolder {

// Per-user data of applications (~/.local/share).
FolderItem ApplicationData();
// Per-user settings (~/.config); the preferences file lives here.
FolderItem Preferences();
FolderItem Desktop();
FolderItem Documents();
FolderItem Temporary();

} // namespace platform::SpecialFolder
