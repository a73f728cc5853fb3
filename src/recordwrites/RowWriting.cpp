/*
 * Sends one row's INSERT or UPDATE and works out what became of it: the row's identity afterwards,
 * a refusal in the user's words, or no row reached. On a local file the write runs inside a
 * WriteRoom, where it can be undone, asked about and run again before it is kept; on a server it
 * runs as a FacadeStep task whose outcome is settled in the completion. Both paths fill a Written,
 * in which a nonzero code means failure, and code 0 without an identity means that no row was
 * reached or the user declined. Counts taken by beforeWrite are compared in afterWrite to find
 * rows deleted or changed besides the written one, so the two belong around the same write.
 */
#include "recordwrites/RowWriting.h"

#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "core/WriteRefusal.h"
#include "core/writeroom/WriteRoom.h"
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/ManualTransaction.h"
#include "facadework/FacadeStep.h"
#include "contentrows/ContentLoadState.h"
#include "recordwrites/RecordWrites.h"
#include "platform/text/SqlText.h"
#include "platform/ui/UI.h"

#include "platform/cubesql/CubeSQLProtocol.h"

#include <QtCore/QStringList>

#include <sqlite3.h>

#include <memory>

namespace RowWriting {

namespace {

// The identity cell of the row with this rowid, or nothing when the table holds no such row.
std::optional<GridCell> rowWithRowid(SuperDatabaseClass &db, const QString &identitySelect, const QString &sqlTable,
                                     const platform::DatabaseValue &rowid)
{
    // The rowid is bound, not spliced into the text; the identity expression and the table name go
    // in as they stand, so they must already be valid SQL.
    const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("SELECT ") + identitySelect +
                                                       QStringLiteral(" FROM ") + sqlTable +
                                                       QStringLiteral(" WHERE rowid = ?"),
                                                   {rowid});
    if (db.errorcode() != 0 || !rs || rs->BOF() || rs->EOF_())
        return std::nullopt;
    const platform::DatabaseField identity = rs->IdxField(1);
    return identityCell(identity);
}

// A virtual table's write, then its row read back by rowid: an INSERT's is the connection's
// last one. An UPDATE keeps its row's rowid unless it assigned a new one (an R*Tree's id
// column is its rowid): then the row is found under one of the values it assigned.
std::optional<GridCell> writeReadingBack(SuperDatabaseClass &db, const QString &identitySelect,
                                         const BoundStatement &statement, const QString &sqlTable,
                                         const std::optional<platform::DatabaseValue> &updatedId)
{
    // The error is checked straight after the write, since the SELECT that reads the row back sets
    // the connection's error state anew.
    db.SQLExecute(statement.sql, statement.values);
    if (db.errorcode() != 0)
        return std::nullopt;
    if (!updatedId)
        return rowWithRowid(db, identitySelect, sqlTable, platform::DatabaseValue::fromInteger(db.LastRowID({})));
    // No error and no changed row means the UPDATE's condition matched nothing, which the caller
    // must be able to tell from a row that was written but not found again.
    if (db.changes() == 0)
        return std::nullopt;
    // The old rowid is tried first because most updates leave it alone. If an R*Tree id goes from
    // 5 to 9, the lookup of 5 finds nothing, and the loop below tries each bound value until 9
    // finds the row.
    if (auto row = rowWithRowid(db, identitySelect, sqlTable, *updatedId))
        return row;
    for (const platform::DatabaseValue &assigned : statement.values)
        if (auto row = rowWithRowid(db, identitySelect, sqlTable, assigned))
            return row;
    // The row was written but none of the values leads to it: an empty cell still counts as a row
    // reached, where nullopt would be reported as nothing written.
    return GridCell{};
}

// The write with the identity its row has after it (RETURNING, or read back on a virtual table).
std::optional<GridCell> writeAndReadIdentity(MainWindowBase &window, BoundStatement statement, const QString &sqlTable,
                                             const std::optional<platform::DatabaseValue> &updatedId)
{
    SuperDatabaseClass &db = *window.mySuperDb;
    const ContentLoadState &load = ContentLoadState::of(window);
    // A virtual table refuses RETURNING, and the SQLite inside SQLCipher 3 has none.
    if (load.contentwriterule.isVirtual || !window.myrealdb || !window.myrealdb->TakesReturning())
        return writeReadingBack(db, load.contentrowidselect, statement, sqlTable, updatedId);
    // The statement is this function's own copy, so the clause never reaches the caller's request,
    // which may be run again without it.
    statement.sql += QStringLiteral(" RETURNING ") + load.contentrowidselect;
    // Run as a select because RETURNING hands back a row. An empty result without an error means
    // the write reached no row, for example an UPDATE whose row is gone or an INSERT skipped by
    // IGNORE.
    const platform::RecordSetRef returned = db.SQLSelect(statement.sql, statement.values);
    if (db.errorcode() != 0 || !returned || returned->BOF() || returned->EOF_())
        return std::nullopt;
    const platform::DatabaseField identity = returned->IdxField(1);
    return identityCell(identity);
}

// Whether the refusal just met (a lock, a trigger's RAISE, a foreign key, a UNIQUE or CHECK
// constraint) leaves what was typed in its row, for the user to mend the cause or the value;
// read before anything else runs on the connection.
bool refusalKeepsTyped(const MainWindowBase &window, const QString &message)
{
    // A server runs SQLite too, and sends its words, not its codes: the same refusals keep the
    // typed row there.
    if (window.AMConnectedtoServer) {
        // Matched as a part of the message and in any letter case, since SQLite adds the table and
        // column names after these words.
        for (const char *kept : {"database is locked", "UNIQUE constraint failed", "CHECK constraint failed",
                                 "FOREIGN KEY constraint failed"})
            if (message.contains(QLatin1String(kept), Qt::CaseInsensitive))
                return true;
        return false;
    }
    if (!window.myrealdb || !window.myrealdb->handle())
        return false;
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY. Locks are therefore matched in every variant, while constraints
    // are compared by the full code, so that a NOT NULL refusal, which is not listed, does not
    // keep the typed row.
    const int code = sqlite3_extended_errcode(window.myrealdb->handle());
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || code == SQLITE_CONSTRAINT_TRIGGER ||
           code == SQLITE_CONSTRAINT_FOREIGNKEY || code == SQLITE_CONSTRAINT_UNIQUE ||
           code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_CHECK;
}

// A foreign-key refusal in the user's words, naming the rows SQLite finds holding the very write
// back; empty where it can not tell them (the door then reads the tables' links).
QString blockingRowsWords(SuperDatabaseClass &db, WriteRoom &room, const QString &table, const QString &message,
                          const std::function<bool()> &writeAgain)
{
    // writeAgain repeats the refused write, so this has to be called while the room is still open.
    const std::vector<KeyBlockingRows> blocking = room.rowsBlockingKeys(writeAgain);
    return blocking.empty() ? QString() : WriteRefusal::explainedWith(message, table, blocking);
}

// The write in the write room: where the door asks about other rows and SQLite changed some, the
// write is taken back, the user asked with SQLite's figures, and on Yes written again.
void writeOnFile(MainWindowBase &window, const WriteRequest &request, const std::function<void(const Written &)> &then)
{
    // Runs to the end before returning: `then` is called exactly once, on the BEGIN failure here
    // or after the loop.
    SuperDatabaseClass &db = *window.mySuperDb;
    Written written;
    if (!ManualTransaction::open(window)) {
        written.beginFailed = true;
        written.code = db.errorcode();
        written.message = db.errormessage();
        then(written);
        return;
    }
    // Taken once, outside the loop, so that the answer about the indexes survives a second pass
    // and the counts date from before the first attempt.
    Before before = beforeWrite(window, request.sqlTable);
    // Each pass opens a new room and writes afresh. A pass is repeated only after the question
    // about indexes or the one about other rows, and each is asked at most once, so there are
    // three passes at the most.
    for (bool asked = false;;) {
        WriteRoom room(db, request.shownTable, &RecordWrites::of(window));
        room.open();
        written.identity = writeAndReadIdentity(window, request.statement, request.sqlTable, request.updatedId);
        // Code and message are copied at once: the calls on the room below may run statements of
        // their own and replace the connection's error.
        written.code = db.errorcode();
        written.message = db.errormessage();
        written.keepsTyped = written.failed() && refusalKeepsTyped(window, written.message);
        room.written();
        if (written.failed()) {
            written.transactionEnded = room.record().transactionEnded;
            // The blocking rows are looked for before room.undo(), because the lambda makes the
            // same write again inside the open room. It runs the plain statement without
            // RETURNING, since only whether SQLite takes it matters.
            if (WriteRefusal::isForeignKeyRefusal(written.message))
                written.foreignKeyWords = blockingRowsWords(db, room, request.shownTable, written.message, [&] {
                    db.SQLExecute(request.statement.sql, request.statement.values);
                    return db.errorcode() == 0;
                });
            room.undo();
            break;
        }
        // Without an identity no row was written, so neither question is asked. On true the write
        // has already been undone, and the next pass makes it again.
        if (written.identity && askAboutStaleIndexes(room, before))
            continue;
        const QString others = room.record().otherRowsWords(1, false);
        // The write is undone before the dialog opens, so it does not stand half done while the
        // user thinks. `asked` lets the second pass through without the same question.
        if (request.askAboutOthers && !asked && written.identity && !others.isEmpty()) {
            room.undo();
            asked = true;
            if (platform::ui().Ask(othersQuestion(others), 1) != platform::MsgBoxAnswer::Ok) {
                // Declining is not a failure: code stays 0, and `declined` is what tells it from a
                // write that found no row.
                written.declined = true;
                written.identity.reset();
                break;
            }
            continue;
        }
        // Still before keep(), so rebuilding the indexes and counting the rows happen inside the
        // room. An UPDATE adds no row and an INSERT adds one, which the REPLACE count relies on.
        if (written.identity)
            afterWrite(window, request.sqlTable, before, request.updatedId ? 0 : 1);
        // Keeping can fail although the statement succeeded. The code is then set by hand so that
        // failed() becomes true, and the identity is dropped because the row is not in the file in
        // that form.
        if (!room.keep()) {
            written.code = SQLITE_CONSTRAINT;
            written.message = room.failure;
            written.identity.reset();
        }
        break;
    }
    then(written);
}

// On the task: BEGIN where due, the statement, what a refusal means, then `after`.
void writeOnServer(SuperDatabaseClass &db, const WriteRequest &request, bool beginDue, Written &written, bool &began,
                   const AfterOnServer &after)
{
    // A failed BEGIN returns early: the statement is not sent and `after` does not run.
    if (beginDue) {
        db.SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
        if (db.errorcode() != 0) {
            written.beginFailed = true;
            written.code = db.errorcode();
            written.message = db.errormessage();
            return;
        }
        // Recorded apart from the write's outcome: the transaction is open even when the statement
        // after it is refused, and the completion has to tell the window so.
        began = true;
    }
    db.SQLExecute(request.statement.sql, request.statement.values);
    written.code = db.errorcode();
    written.message = db.errormessage();
    // The empty cell only marks that the write ran; it is no identity to look a row up by.
    if (!written.failed())
        written.identity = GridCell{};
    else if (WriteRefusal::isForeignKeyRefusal(written.message))
        written.foreignKeyWords = WriteRefusal::explainedFor(db, request.shownTable, written.message, {});
    // A cut reply took the connection with it: nothing more is asked.
    if (written.code != platform::cubesql::clienterror::OutcomeUnknown && after)
        after(db, written);
}

} // namespace

