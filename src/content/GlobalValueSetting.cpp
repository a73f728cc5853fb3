// Setting one value in one column of many content rows: over every row the last search
// selects with one UPDATE, or over the selected grid rows with as few UPDATEs as their
// identity allows (for row ids on a local file one, or one for each long run of them and one
// for the others) inside one savepoint, so that either every selected row is written or none
// is. The writing runs on a task, the sheet's progress bar showing how far it has got and the
// window answering; once the writing has ended the rows to show are made on other threads (the
// selected rows alone, for a selection), take the old rows' places in the grid and the sheet
// closes.
//
// The table and the grid receive the same text: the value, or the value joined to the old
// text by a blank (a carriage return and line feed when asked), an old NULL joining as the
// empty text.
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/TransactionHolder.h"
#include "recordwrites/RecordWrites.h"
#include "contentrows/ContentLoadState.h"

#include "content/ContentPage.h"
#include "core/WriteRefusal.h"
#include "contentrows/ContentQuery.h"
#include "sqltext/RecordEditSql.h"
#include "sqltext/RowMatch.h"
#include "content/setglobalvaluewindow.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/CellCodec.h"
#include "grid/GridCellArray.h"
#include "grid/ParallelShares.h"
#include "grid/listboxcanvasClass.h"
#include "platform/memory/FreeMemory.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressBar.h"
#include "platform/text/SqlText.h"
#include "platform/ui/UI.h"
#include "core/writeroom/WriteRoom.h"
#include "schema/FacadeWorkCompletionTimer.h"
#include "schema/FacadeWorkThreadRB.h"
#include "recordwrites/RowWriting.h"
#include "schema/StructuralTasks.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include <QtCore/QSet>

