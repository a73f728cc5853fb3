#pragma once
// A file or folder named by its absolute path, which need not exist yet. A default-constructed
// item names nothing (the runtime's Nil file): IsValid() is false and every query answers
// "missing". Items are values: copying one copies the path, not an open file.
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>

namespace platform {

class FolderItem {
public:
    FolderItem() = default;
    // A relative path is taken against the current folder; "." and ".." parts are resolved.
    explicit FolderItem(const QString &path);

    bool IsValid() const { return !path_.isEmpty(); }

    QString Name() const;
    // The name shown to the user.
    QString DisplayName() const;
    // The absolute POSIX path.
    QString NativePath() const { return path_; }
    QString AbsolutePath() const { return path_; }
    // The path as a shell command line takes it: characters special to the shell escaped
    // with a backslash.
    QString ShellPath() const;

    // The containing folder; invalid for the root and for an invalid item.
    FolderItem Parent() const;
    // The entry `name` inside this folder. A name that is empty, ".", ".." or holds a '/'
    // would name something outside the folder and gives an invalid item.
    FolderItem Child(const QString &name) const;

    bool Exists() const;
    bool Directory() const;
    bool IsReadable() const;
    bool IsWriteable() const;
    // Size in bytes; 0 for a folder or a missing file.
    int64_t Length() const;
    // Invalid QDateTime when the item is missing.
    QDateTime ModificationDate() const;

    // Removes a file or an empty folder; false when nothing was removed.
    bool Delete() const;
    // Creates this folder (its parent must exist); true also when it already exists as a folder.
    bool CreateAsFolder() const;
    // Creates this folder and every missing folder above it, each readable by its owner only
    // (0700); folders already there keep their permissions. True when it is a folder afterwards.
    bool CreateAsFolderPath() const;

    bool operator==(const FolderItem &other) const { return path_ == other.path_; }

private:
    QString path_;
};

// Backslash-escapes the characters a POSIX shell treats specially.
QString shellEscaped(const QString &path);

} // namespace platform
