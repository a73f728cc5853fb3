#pragma once
// A local database of a main window: the platform's SQLite database with the window's
// autocommit flag. True: each statement runs by itself; False: the facade opens an explicit
// transaction before the first statement.
#include "platform/sqlite/SQLiteDatabase.h"

class SQLiteDatabaseClass : public platform::SQLiteDatabase {
public:
    bool AutoCommit = false;
};
