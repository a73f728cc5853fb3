/*
 * Stores the window's transaction flag before raising its change event, so handlers read the new
 * value.
 */
#include "core/DatabaseWindow.h"

#include "core/SQLiteDatabaseClass.h"
#include "platform/cubesql/CubeSQLServer.h"

DatabaseWindow::DatabaseWindow() = default;

DatabaseWindow::~DatabaseWindow() = default;

void DatabaseWindow::setINTRANSACTION(bool value)
{
    mINTRANSACTION = value;
    INTRANSACTIONChanged();
}
