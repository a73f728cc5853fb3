#pragma once
// Where the program's Resources folder lies: the pictures, the success sound and the help
// text are files in it. Looked for, in this order: a "Resources" folder beside the
// executable (a build tree or an unpacked bundle), the folder the build wrote
// (QS_RESOURCES_DIR), and the installed share/quorsqlite/Resources beside the bin folder.
#include <QtCore/QString>

class ResourcesFolder {
public:
    // The folder found, or an empty text when none of the places exists.
    static QString Path();
    // The full path of `fileName` in the folder (empty when there is no folder).
    static QString FilePath(const QString &fileName);
    // Makes `path` the folder for the rest of the run (an empty text returns to the search);
    // tests use it to offer a folder with files missing.
    static void setOverride(const QString &path);
};
