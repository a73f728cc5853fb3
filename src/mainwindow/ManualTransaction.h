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

// The two halves of open for a change whose BEGIN runs on a task: whether BEGIN is due (autocommit
// off and no transaction open), and the window marked once BEGIN has succeeded.
bool due(MainWindowBase &window);
void opened(MainWindowBase &window);

} // namespace ManualTransaction
