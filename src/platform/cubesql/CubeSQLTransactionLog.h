#pragma once
// The transaction open on one connection, as the statements that succeeded on it tell: when it
// was begun (BEGIN, or a SAVEPOINT outside one, whoever typed it) and the statements sent in it
// since. A connection that is lost loses the transaction with it, and the user is told what
// went: the time it was begun and its statements, as far as they fit in a message. Reads are not
// kept: they changed nothing.
//
//   none --BEGIN / SAVEPOINT ok--> open --COMMIT / END / ROLLBACK ok, or the connection lost--> none
//   open (begun by a SAVEPOINT) --RELEASE of that savepoint--> none
//   open --any other statement ok--> open (kept)
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace platform::cubesql {

class CubeSQLTransactionLog {
public:
    // What a statement that the server accepted does to the transaction. Only the statements
    // that open one do (the program's manual-commit mode sends its BEGIN before it writes).
    void accepted(const QString &statement, const QDateTime &now = QDateTime::currentDateTime());
    bool isOpen() const { return begun_.isValid(); }
    void clear();

    // What the user reads of the transaction when the connection went with it; empty when none
    // was open. `duringCommit`: the connection went while a COMMIT waited for its reply.
    QString lostText(bool duringCommit) const;

    // True for COMMIT or END [TRANSACTION] (the statements that commit the transaction).
    static bool commits(const QString &statement);
    // True for the statements that begin or end a transaction, or a savepoint in one (BEGIN,
    // SAVEPOINT, RELEASE, COMMIT, END, ROLLBACK; not ROLLBACK TO): typed on the SQL page, they
    // go to the server as they are, with no BEGIN of the program's own in front.
    static bool controlsTransaction(const QString &statement);

private:
    QDateTime begun_;
    QStringList sent_;
    QStringList savepoints_;   // open, outermost first
    bool bySavepoint_ = false; // begun by a SAVEPOINT: its RELEASE ends it
};

} // namespace platform::cubesql