// On a local file `after` is not called and `then` has run by the time this returns. On a server
// the work is handed to the step, so a caller must not count on the outcome once this returns.
void write(MainWindowBase &window, WriteRequest request, AfterOnServer after, std::function<void(const Written &)> then)
{
    if (!window.AMConnectedtoServer) {
        writeOnFile(window, request, then);
        return;
    }
    struct Result {
        Written written;
        bool began = false;
    };
    // Shared by the task and the completion, which both outlive this call; the task fills it and
    // the completion reads it afterwards.
    auto result = std::make_shared<Result>();
    // Worked out here because it needs the window, while the task is given only the database.
    const bool beginDue = ManualTransaction::due(window);
    FacadeStep::run(
        window,
        [result, request = std::move(request), beginDue, after = std::move(after)](SuperDatabaseClass &db) {
            writeOnServer(db, request, beginDue, result->written, result->began, after);
        },
        [result, then = std::move(then)](MainWindowBase &shown, const QString &fault) {
            // Comes before the outcome is looked at, so that an opened transaction is registered
            // even where the write failed.
            if (result->began)
                ManualTransaction::opened(shown);
            // A fault of the step counts as a failed write only when the write has no failure of
            // its own, whose code and message say more. The -1 serves to make failed() true.
            if (!fault.isEmpty() && !result->written.failed()) {
                result->written.code = -1;
                result->written.message = fault;
                result->written.identity.reset();
            }
            // Only a refusal by the database keeps the typed row; after a fault of the step itself
            // keepsTyped stays false.
            result->written.keepsTyped = result->written.failed() && fault.isEmpty() &&
                                         refusalKeepsTyped(shown, result->written.message);
            then(result->written);
        });
}

