#pragma once
// Where a field drop's trial sends its statements: the window's own connection (the file itself,
// in a savepoint that is rolled back) or a connection of the trial's own (an empty copy of the
// file's schema, which is thrown away). The trial reads and writes the same way on either; each
// statement is one statement, and `message` gives SQLite's words after the last one.
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QString>

#include <functional>

class SuperDatabaseClass;
namespace platform {
class SQLiteDatabase;
} // namespace platform

class DropTrialSql {
public:
    // Settings and savepoints go to the window's file as connection settings: no BEGIN is sent
    // for them and the window is not marked as in a transaction.
    static DropTrialSql onWindowFile(SuperDatabaseClass &db);
    static DropTrialSql on(platform::SQLiteDatabase &db);

    platform::RecordSetRef select(const QString &query) const { return select_(query); }
    bool run(const QString &statement) const { return run_(statement); }
    QString message() const { return message_(); }

private:
    std::function<platform::RecordSetRef(const QString &)> select_;
    std::function<bool(const QString &)> run_;
    std::function<QString()> message_;
};
