#pragma once
// What a connection tells about the statements it runs, for a record kept outside the file of
// what is not committed yet (the window's recovery record). The connection calls it on the thread
// that runs the statement, before a statement that may change the file is stepped and after it,
// and whenever a transaction opens or ends, whatever statement opened or ended it (BEGIN,
// SAVEPOINT, COMMIT, ROLLBACK, RELEASE, a conflict clause that rolled back).
//
//   no transaction --began--> transaction --sending/sent ...--> --ended--> no transaction
//   no transaction --sending (a bare write)--> running --sent--> no transaction
//
// Which databases are watched is the program's choice: it installs a maker once, and each
// database gets its own watch from it at its first opening, kept until the database is destroyed.
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class DatabaseValue;
class SQLiteDatabase;

class StatementWatch {
public:
    virtual ~StatementWatch() = default;
    // `sql` (one statement, `values` bound to its parameters from 1) is about to run and may
    // change the file; `inTransaction`: a transaction is open around it.
    virtual void sending(const QString &sql, const std::vector<DatabaseValue> &values, bool inTransaction) = 0;
    // The statement announced by sending has ended with SQLite's result `code` (SQLITE_DONE when
    // it ran to its end); `inTransaction`: a transaction is open now.
    virtual void sent(int code, bool inTransaction) = 0;
    // A statement that changes nothing itself left a transaction open (BEGIN, SAVEPOINT).
    virtual void began() = 0;
    // The transaction that was open has ended: `committed` by a COMMIT, else rolled back.
    virtual void ended(bool committed) = 0;

    // Makes the watch of a database (null: that one is not watched); an empty maker watches none.
    using Maker = std::function<std::shared_ptr<StatementWatch>(const SQLiteDatabase &)>;
    static void setMaker(Maker maker);
    // The watch of `database`, made now when it has none yet; null when it is not watched.
    static StatementWatch *of(const SQLiteDatabase &database);
    // The database is gone: so is its watch.
    static void forget(const SQLiteDatabase &database);
};

} // namespace platform
