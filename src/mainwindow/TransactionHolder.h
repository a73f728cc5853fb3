#pragma once
// Which other main window of this program holds a transaction open on the database a window
// works on: the same file (by its canonical path, however it was opened), or the same database
// of the same server. A write refused by a lock names that window, since committing or rolling
// back there frees the table; with no such window the lock is another program's.
//
// Asked after a refusal, on the UI thread: it reads the windows' own fields only and never
// waits for a connection.
#include <QtCore/QString>

#include <vector>

class MainWindowBase;

namespace TransactionHolder {

// The first such window in the order the windows were made; null when there is none.
MainWindowBase *otherWindowInTransaction(MainWindowBase &window);
// It named so that the user can find it among windows of the same title: its title in quotes,
// then its place among the windows on that database in the Window menu's order and what it is
// on: `"QuorSQLite" (the 3rd window on sales@host, user ann)`, `"/a/shop.db" (the 1st window on
// /a/shop.db)`. Empty when there is no such window.
QString otherWindowTitle(MainWindowBase &window);
// A holder may reach the file through ATTACH from a window on another file: `"/b/b.db" (the 1st
// window on /b/b.db, which has this file attached)`. After a statement of the SQL page, the
// files its connection has attached are read (on the interface thread, the connection free).
void noteAttachedFiles(MainWindowBase &window);
// The holder brought to the front for the user, as its Window menu entry does: its transaction
// is ended there.
void bringToFront(MainWindowBase &holder);
// The lock box of a refused write whose lock `holder` holds: `text` with a button that brings
// the holder to the front; without a holder, the message alone.
void tellLockHeldBy(MainWindowBase *holder, const QString &text);
// Every other main window on the same database, in or out of a transaction.
std::vector<MainWindowBase *> otherWindowsOnTheSameDatabase(MainWindowBase &window);
// The database's schema changed in `window` (a view made or dropped): the pages of every other
// window on it follow, as the window's own do (MainWindowPage::schemaChangedElsewhere).
void schemaChangedIn(MainWindowBase &window);
// "1st", "2nd", "3rd", "4th", ... "11th", "12th", "13th", ... "21st".
QString ordinal(int n);

} // namespace TransactionHolder