QString refusalWords(SuperDatabaseClass &db, WriteRoom &room, const QString &table, const QString &message,
                     const QString &lockHolder, const std::function<bool()> &writeAgain)
{
    // The exact rows are tried first; when none can be named, the general explanation below
    // serves, as it does for every other kind of refusal.
    if (WriteRefusal::isForeignKeyRefusal(message))
        if (const QString words = blockingRowsWords(db, room, table, message, writeAgain); !words.isEmpty())
            return words;
    return WriteRefusal::explainedFor(db, table, message, lockHolder);
}

QString othersQuestion(const QString &others)
{
    return QStringLiteral("This change also changes other rows of the file: %1. Change it?").arg(others);
}

GridCell identityCell(const platform::DatabaseField &identity)
{
    // Other types keep their native bytes along with the null flag, so a NULL identity stays
    // distinct from an empty one.
    if (identity.Value().type == platform::ValueType::Integer)
        return GridCell::Integer(identity.Value().integer);
    return GridCell{identity.NativeValue(), identity.IsNull()};
}

QString unwrittenWords(MainWindowBase &window)
{
    // Under ON CONFLICT IGNORE a skipped write raises no error, so from here it looks just like a
    // row that is gone; the table's rule decides which of the two is told.
    if (ContentLoadState::of(window).contentwriterule.ignores)
        return QStringLiteral("The value collides with another row's, and SQLite's rule for this column (ON CONFLICT "
                              "IGNORE) skips such a write, so nothing was written.");
    return QStringLiteral("The record was not found in its table, so nothing was written.");
}