namespace {

const QString kSavepoint = QStringLiteral("setglobalvalue");

int64_t gridColumnOf(const listboxcanvasClass &grid, const QString &column)
{
    int64_t found = 0;
    for (int64_t c = 0; c < grid.columncount; ++c)
        if (grid.heading[c].compare(column, Qt::CaseInsensitive) == 0)
            found = c;
    return found;
}

struct Target {
    QString sqlTable;
    QString sqlColumn;
    int64_t gridColumn = 0;
    QString identity; // the expression that tells the rows apart
};

// Grid cells rewritten per tick of the completion, so that painting and input go on between.
constexpr int64_t kCellsPerSlice = 20000;

// The sheet's progress bar, while the sheet is open.
platform::ProgressBar *sheetProgress(const QPointer<setglobalvaluewindow> &sheet)
{
    return sheet && !sheet->IsClosed() ? &sheet->ProgressBar1() : nullptr;
}

void closeSheet(const QPointer<setglobalvaluewindow> &sheet)
{
    if (sheet && !sheet->IsClosed())
        sheet->finishwriting();
}

// A setting as its threads get it and hand it back. Nothing on the UI thread grows with the
// rows: the threads read the grid's rows from a copy that shares them.
struct Setting {
    std::shared_ptr<const GridCellArray> shown; // the grid's rows at the start
    uint64_t version = 0;                       // of the grid's rows at the start
    int64_t identityColumn = 0;
    CellCodec codec;
    Target target;
    QString table;      // as the table chooser names it, for the tables a refusal names
    QString lockHolder; // the window of this program whose transaction held the file at the start
    QString refusal;    // filled by the thread: the database's words when it refused the change
    QString method;
    QString value;
    bool insertcr = false;
    BoundStatement expression; // the column's new value, from its old one
    bool allRows = false;
    std::vector<int64_t> rows; // the selected grid positions, each once
    bool oneArray = true;      // a local file: row ids go as one JSON array
    bool readBack = false;     // a virtual table, which refuses RETURNING: written rows are read back
    // The table's write rule: where SQLite may write other values than were sent (triggers,
    // generated columns) or skip or delete rows (conflict clauses), the shown rows are read
    // again from the file instead of being rewritten here; `countsRows` where rows are counted.
    ContentWriteRule rule;
    bool reread = false;
    bool countsRows = false;
    QString where; // the all-rows statement's condition (the last search)
    // Filled by the thread where the rule counts rows: the rows SQLite skipped (IGNORE) and
    // those it deleted (REPLACE).
    int64_t skipped = 0;
    int64_t deleted = 0;
    // The full-text indexes over the table's text that the user asked to have rebuilt once the
    // change is written (no trigger keeps them), and what failed of that, told at the end.
    QStringList rebuild;
    QString rebuildFailure;
    // The indexes SQLite left unsound that were rebuilt with the change all the same, told.
    QString rebuiltWords;
    // Who the file's change notice comes from (the window's record writes), and what SQLite
    // changed besides the shown rows (a cascade, a trigger), told at the end.
    const void *sender = nullptr;
    QString othersWords;
    bool transactionEnded = false; // SQLite ended the window's open transaction with its refusal
    WriteRecord *record = nullptr; // the write room's, while the change is written
    WriteRoom *room = nullptr;     // the same room, for the rows that block a refused change
    // Filled by the thread (the selected rows): the stored rows they name, how many rows were
    // written, and, when the database wrote fewer than were named, the identity texts of those
    // it wrote (empty when every named row was written).
    std::vector<platform::DatabaseValue> identities;
    size_t writtenCount = 0;
    QSet<QString> written;
    // Filled by the thread: the grid's rows with the column rewritten (all rows), or the
    // selected rows alone rewritten, one for each of `rows`.
    std::optional<GridCellArray> updated;
    std::optional<std::vector<GridRow>> updatedRows;
};

bool hasIdentity(const GridCellArray &rows, int64_t row, int64_t identityColumn)
{
    return !rows.IsNull(row, identityColumn) && !rows.Bytes(row, identityColumn).isEmpty();
}

QString identityText(const Setting &job, const GridCellArray &rows, int64_t row)
{
    return job.codec.text(rows.Row(row), job.identityColumn);
}

// The cell a row's old one (the cell `column` of `row`) becomes.
GridCell newCell(const Setting &job, const GridRow &row, int64_t column)
{
    if (job.method.compare(QStringLiteral("replace"), Qt::CaseInsensitive) == 0)
        return job.codec.cellOf(job.value);
    const QString old = row.IsNull(column) ? QString() : job.codec.text(row, column);
    return job.codec.cellOf(RecordEditSql::globalValueCellText(job.method, old, job.value, job.insertcr));
}

// The cell each written row's old one becomes, for GridCellArray's rewrites; `written`, when
// not empty, the identity texts of the only rows written.
GridCellArray::CellRewrite cellRewrite(const Setting &job, const QSet<QString> &written)
{
    const bool replacing = job.method.compare(QStringLiteral("replace"), Qt::CaseInsensitive) == 0;
    return [&job, &written, replacing, replaced = job.codec.cellOf(job.value)](int64_t row, QByteArrayView,
                                                                               bool) -> std::optional<GridCell> {
        const GridCellArray &shown = *job.shown;
        if (!hasIdentity(shown, row, job.identityColumn) ||
            (!written.isEmpty() && !written.contains(identityText(job, shown, row))))
            return std::nullopt;
        return replacing ? replaced : newCell(job, shown.Row(row), job.target.gridColumn);
    };
}

// The grid's rows with the column rewritten in every row with an identity (all rows).
GridCellArray rewrittenRows(const Setting &job)
{
    return job.shown->Rewritten(job.target.gridColumn, cellRewrite(job, {}));
}

// The selected rows alone, one for each of `job.rows`, the column rewritten in each one with an
// identity, or only in those `written` names; a row left as it is comes back empty.
std::vector<GridRow> rewrittenSelectedRows(const Setting &job, const QSet<QString> &written)
{
    return job.shown->RewrittenRows(job.target.gridColumn, job.rows, cellRewrite(job, written));
}

// The stored row a selected grid row names, read from the copy of the grid's rows: a row id
// held as a number is taken as it is (`rowid`: the identity is the row id); any other identity
// is read from its text.
std::optional<platform::DatabaseValue> identityOf(const Setting &job, int64_t row, bool rowid)
{
    const GridRow &cells = job.shown->Row(row);
    if (rowid && cells.TypeOf(job.identityColumn) == GridRow::Type::Integer)
        return platform::DatabaseValue::fromInteger(cells.Integer(job.identityColumn));
    const QString text = cells.IsNull(job.identityColumn) ? CellCodec::nullMarker()
                                                          : identityText(job, *job.shown, row);
    return RecordEditSql::identityValue(job.target.identity, text);
}

// The selected rows' identities, in the rows' order; rows without one are left out, as they
// cannot be found. Reading them misses the cache on nearly every row of a large grid: a large
// selection is read in shares on several threads, each writing its identities in its own part
// of the one list, whose gaps (rows without one) are closed afterwards.
std::vector<platform::DatabaseValue> identifiedRows(const Setting &job)
{
    const bool rowid = RowMatch::isRowidAlias(job.target.identity);
    const size_t shares = ParallelShares::sharesFor(job.rows.size(), 32768);
    std::vector<platform::DatabaseValue> ids(job.rows.size());
    std::vector<size_t> starts(shares, 0), found(shares, 0);
    std::vector<std::exception_ptr> failures(shares);
    ParallelShares::forShares(job.rows.size(), shares, [&](size_t first, size_t last, size_t share) {
        try {
            size_t next = first;
            for (size_t i = first; i < last; ++i)
                if (std::optional<platform::DatabaseValue> id = identityOf(job, job.rows[i], rowid))
                    ids[next++] = std::move(*id);
            starts[share] = first;
            found[share] = next - first;
        } catch (...) {
            failures[share] = std::current_exception();
        }
    });
    for (const std::exception_ptr &failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    size_t end = 0;
    for (size_t share = 0; share < shares; ++share) {
        const auto from = ids.begin() + qsizetype(starts[share]);
        if (end != starts[share])
            std::move(from, from + qsizetype(found[share]), ids.begin() + qsizetype(end));
        end += found[share];
    }
    ids.resize(end);
    return ids;
}

// How a batch learns which of its rows were written.
enum class Tally {
    Counted,  // a local table: the number of rows SQLite changed, every named row when it says all
    Returned, // the identities the UPDATE returns (some named rows were not written)
    ReadBack, // a virtual table, which refuses RETURNING: the named rows it still holds
    Named,    // a server, which cannot say: every named row counts
};

Tally firstTally(const Setting &job)
{
    if (!job.oneArray)
        return Tally::Named;
    return job.readBack ? Tally::ReadBack : Tally::Counted;
}

// One statement of the selected rows: the UPDATE of the rows `where` names, with the rows it
// wrote noted as `tally` says (a row that is gone has nothing written). The failure's message,
// if any.
std::optional<QString> writeWhere(SuperDatabaseClass &db, Setting &job, const BoundStatement &where, Tally tally)
{
    const Target &target = job.target;
    std::vector<platform::DatabaseValue> values = job.expression.values;
    values.insert(values.end(), where.values.begin(), where.values.end());
    const QString update = QStringLiteral("UPDATE ") + target.sqlTable + QStringLiteral(" SET ") + target.sqlColumn +
                           QStringLiteral(" = ") + job.expression.sql + where.sql;
    if (tally == Tally::Counted || tally == Tally::Named) {
        const SuperDatabaseClass::Outcome written = db.SQLRun(update, values);
        if (written.failed())
            return written.message;
        if (tally == Tally::Counted)
            job.writtenCount += size_t(written.changes);
        return std::nullopt;
    }
    const QString identity = RowMatch::identityCellExpression(target.identity);
    platform::RecordSetRef rs;
    SuperDatabaseClass::Outcome outcome;
    if (tally == Tally::ReadBack) {
        outcome = db.SQLRun(update, values);
        if (outcome.failed())
            return outcome.message;
        rs = db.SQLSelect(QStringLiteral("SELECT ") + identity + QStringLiteral(" FROM ") + target.sqlTable + where.sql,
                          where.values, outcome);
    } else {
        rs = db.SQLSelect(update + QStringLiteral(" RETURNING ") + identity, values, outcome);
    }
    if (outcome.failed() || !rs)
        return outcome.message;
    for (; !rs->EOF_(); rs->MoveNext())
        job.written.insert(rs->IdxField(1).StringValue());
    job.writtenCount = size_t(job.written.size());
    return std::nullopt;
}

// The UPDATEs of a batch of the identities: one, or one for each long run of row ids and one
// for the others. The failure's message, if any.
std::optional<QString> writeBatch(SuperDatabaseClass &db, Setting &job, const std::vector<platform::DatabaseValue> &ids,
                                  Tally tally)
{
    for (const BoundStatement &where : RowMatch::wheresAmong(job.target.identity, ids, job.oneArray))
        if (std::optional<QString> failure = writeWhere(db, job, where, tally))
            return failure;
    if (tally == Tally::Named)
        job.writtenCount += ids.size();
    return std::nullopt;
}

// Every batch of the identities, as few statements as the identity allows. The failure's
// message, if any.
std::optional<QString> writeBatches(SuperDatabaseClass &db, Setting &job, Tally tally, std::atomic<int64_t> &done)
{
    const std::vector<platform::DatabaseValue> &ids = job.identities;
    const size_t perStatement = RowMatch::rowsPerStatement(job.target.identity, job.oneArray);
    for (size_t first = 0; first < ids.size(); first += perStatement) {
        const size_t count = std::min(ids.size() - first, perStatement);
        if (first == 0 && count == ids.size()) {
            if (std::optional<QString> failure = writeBatch(db, job, ids, tally))
                return failure;
        } else {
            const std::vector<platform::DatabaseValue> batch(ids.begin() + qsizetype(first),
                                                             ids.begin() + qsizetype(first + count));
            if (std::optional<QString> failure = writeBatch(db, job, batch, tally))
                return failure;
        }
        done.fetch_add(int64_t(count), std::memory_order_relaxed);
    }
    return std::nullopt;
}

// The written rows' identities as the completion reads them: none kept when every named row
// was written; the empty text alone (which names no row) when none was.
void settleWritten(Setting &job)
{
    if (job.writtenCount >= job.identities.size())
        job.written.clear();
    else if (job.written.isEmpty())
        job.written.insert(QString());
}

// A refused change in the user's words: a foreign key's names the rows SQLite finds holding the
// very change back, made again by `writeAgain` in the write room.
QString refusalOf(SuperDatabaseClass &db, const Setting &job, const QString &message,
                  const std::function<bool()> &writeAgain)
{
    if (!job.room)
        return WriteRefusal::explainedFor(db, job.table, message, job.lockHolder);
    return RowWriting::refusalWords(db, *job.room, job.table, message, job.lockHolder, writeAgain);
}

// Writes the selected rows inside one savepoint; one refused statement undoes the others. On a
// local table the rows SQLite changed are counted; should it have changed fewer than were
// named (some were gone, a trigger skipped some), the change is taken back and made again
// returning the rows it writes. The failure as the user is told it, or nothing.
std::optional<QString> writeSelectedRows(SuperDatabaseClass &db, Setting &job, std::atomic<int64_t> &done)
{
    const SuperDatabaseClass::Outcome opened = db.SQLRun(QStringLiteral("SAVEPOINT ") + kSavepoint);
    if (opened.failed())
        return QStringLiteral("You have an sql error: ") + opened.message;
    const Tally tally = firstTally(job);
    std::optional<QString> failure = writeBatches(db, job, tally, done);
    if (!failure && tally == Tally::Counted && job.writtenCount < job.identities.size()) {
        const SuperDatabaseClass::Outcome undone = db.SQLRun(QStringLiteral("ROLLBACK TO ") + kSavepoint);
        if (undone.failed())
            failure = undone.message;
        job.writtenCount = 0;
        done.store(0, std::memory_order_relaxed);
        if (job.record)
            job.record->clear(); // what was taken back is not what SQLite changed
        if (!failure)
            failure = writeBatches(db, job, Tally::Returned, done);
    }
    if (failure) {
        db.SQLRun(QStringLiteral("ROLLBACK TO ") + kSavepoint);
        db.SQLRun(QStringLiteral("RELEASE ") + kSavepoint);
        job.written.clear();
        job.writtenCount = 0;
        job.refusal = *failure;
        return QStringLiteral("You have an sql error: ") + refusalOf(db, job, *failure, [&] {
                   std::atomic<int64_t> again{0};
                   const bool wrote = !writeBatches(db, job, Tally::Counted, again);
                   job.written.clear();
                   job.writtenCount = 0;
                   return wrote;
               });
    }
    const SuperDatabaseClass::Outcome released = db.SQLRun(QStringLiteral("RELEASE ") + kSavepoint);
    if (released.failed()) {
        job.written.clear();
        job.writtenCount = 0;
        return QStringLiteral("You have an sql error: ") + released.message;
    }
    settleWritten(job);
    return std::nullopt;
}

// The pages a change of many rows makes dirty stay in memory up to this much for its run,
// instead of going to the file half-way: such a spill writes them twice and syncs the journal
// once more. A larger table spills once or twice, which costs little; the cache is what the
// process grows by while the change is written, and the user sees it, so it stays well under
// the 50 MB a change may add to the table shown. The connection's own size comes back afterwards.
class ChangeCache {
public:
    ChangeCache(SuperDatabaseClass &db, bool localFile) : db_(db)
    {
        if (!localFile)
            return;
        const platform::RecordSetRef size = db.SQLSelect(QStringLiteral("PRAGMA main.cache_size"));
        if (!size || size->EOF_())
            return;
        restore_ = size->IdxField(1).IntegerValue();
        db.SQLRun(QStringLiteral("PRAGMA main.cache_size = %1").arg(-kKibibytes));
    }
    ~ChangeCache()
    {
        if (restore_)
            db_.SQLRun(QStringLiteral("PRAGMA main.cache_size = %1").arg(*restore_));
    }
    ChangeCache(const ChangeCache &) = delete;
    ChangeCache &operator=(const ChangeCache &) = delete;

private:
    static constexpr int64_t kKibibytes = 32768;
    SuperDatabaseClass &db_;
    std::optional<int64_t> restore_;
};

// The rows of the table (with `where`, those of the last search); nothing when they can not be
// counted.
std::optional<int64_t> countRows(SuperDatabaseClass &db, const QString &sqlTable, const QString &where = {})
{
    const platform::RecordSetRef rs =
        db.SQLSelect(QStringLiteral("SELECT count(*) FROM ") + sqlTable + QLatin1Char(' ') + where);
    if (db.errorcode() != 0 || !rs || rs->BOF() || rs->EOF_())
        return std::nullopt;
    return rs->IdxField(1).IntegerValue();
}

// The rows to show, made from the copy of the grid's rows: every row with the column
// rewritten, or the selected rows alone (only those the database wrote, when it reports fewer).
// Without rows made here (a grid narrower than the column, no memory), the completion rewrites
// the cells; a table whose writes may differ from what was sent has its rows read from the file
// instead.
void makeRowsToShow(Setting &job)
{
    if (job.reread)
        return;
    try {
        if (job.allRows)
            job.updated.emplace(rewrittenRows(job));
        else
            job.updatedRows.emplace(rewrittenSelectedRows(job, job.written));
    } catch (const std::exception &) {
        job.updated.reset();
        job.updatedRows.reset();
    }
}

// Writes the change and counts what SQLite skipped (ON CONFLICT IGNORE) or deleted (REPLACE).
QString writeAndCount(SuperDatabaseClass &db, Setting &job, const BoundStatement &update, std::atomic<int64_t> &done)
{
    QString failure;
    const std::optional<int64_t> rowsBefore = job.countsRows ? countRows(db, job.target.sqlTable)
                                                             : std::optional<int64_t>();
    if (job.allRows) {
        const std::optional<int64_t> matched = job.countsRows ? countRows(db, job.target.sqlTable, job.where)
                                                              : std::optional<int64_t>();
        const SuperDatabaseClass::Outcome written = db.SQLRun(update.sql, update.values);
        failure = written.failure();
        job.refusal = failure;
        if (!failure.isEmpty())
            failure = QStringLiteral("You have an sql error: ") +
                      refusalOf(db, job, failure, [&] { return !db.SQLRun(update.sql, update.values).failed(); });
        job.writtenCount = size_t(std::max<int64_t>(written.changes, 0));
        if (failure.isEmpty() && matched && job.rule.ignores)
            job.skipped = std::max<int64_t>(*matched - written.changes, 0);
    } else {
        failure = writeSelectedRows(db, job, done).value_or(QString());
        if (failure.isEmpty() && job.rule.ignores)
            job.skipped = int64_t(job.identities.size()) - int64_t(job.writtenCount);
    }
    if (failure.isEmpty() && rowsBefore && job.rule.replaces)
        if (const std::optional<int64_t> rowsAfter = countRows(db, job.target.sqlTable))
            job.deleted = std::max<int64_t>(*rowsBefore - *rowsAfter, 0);
    return failure;
}

// Whether SQLite stored the value as another text than the grid would show (a number in a
// numeric column: "1e3" kept as 1000, a too large integer kept as a REAL), read from the first
// row it wrote: then the shown rows are read again.
bool storedAsOtherText(SuperDatabaseClass &db, const Setting &job, const WriteRecord &record)
{
    if (record.shownRowids().empty() || job.target.identity.compare(QLatin1String("rowid"), Qt::CaseInsensitive) != 0)
        return false;
    const platform::RecordSetRef rs =
        db.SQLSelect(QStringLiteral("SELECT typeof(%1), CAST(%1 AS TEXT) FROM %2 WHERE "
                                    "rowid = ?")
                         .arg(job.target.sqlColumn, job.target.sqlTable),
                     {platform::DatabaseValue::fromInteger(record.shownRowids().front())});
    if (db.errorcode() != 0 || !rs || rs->BOF() || rs->EOF_())
        return false;
    const QString type = rs->IdxField(1).StringValue();
    if (type != QLatin1String("integer") && type != QLatin1String("real"))
        return false;
    return job.method.compare(QStringLiteral("replace"), Qt::CaseInsensitive) != 0 ||
           rs->IdxField(2).StringValue() != job.value;
}

// The write in the write room: one refused statement takes back every row; what SQLite
// changed besides the shown rows is kept to be told, and every window on the file hears of it.
QString writeInRoom(SuperDatabaseClass &db, Setting &job, const BoundStatement &update, std::atomic<int64_t> &done)
{
    WriteRoom room(db, job.table, job.sender);
    room.open();
    job.record = &room.record();
    job.room = &room;
    const QString failure = writeAndCount(db, job, update, done);
    job.record = nullptr;
    job.room = nullptr;
    room.written();
    job.transactionEnded = room.record().transactionEnded;
    if (!failure.isEmpty()) {
        room.undo();
        return failure;
    }
    job.othersWords = room.record().otherRowsWords(int64_t(job.writtenCount), false);
    if (!job.reread && storedAsOtherText(db, job, room.record()))
        job.reread = true;
    job.rebuiltWords = RowWriting::rebuildLeftStale(db, room, job.rule.unkeptIndexes);
    if (!room.keep())
        return QStringLiteral("You have an sql error: ") + room.failure;
    return QString();
}

// The selected rows to show, made on a thread of their own while the change is written, as
// they are when every named row is written. Only for a selection of a small share of the grid:
// its rows and the change's dirty pages are then never much held at once.
std::future<std::optional<std::vector<GridRow>>> rowsMadeMeanwhile(const Setting &job)
{
    constexpr size_t kShareOfGrid = 4;
    if (job.allRows || job.reread || job.rows.size() * kShareOfGrid > size_t(job.shown->RowCount()))
        return {};
    return std::async(std::launch::async, [&job]() -> std::optional<std::vector<GridRow>> {
        try {
            return rewrittenSelectedRows(job, {});
        } catch (const std::exception &) {
            return std::nullopt;
        }
    });
}

// The change on its task: the statements, then the rows to show. The rows are made once the
// change is written and its page cache is back to the connection's own size, its pages given
// back: the change's dirty pages and a second packing of the grid's rows are never held at
// once; a small selection's rows are made meanwhile, and kept only when the change wrote every
// row they name. The copy of the grid's rows is let go here, off the UI thread. The failure, or
// empty.
QString writeOnTask(SuperDatabaseClass &db, Setting &job, const BoundStatement &update, std::atomic<int64_t> &done)
{
    QString failure;
    // The identities first: the rows made meanwhile read the same rows on threads of their own,
    // which would slow the identities down while the change waits for them.
    if (!job.allRows)
        job.identities = identifiedRows(job);
    std::future<std::optional<std::vector<GridRow>>> meanwhile = rowsMadeMeanwhile(job);
    {
        const ChangeCache cache(db, job.oneArray);
        failure = writeInRoom(db, job, update, done);
    }
    if (failure.isEmpty())
        job.rebuildFailure = RowWriting::rebuildIndexes(db, job.rebuild);
    std::optional<std::vector<GridRow>> made = meanwhile.valid() ? meanwhile.get() : std::nullopt;
    if (failure.isEmpty()) {
        if (job.oneArray)
            platform::ReturnFreeMemory();
        if (made && job.written.isEmpty()) {
            job.updatedRows = std::move(made);
        } else {
            made.reset();
            makeRowsToShow(job);
        }
    }
    job.shown.reset();
    return failure;
}

} // namespace

bool ContentPage::setglobalvalue(const QString &column, const QString &value, bool allrows, const QString &method,
                                 bool insertcr)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    auto *chooser = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu1")));
    const QString table = chooser ? chooser->Text() : QString();
    if (grid.columncount <= 0 || grid.listcount() == 0 || table.isEmpty() ||
        table.compare(QStringLiteral("Table Name"), Qt::CaseInsensitive) == 0 ||
        ContentLoadState::of(window).contentreadonly())
        return false;
    const Target target{ContentQuery::tableName(table), platform::quoteIdentifier(column), gridColumnOf(grid, column),
                        ContentLoadState::of(window).contentrowidentity};
    if (const QString refusal = grid.columnreadonlyreason(target.gridColumn); !refusal.isEmpty()) {
        platform::ui().MsgBox(refusal);
        return false;
    }
    return allrows
               ? setglobalvalueallrows(target.sqlTable, target.sqlColumn, target.gridColumn, method, value, insertcr)
               : setglobalvalueselectedrows(target.sqlTable, target.sqlColumn, target.gridColumn, method, value,
                                            insertcr);
}

