#pragma once
// A temporary folder per test, removed at its end, with helpers to make SQLite files in it.
#include <QtCore/QTemporaryDir>

class TempDir {
public:
    QString path(const QString &name) const { return dir_.filePath(name); }
    QString root() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};