void reportUnwritten(MainWindowBase &window)
{
    platform::ui().MsgBox(unwrittenWords(window));
    // The second message is left out under IGNORE, where the first has already given the whole
    // reason.
    if (!ContentLoadState::of(window).contentwriterule.ignores)
        platform::ui().MsgBox(QStringLiteral("Record failed to be updated."));
}

QString conflictWords(int64_t skipped, int64_t deleted)
{
    // A count of zero or less adds no sentence; with both above zero the two sentences are joined
    // by a space.
    QStringList said;
    if (skipped > 0)
        said << (skipped == 1 ? QStringLiteral("SQLite skipped 1 row: its new value collides with another row's, and "
                                               "the table's ON CONFLICT IGNORE rule skips such a write.")
                              : QStringLiteral("SQLite skipped %1 rows: their new value collides with another row's, "
                                               "and the table's ON CONFLICT IGNORE rule skips such a write.")
                                    .arg(skipped));
    if (deleted > 0)
        said << (deleted == 1 ? QStringLiteral("SQLite deleted 1 other row that held the same value, as the table's "
                                               "ON CONFLICT REPLACE rule does.")
                              : QStringLiteral("SQLite deleted %1 other rows that held the same value, as the table's "
                                               "ON CONFLICT REPLACE rule does.")
                                    .arg(deleted));
    return said.join(u' ');
}

