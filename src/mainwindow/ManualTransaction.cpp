#include "mainwindow/ManualTransaction.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/Toolbar1.h"

namespace ManualTransaction {

bool open(MainWindowBase &window)
{
    SuperDatabaseClass &db = *window.mySuperDb;
    if (db.AUTOCOMMIT() || window.INTRANSACTION())
        return true;
    db.SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
    if (db.errorcode() != 0)
        return false;
    window.setINTRANSACTION(true);
    Toolbar1 &bar = window.Toolbar11();
    if (bar.BeginButton)
        bar.BeginButton->setPushed(true);
    if (bar.RollBackButton)
        bar.RollBackButton->setEnabled(true);
    if (bar.CommitButton)
        bar.CommitButton->setEnabled(true);
    return true;
}

} // namespace ManualTransaction
