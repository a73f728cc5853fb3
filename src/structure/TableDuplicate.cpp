#include "structure/TableDuplicate.h"

#include "core/FileChangeNotice.h"
#include "core/SuperDatabaseClass.h"
#include "core/writeroom/WriteRoom.h"
#include "platform/text/SqlText.h"
#include "schema/FacadeWorkThreadRB.h"
#include "platform/text/StoredText.h"
#include "structure/TableActionSql.h"

#include <QtCore/QStringList>

namespace {

// Runs one statement; on failure keeps the database's message in `failure` and answers false.
bool execute(SuperDatabaseClass &db, const QString &statement, QString &failure)
{
    db.SQLExecute(statement);
    failure = FacadeWorkThreadRB::failureOf(db);
    return failure.isEmpty();
}

// A savepoint around the copy where the write room runs none (a server); undone unless released.
class ActionSavepoint {
public:
    ActionSavepoint(SuperDatabaseClass &db, QString &failure)
        : db_(db), name_(platform::quoteIdentifier(QStringLiteral("quor_duplicate_table"))), failure_(failure)
    {
        opened_ = execute(db_, QStringLiteral("SAVEPOINT ") + name_, failure_);
    }
    ~ActionSavepoint()
    {
        if (!opened_)
            return;
        db_.SQLExecute(QStringLiteral("ROLLBACK TO ") + name_);
        db_.SQLExecute(QStringLiteral("RELEASE ") + name_);
    }
    ActionSavepoint(const ActionSavepoint &) = delete;
    ActionSavepoint &operator=(const ActionSavepoint &) = delete;
    bool opened() const { return opened_; }
    bool release()
    {
        opened_ = false;
        return execute(db_, QStringLiteral("RELEASE ") + name_, failure_);
    }

private:
    SuperDatabaseClass &db_;
    QString name_;
    QString &failure_;
    bool opened_ = false;
};

// Where the copy goes and what it reads: on a local file the file's own tables, named with their
// database ("main"), so that a temporary table of the connection's that has the same name (made
// on the SQL page) neither takes the copy's rows nor gives its own; a server's names stay bare.
struct CopyNames {
    QString schema; // "main", or empty
    QString oldName;
    QString newName;

    QString qualified(const QString &name) const
    {
        return schema.isEmpty() ? platform::quoteIdentifier(name)
                                : platform::quoteIdentifier(schema) + u'.' + platform::quoteIdentifier(name);
    }
};

// A copy with content goes on from the source's AUTOINCREMENT counter, not from its highest id:
// the ids the source gave out before stay given out.
bool copySequence(SuperDatabaseClass &db, const CopyNames &names, QString &failure)
{
    const QString &oldName = names.oldName;
    const QString &newName = names.newName;
    const QString sequence = names.qualified(QStringLiteral("sqlite_sequence"));
    platform::RecordSetRef counted = db.SQLSelect(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_sequence'"));
    if (!counted || counted->EOF_() || counted->IdxField(1).IntegerValue() == 0)
        return true;
    return execute(db,
                   QStringLiteral("DELETE FROM ") + sequence + QStringLiteral(" WHERE name = ") +
                       platform::quoteLiteral(newName) + QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + sequence +
                       QStringLiteral(" WHERE name = ") + platform::quoteLiteral(oldName) + u')',
                   failure) &&
           execute(db,
                   QStringLiteral("INSERT INTO ") + sequence + QStringLiteral(" (name, seq) SELECT ") +
                       platform::quoteLiteral(newName) + QStringLiteral(", seq FROM ") + sequence +
                       QStringLiteral(" WHERE name = ") + platform::quoteLiteral(oldName),
                   failure);
}

bool copyIndexes(SuperDatabaseClass &db, const CopyNames &names, QString &failure)
{
    platform::RecordSetRef indexes =
        db.SQLSelect(QStringLiteral("Select name,sql from sqlite_master where type = 'index' and tbl_name = ") +
                     platform::quoteLiteral(names.oldName));
    QStringList statements;
    if (indexes)
        for (indexes->MoveFirst(); !indexes->EOF_(); indexes->MoveNext())
            statements << TableActionSql::copiedCreateIndex(platform::storedText(indexes->IdxField(2).NativeValue()),
                                                            names.oldName, names.newName, names.schema);
    for (const QString &statement : statements)
        if (!statement.isEmpty() && !execute(db, statement, failure))
            return false;
    return true;
}

// The new table with its rows and indexes, inside the caller's savepoint.
bool copyTable(SuperDatabaseClass &db, const QString &create, const CopyNames &names, bool withRows, QString &failure)
{
    if (!execute(db, create, failure))
        return false;
    if (withRows && !execute(db,
                             QStringLiteral("INSERT INTO ") + names.qualified(names.newName) +
                                 QStringLiteral(" SELECT * FROM ") + names.qualified(names.oldName),
                             failure))
        return false;
    if (withRows && !copySequence(db, names, failure))
        return false;
    return copyIndexes(db, names, failure);
}

QString told(const QString &failure)
{
    return failure.isEmpty() ? QString() : QStringLiteral("You have an sql error: ") + failure;
}

} // namespace

TableDuplicate::Outcome TableDuplicate::run(SuperDatabaseClass &db, const QString &create, const QString &oldName,
                                            const QString &newName, bool withRows, const void *window,
                                            const void *rowsSender)
{
    Outcome outcome;
    WriteRoom room(db, newName, rowsSender);
    if (!room.open() || !room.recording()) {
        ActionSavepoint savepoint(db, outcome.failure);
        if (savepoint.opened() && copyTable(db, create, {QString(), oldName, newName}, withRows, outcome.failure))
            savepoint.release();
        outcome.failure = told(outcome.failure);
        return outcome;
    }
    const bool copied = copyTable(db, create, {QStringLiteral("main"), oldName, newName}, withRows, outcome.failure);
    room.written();
    if (!copied) {
        room.undo();
        outcome.failure = told(outcome.failure);
        return outcome;
    }
    // The copy inserts the rows anew, and SQLite keeps the new table's AUTOINCREMENT counter in
    // its own table: anything else it changed (a trigger's writes) is told.
    for (const auto &[table, counts] : room.record().tables())
        if (table.toLower().startsWith("sqlite_"))
            room.record().markShadow(table);
    outcome.othersWords = room.record().otherRowsWords(0, false);
    // The schema's notice first, so that the other windows list the new table before they read
    // the rows of the tables SQLite changed with it.
    FileChangeNotice::schemaChanged(FileChangeNotice::fileKey(db.Databasefile().NativePath()), window);
    if (!room.keep()) {
        outcome.failure = told(room.failure);
        outcome.othersWords.clear();
    }
    return outcome;
}
