#pragma once
// The one way a change opens the window's manual transaction: with autocommit off and no
// transaction open, BEGIN runs through the window's facade, the window is marked (which shows
// the toolbar's in-transaction state) and BEGIN shows pushed with ROLLBACK and COMMIT enabled,
// as the toolbar's own Begin does.
class MainWindowBase;

namespace ManualTransaction {

// True when the transaction is open or none was due (autocommit on, or one already open);
// false, with the failure in the facade's errorcode() and errormessage(), when BEGIN failed.
bool open(MainWindowBase &window);

// The two halves of open() for a BEGIN sent elsewhere (on a server, on the window's read task):
// whether a BEGIN is due, and the window marked once it has succeeded.
bool due(MainWindowBase &window);
void opened(MainWindowBase &window);

} // namespace ManualTransaction