std::optional<int64_t> rowCount(SuperDatabaseClass &db, const QString &sqlTable)
{
    const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("SELECT count(*) FROM ") + sqlTable);
    // nullopt stands for a count that could not be read, so a caller can tell it from an empty
    // table's 0.
    if (db.errorcode() != 0 || !rs || rs->BOF() || rs->EOF_())
        return std::nullopt;
    return rs->IdxField(1).IntegerValue();
}

std::optional<int64_t> totalChanges(SuperDatabaseClass &db)
{
    // Only differences between two readings on the same connection mean anything, as the total
    // runs from when the connection was opened.
    const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("SELECT total_changes()"));
    if (db.errorcode() != 0 || !rs || rs->BOF() || rs->EOF_())
        return std::nullopt;
    return rs->IdxField(1).IntegerValue();
}

void rereadIfOthersChanged(MainWindowBase &window, const std::optional<int64_t> &before)
{
    // The written row itself counts for 1. From 50 to 51 nothing else changed; from 50 to 53 two
    // more rows did, and the grid is read again. A missing reading counts as a change, since a
    // needless reread costs less than stale rows.
    const std::optional<int64_t> after = totalChanges(*window.mySuperDb);
    if (ContentLoadState::of(window).contentwriterule.replaces || !before || !after || *after - *before > 1)
        RecordWrites::of(window).rereadshownrowslater();
}

QStringList askToRebuild(const QStringList &indexes, const QString &table)
{
    if (indexes.isEmpty())
        return {};
    const QString names = indexes.join(QStringLiteral(", "));
    const bool one = indexes.size() == 1;
    // All six values go into one arg() call, which replaces them in a single pass, so an index
    // name that itself holds something like %2 is not filled in again.
    const QString question =
        QStringLiteral("%1 %2 the text of %6, and no trigger of it keeps %3 right: after this change %1 no "
                       "longer %4 its text until %5 rebuilt. Rebuild %1 once the change is written?")
            .arg(names, one ? QStringLiteral("indexes") : QStringLiteral("index"),
                 one ? QStringLiteral("it") : QStringLiteral("them"),
                 one ? QStringLiteral("matches") : QStringLiteral("match"),
                 one ? QStringLiteral("it is") : QStringLiteral("they are"),
                 table.isEmpty() ? QStringLiteral("this table") : table);
    // The answer covers the whole list: Yes returns every index, anything else none.
    return platform::ui().Ask(question, 4) == platform::MsgBoxAnswer::Yes ? indexes : QStringList();
}

QStringList askToRebuild(MainWindowBase &window)
{
    if (window.AMConnectedtoServer)
        return {};
    return askToRebuild(ContentLoadState::of(window).contentwriterule.unkeptIndexes);
}

bool askAboutStaleIndexes(WriteRoom &room, Before &before, const QString &table)
{
    // One question per write. After a No the second pass finds the same indexes stale, and this
    // check lets the write be kept with them as they are.
    if (before.indexesAsked)
        return false;
    QStringList stale = room.indexesLeftStale();
    // Indexes already due for a rebuild after the write are no reason to ask; names are compared
    // without regard to case, as SQLite does for ASCII letters.
    stale.removeIf([&](const QString &index) { return before.rebuild.contains(index, Qt::CaseInsensitive); });
    if (stale.isEmpty())
        return false;
    // Undone first, then asked. The caller has to write again whatever the answer, because by then
    // nothing of the change is left in the file.
    room.undo();
    before.indexesAsked = true;
    before.rebuild += askToRebuild(stale, table);
    return true;
}

