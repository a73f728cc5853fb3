#pragma once
// What the file system says about a database file when SQLite fails on it with words that
// name no cause ("unable to open database file", "attempt to write a readonly database"):
// the path given is missing or a folder, the file open now was removed or replaced by another
// program, or the folder that must hold its journal is not writable. Read from the file system
// at the moment of the failure, on the thread that failed.
//
//   FileCause(path) at open -> Explain(code) after each failure: "" when no cause is known.
#include <QtCore/QString>

#include <sys/types.h>

namespace platform {

class FileCause {
public:
    FileCause() = default;
    // Notes which file `path` is now (its device and inode), to tell a replacement later.
    explicit FileCause(const QString &path);

    // The cause of a failure with SQLite's primary result `code`, in the user's words, naming
    // the path; empty when the file system shows nothing wrong.
    QString Explain(int code) const;
    // As Explain, for a file that failed to open (nothing of it was noted yet).
    static QString ExplainOpening(const QString &path, int code);

private:
    QString path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool noted_ = false;
};

} // namespace platform