namespace {

// The setting's start: the copy of the grid's rows and what the threads need of the grid.
std::shared_ptr<Setting> newSetting(MainWindowBase &window, const Target &target, const QString &method,
                                    const QString &value, bool insertcr)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    auto job = std::make_shared<Setting>();
    job->target = target;
    if (auto *chooser = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu1"))))
        job->table = chooser->Text();
    job->lockHolder = TransactionHolder::otherWindowTitle(window);
    job->method = method;
    job->value = value;
    job->insertcr = insertcr;
    job->expression = RecordEditSql::globalValueExpression(method, target.sqlColumn, value, insertcr);
    job->shown = std::make_shared<const GridCellArray>(grid.cells);
    job->version = grid.cells.Version();
    job->identityColumn = grid.columncount;
    job->codec = grid.codec();
    job->oneArray = !window.AMConnectedtoServer;
    // A virtual table refuses RETURNING, and the SQLite inside SQLCipher 3 has none.
    job->readBack = ContentLoadState::of(window).contentwriterule.isVirtual ||
                    (!window.AMConnectedtoServer && window.myrealdb && !window.myrealdb->TakesReturning());
    job->rule = ContentLoadState::of(window).contentwriterule;
    job->reread = job->rule.mayDiffer();
    job->countsRows = job->oneArray && (job->rule.ignores || job->rule.replaces);
    job->where = grid.lastwhere;
    job->sender = &RecordWrites::of(window);
    return job;
}

// The identity texts of every written row, for a grid whose rows are found again by them:
// the selected rows' all, when every one they named was written.
void rememberEveryWritten(Setting &job)
{
    if (job.allRows || !job.written.isEmpty())
        return;
    for (const platform::DatabaseValue &id : job.identities)
        job.written.insert(id.StringValue());
}

// Whether the grid's row at `row` was written: it names a stored row, and (selected rows) the
// database wrote that row.
bool rowWasWritten(const Setting &job, const listboxcanvasClass &grid, int64_t row)
{
    if (!hasIdentity(grid.cells, row, job.identityColumn))
        return false;
    return job.allRows || job.written.contains(identityText(job, grid.cells, row));
}

// The completion's slices for a grid whose rows changed while the table was written (a sort):
// its written rows' cells are rewritten where they are now, a slice per tick. -1: nothing to do.
bool rewriteCellsInSlices(MainWindowBase &window, const Setting &job, uint64_t load, int64_t &next)
{
    if (next < 0)
        return false;
    listboxcanvasClass &cells = window.Contentlistbox();
    const bool current = ContentLoadState::of(window).contentloadgeneration == load;
    const int64_t end = current ? std::min(cells.listcount(), next + kCellsPerSlice) : 0;
    const int64_t column = job.target.gridColumn;
    for (int64_t r = next; r < end; ++r)
        if (rowWasWritten(job, cells, r))
            cells.cells.Set(r, column, newCell(job, cells.cells.Row(r), column));
    next = end;
    return current && end < cells.listcount();
}

// A refused setting changed no row, and the user hears so in one box: what SQLite refused and
// that nothing was changed (a cause in the user's words says the latter already). A lock's box
// has a button that brings forward the window holding it.
void tellRefusedSetting(MainWindowBase &window, const Setting &job, const QString &failure)
{
    if (WriteRefusal::isLockRefusal(job.refusal)) {
        RecordWrites::of(window).tellrefusal(job.refusal, failure + QStringLiteral(" 0 records were updated."));
        return;
    }
    if (job.transactionEnded) {
        // A rule of the file's (ON CONFLICT ROLLBACK, a trigger's RAISE(ROLLBACK)) undid more
        // than this change: the grid shows the file again.
        platform::ui().MsgBox(failure + QStringLiteral(" SQLite ended the open transaction with this refusal, as a "
                                                       "rule of the file says, and undid every change made in it "
                                                       "since it began."));
        window.syncTransactionFlag();
        RecordWrites::of(window).rereadshownrowslater();
        return;
    }
    if (failure.contains(QLatin1String("Nothing was changed.")) ||
        failure.contains(QLatin1String("transaction was rolled back"))) {
        platform::ui().MsgBox(failure);
        return;
    }
    const bool ended = failure.endsWith(u'.') || failure.endsWith(u'!') || failure.endsWith(u'?');
    platform::ui().MsgBox(failure + (ended ? QString() : QStringLiteral(".")) +
                          QStringLiteral(" Nothing was changed."));
}

// Runs the setting on a task; `update` is the all-rows statement (unused for selected rows).
// `finished` runs once the grid shows the new cells, with the number of rows written;
// `failed` instead when the table refused the change, once the user has heard why.
bool startSetting(MainWindowBase &window, const std::shared_ptr<Setting> &job, const BoundStatement &update,
                  const QPointer<setglobalvaluewindow> &sheet, const std::function<void(size_t written)> &finished,
                  const std::function<void()> &failed)
{
    // The last word before the change is written: the indexes it leaves unsound.
    job->rebuild = RowWriting::askToRebuild(window);
    auto timer = std::make_shared<FacadeWorkCompletionTimer>();
    timer->progress = [sheet](MainWindowBase &, int64_t done) {
        if (platform::ProgressBar *progress = sheetProgress(sheet)) {
            progress->setValue(int(done));
            progress->repaint();
        }
    };
    const uint64_t load = ContentLoadState::of(window).contentloadgeneration;
    // The fallback's next row (-1: no cells to rewrite), and whether the change failed.
    struct Completion {
        int64_t next = -1;
        bool failed = false;
    };
    auto state = std::make_shared<Completion>();
    timer->done = [job, load, state, failed](MainWindowBase &window, const QString &failure) {
        listboxcanvasClass &grid = window.Contentlistbox();
        if (!failure.isEmpty()) {
            state->failed = true;
            tellRefusedSetting(window, *job, failure);
            failed();
        } else if (ContentLoadState::of(window).contentloadgeneration != load) {
            return; // a grid loaded again shows the table as it is now
        } else if (job->reread) {
            RecordWrites::of(window).rereadshownrowslater(); // what the file holds, off this thread
        } else if (job->updated && grid.cells.Version() == job->version) {
            grid.replacerows(std::move(*job->updated));
        } else if (job->updatedRows && grid.cells.Version() == job->version) {
            grid.cells.PutRows(job->rows, std::move(*job->updatedRows)); // the old rows are left in their place
        } else {
            rememberEveryWritten(*job);
            state->next = 0;
        }
    };
    timer->nextSlice = [job, load, state, finished](MainWindowBase &window) {
        if (state->failed)
            return false;
        if (rewriteCellsInSlices(window, *job, load, state->next))
            return true;
        if (job->updated)
            job->updated->Clear(); // rows not taken go on a thread of their own
        window.Contentlistbox().Refresh();
        finished(job->writtenCount);
        // What SQLite skipped or deleted besides what was asked, once the count of it is told.
        if (const QString said = RowWriting::conflictWords(job->skipped, job->deleted); !said.isEmpty())
            platform::ui().MsgBox(said);
        if (!job->othersWords.isEmpty())
            platform::ui().MsgBox(QStringLiteral("SQLite changed other rows with it: %1.").arg(job->othersWords));
        if (!job->rebuiltWords.isEmpty())
            platform::ui().MsgBox(job->rebuiltWords);
        RowWriting::tellRebuildFailure(job->rebuildFailure);
        // Letting go of the identities of many rows takes the allocator long enough to stall
        // the window (the grid's old rows are being freed meanwhile): a thread of its own does it.
        std::thread([written = std::exchange(job->written, {}), rows = std::exchange(job->rows, {}),
                     identities = std::exchange(job->identities, {}),
                     replaced = std::exchange(job->updatedRows, std::nullopt)] {
        }).detach();
        return false;
    };
    return StructuralTasks::of(window).startdatabasework(
        [job, update](SuperDatabaseClass &db, FacadeWorkThreadRB &task) {
            return writeOnTask(db, *job, update, task.stepsDone);
        },
        timer);
}

} // namespace

