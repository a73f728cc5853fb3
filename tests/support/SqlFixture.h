#pragma once
// Helpers for tests that work on real SQLite files: run a script against a file, read one
// value or a whole column back through a second connection, and open a shown main window on a
// file through the window's own opening path.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class MainWindowBase;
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

// Loads `table` into the content grid as choosing it does, leaving the table chooser as the
// caller set it: its columns, then its rows on the content task (the caller waits for the load).
void loadTable(MainWindowBase &window, const QString &table);
// The same, with the rows read at once on the UI thread, limited by the row-limit box's fields.
void loadTableLimited(MainWindowBase &window, const QString &table);

} // namespace SqlFixture
