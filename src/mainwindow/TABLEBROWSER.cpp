#include "mainwindow/TABLEBROWSER.h"

#include "core/SuperDatabaseClass.h"
#include "core/SQLiteDatabaseClass.h"
#include "platform/cubesql/CubeSQLServer.h"

TABLEBROWSER::TABLEBROWSER() = default;

TABLEBROWSER::~TABLEBROWSER() = default;

void TABLEBROWSER::setINTRANSACTION(bool value)
{
    mINTRANSACTION = value;
    if (!mySuperDb || mySuperDb->AUTOCOMMIT())
        return;
    if (value)
        SetToolbarToIntransaction();
    else
        SetToolbarToBeginTransaction();
}