bool ContentPage::setglobalvalueallrows(const QString &sqlTable, const QString &sqlColumn, int64_t gridColumn,
                                        const QString &method, const QString &value, bool insertcr)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (grid.lastwhere.compare(QStringLiteral("danger"), Qt::CaseInsensitive) == 0)
        return false;
    const Target target{sqlTable, sqlColumn, gridColumn, ContentLoadState::of(window).contentrowidentity};
    auto job = newSetting(window, target, method, value, insertcr);
    job->allRows = true;
    if (job->expression.isEmpty() || !RecordWrites::of(window).begincontentwrite())
        return false;
    const BoundStatement update{QStringLiteral("UPDATE ") + sqlTable + QStringLiteral(" SET ") + sqlColumn +
                                    QStringLiteral(" = ") + job->expression.sql + QLatin1Char(' ') + grid.lastwhere,
                                job->expression.values};
    const QPointer<setglobalvaluewindow> sheet = globalvaluesheet;
    if (platform::ProgressBar *progress = sheetProgress(sheet)) {
        progress->setMaximum(0); // one statement: the bar only says that it runs
        progress->repaint();
    }
    // A refused statement changed no row: the user hears what failed, as over selected rows.
    return startSetting(
        window, job, update, sheet, [sheet](size_t) { closeSheet(sheet); }, [sheet] { closeSheet(sheet); });
}

