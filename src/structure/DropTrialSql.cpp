#include "structure/DropTrialSql.h"

#include "core/SuperDatabaseClass.h"
#include "platform/sqlite/SQLiteDatabase.h"

DropTrialSql DropTrialSql::onWindowFile(SuperDatabaseClass &db)
{
    DropTrialSql sql;
    sql.select_ = [&db](const QString &query) { return db.SQLSelect(query); };
    sql.run_ = [&db](const QString &statement) {
        db.SQLExecuteSetting(statement);
        return db.errorcode() == 0;
    };
    sql.message_ = [&db] { return db.errormessage(); };
    return sql;
}

// Every statement goes through SQLSelect, which refuses a text holding a second statement: the
// copy runs texts read from the file, and a crafted one must not reach beyond the copy.
DropTrialSql DropTrialSql::on(platform::SQLiteDatabase &db)
{
    DropTrialSql sql;
    sql.select_ = [&db](const QString &query) { return db.SQLSelect(query); };
    sql.run_ = [&db](const QString &statement) {
        db.SQLSelect(statement);
        return db.ErrorCode() == 0;
    };
    sql.message_ = [&db] { return db.ErrorMessage(); };
    return sql;
}