QString rebuildLeftStale(SuperDatabaseClass &db, WriteRoom &room, const QStringList &asked)
{
    QStringList stale = room.indexesLeftStale();
    stale.removeIf([&](const QString &index) { return asked.contains(index, Qt::CaseInsensitive); });
    if (stale.isEmpty())
        return QString();
    // A failed rebuild is returned in place of the notice, so a caller gets one text to show
    // either way and cannot tell the two apart by emptiness.
    if (const QString failure = rebuildIndexes(db, stale); !failure.isEmpty())
        return failure;
    const QString names = stale.join(QStringLiteral(", "));
    return stale.size() == 1 ? QStringLiteral("%1 no longer matched its text after this change, which no trigger "
                                              "keeps it right through, so it was rebuilt with the change.")
                                   .arg(names)
                             : QStringLiteral("%1 no longer matched their text after this change, which no trigger "
                                              "keeps them right through, so they were rebuilt with the change.")
                                   .arg(names);
}

QString rebuildIndexes(SuperDatabaseClass &db, const QStringList &indexes)
{
    QStringList failures;
    for (const QString &index : indexes) {
        // A failure does not stop the loop: the remaining indexes are still rebuilt, and the
        // failures are told together.
        db.SQLExecute(ContentWriteRule::rebuildStatement(index));
        if (db.errorcode() != 0)
            failures << QStringLiteral("%1 could not be rebuilt: %2").arg(index, db.errormessage());
    }
    return failures.join(u' ');
}

void tellRebuildFailure(const QString &failure)
{
    if (!failure.isEmpty())
        platform::ui().MsgBox(failure);
}

Before beforeWrite(MainWindowBase &window, const QString &sqlTable)
{
    SuperDatabaseClass &db = *window.mySuperDb;
    Before before;
    // Both counts stay empty for a server, and afterWrite returns early there as well, so they are
    // not mistaken for a reading that failed.
    if (window.AMConnectedtoServer)
        return before;
    // REPLACE deletes the rows in its way without counting them: the table's rows tell.
    if (ContentLoadState::of(window).contentwriterule.replaces)
        before.rows = rowCount(db, sqlTable);
    before.changes = totalChanges(db);
    // The indexes a write leaves unsound are asked about once SQLite has written it, in its room.
    return before;
}

void afterWrite(MainWindowBase &window, const QString &sqlTable, const Before &before, int64_t added)
{
    if (window.AMConnectedtoServer)
        return;
    tellRebuildFailure(rebuildIndexes(*window.mySuperDb, before.rebuild));
    if (before.rows) {
        const std::optional<int64_t> rowsAfter = rowCount(*window.mySuperDb, sqlTable);
        // With 10 rows before and an INSERT adding 1, 11 are expected; if 9 are counted, REPLACE
        // deleted 2 others. An UPDATE passes 0 for `added`, so any drop is told.
        if (rowsAfter && *before.rows + added > *rowsAfter)
            platform::ui().MsgBox(conflictWords(0, *before.rows + added - *rowsAfter));
    }
    rereadIfOthersChanged(window, before.changes);
}

std::optional<GridCell> writeReturningIdentity(MainWindowBase &window, BoundStatement statement,
                                               const QString &sqlTable,
                                               const std::optional<platform::DatabaseValue> &updatedId)
{
    // The plain way without a WriteRoom: nothing is undone or asked here, and before.rebuild stays
    // empty, so afterWrite rebuilds no index.
    SuperDatabaseClass &db = *window.mySuperDb;
    if (window.AMConnectedtoServer) {
        db.SQLExecute(statement.sql, statement.values);
        // Returned whether or not the server took the statement, so the caller must look at the
        // connection's error before trusting it.
        return GridCell{};
    }
    const Before before = beforeWrite(window, sqlTable);
    std::optional<GridCell> identity = writeAndReadIdentity(window, statement, sqlTable, updatedId);
    if (identity)
        afterWrite(window, sqlTable, before, updatedId ? 0 : 1);
    return identity;
}

} // namespace RowWriting
