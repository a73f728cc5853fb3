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
// Its title as the user reads it in its title bar; empty when there is no such window.
QString otherWindowTitle(MainWindowBase &window);
// Every other main window on the same database, in or out of a transaction.
std::vector<MainWindowBase *> otherWindowsOnTheSameDatabase(MainWindowBase &window);
// The database's schema changed in `window` (a view made or dropped): the pages of every other
// window on it follow, as the window's own do (MainWindowPage::schemaChangedElsewhere).
void schemaChangedIn(MainWindowBase &window);

} // namespace TransactionHolder
