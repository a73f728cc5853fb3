#pragma once
// SQLCipher, the SQLite build that reads and writes encrypted files, loaded at run time.
// It is opened with RTLD_LOCAL | RTLD_DEEPBIND so that its sqlite3_* symbols neither replace
// nor are replaced by the system SQLite's (a build with AddressSanitizer gives it a link-map
// namespace of its own instead): each library only ever sees its own handles.
// The library is loaded once, on first use, and stays loaded for the life of the process.
#include <QtCore/QString>

namespace platform {

struct SqliteApi;

class SQLCipher {
public:
    // The library's entry points; null when it cannot be loaded (see loadError).
    static const SqliteApi *api();
    // Another entry point of the loaded library (its VFS registry, say); null when not loaded.
    static void *symbol(const char *name);
    // Why loading failed; empty after a successful load.
    static QString loadError();
};

} // namespace platform
