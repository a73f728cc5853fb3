#pragma once
// The statements of an SQL dump text (as the sqlite3 program's ".dump" writes it, or any script
// of statements), cut by the shared statement splitter: a statement ends where SQLite's own
// sqlite3_complete says it is complete; quotes, comments and trigger bodies are SQLite's rules,
// and line ends (LF, CR LF or CR) play no part. Each statement is kept as written, so it runs
// unchanged.
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace SqlDumpText {

// The statements in file order, each without the blanks around it. Text holding only blanks
// and comments is no statement; text after the last complete statement is kept as a last one
// (it fails as incomplete input when it runs, unless it is a statement without its semicolon).
QStringList statements(const QString &text);

// What a dump's transaction statement means to an import that runs inside its own transaction.
enum class Transaction { None, Begin, Commit, Rollback };
// BEGIN [DEFERRED|IMMEDIATE|EXCLUSIVE] [TRANSACTION], COMMIT / END [TRANSACTION], ROLLBACK.
Transaction transactionStatement(const QString &statement);

// A savepoint statement of a dump: SAVEPOINT name opens one, RELEASE [SAVEPOINT] name ends the
// newest one of that name and every one opened after it. `name` is the bare name (quotes
// undone), for comparison as SQLite compares it (sameSavepoint).
struct Savepoint {
    enum class Kind { None, Open, Release };
    Kind kind = Kind::None;
    QString name;
};
Savepoint savepointStatement(const QString &statement);
// Whether two savepoint names name one savepoint: SQLite ignores ASCII case only.
bool sameSavepoint(const QString &a, const QString &b);

} // namespace SqlDumpText