bool ContentPage::setglobalvalueselectedrows(const QString &sqlTable, const QString &sqlColumn, int64_t gridColumn,
                                             const QString &method, const QString &value, bool insertcr)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    const Target target{sqlTable, sqlColumn, gridColumn, ContentLoadState::of(window).contentrowidentity};
    auto job = newSetting(window, target, method, value, insertcr);
    if (job->expression.isEmpty())
        return false;
    std::vector<char> taken(size_t(grid.listcount()), 0);
    for (int64_t i = 1; i <= grid.selectedrows.Ubound(); ++i) {
        const int64_t row = grid.selectedrows[i];
        if (row >= 0 && row < grid.listcount() && !std::exchange(taken[size_t(row)], 1))
            job->rows.push_back(row);
    }
    // The open set-global-value sheet shows how far the selected rows have got; row ids go in
    // one statement, so the bar then only says that it runs.
    const QPointer<setglobalvaluewindow> sheet = globalvaluesheet;
    if (platform::ProgressBar *progress = sheetProgress(sheet)) {
        const bool oneStatement = RowMatch::rowsPerStatement(target.identity, job->oneArray) >= job->rows.size();
        progress->setMaximum(oneStatement ? 0 : int(grid.selectedrows.Ubound()));
        progress->repaint();
    }
    if (!RecordWrites::of(window).begincontentwrite())
        return false;
    return startSetting(
        window, job, {}, sheet,
        [sheet](size_t written) {
            platform::ui().MsgBox(QString::number(written) + QStringLiteral(" records were updated."));
            closeSheet(sheet);
        },
        [sheet] { closeSheet(sheet); });
}
