/*
 * Runs BEGIN on the window's facade, then mirrors the open transaction in the window's flag and
 * toolbar buttons; a failed BEGIN stops before the mirroring.
 */
#include "mainwindow/ManualTransaction.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/Toolbar1.h"

namespace ManualTransaction {

bool due(MainWindowBase &window) { return !window.mySuperDb->AUTOCOMMIT() && !window.INTRANSACTION(); }

bool open(MainWindowBase &window)
{
    SuperDatabaseClass &db = *window.mySuperDb;
    if (!due(window))
        return true;
    db.SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
    // The flag and buttons are still untouched here, so due() stays true and the next change tries
    // BEGIN again.
    if (db.errorcode() != 0)
        return false;
    opened(window);
    return true;
}

void opened(MainWindowBase &window)
{
    window.setINTRANSACTION(true);
    Toolbar1 &bar = window.Toolbar11();
    if (bar.BeginButton)
        bar.BeginButton->setPushed(true);
    if (bar.RollBackButton)
        bar.RollBackButton->setEnabled(true);
    if (bar.CommitButton)
        bar.CommitButton->setEnabled(true);
}

} // namespace ManualTransaction
