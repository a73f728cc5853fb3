#pragma once
// Helpers for tests that work on real SQLite files: run a script against a file, read one
// value or a whole column back through a second connection, and open a shown main window on a
// file through the window's own opening path.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TABLEBROWSER;

namespace SqlFixture {

// Runs `sql` (any number of statements) against the file, creating it when missing; a failing
// script fails the calling test.
void run(const QString &path, const QString &sql);
// The first column of the first row of `sql`, or "<none>" when there is no row and "<null>" for NULL.
QString value(const QString &path, const QString &sql);
// The first column of every row of `sql`, NULL as "<null>".
QStringList column(const QString &path, const QString &sql);

// A shown main window that has opened `path` as a user's opening would (table list, lists and
// the Window menu filled). Null (with a test failure) when the opening failed.
std::unique_ptr<TABLEBROWSER> openWindowOn(const QString &path);

// Shows `table` on the window's content page as a user would (choose it, then Show All) and
// waits for its rows. False (with a test failure) when the load did not end.
bool showTable(TABLEBROWSER &window, const QString &table);

} // namespace SqlFixture
