// Setting one value in one column of many content rows: over every row the last search
// selects with one UPDATE, or over the selected grid rows with one UPDATE per batch of thousands
// of rows inside one savepoint, so that either every selected row is written or none is. The writing runs on a
// task, the sheet's progress bar showing how far it has got and the window answering; once it
// has ended the grid's cells are rewritten (in slices, for a large grid) and the sheet closes.
//
// The table and the grid receive the same text: the value, or the value joined to the old
// text by a blank (a carriage return and line feed when asked), an old NULL joining as the
// empty text.
#include "mainwindow/MainWindowBase.h"
#include "tasks/RecordWrites.h"
#include "tasks/ContentLoadState.h"

#include "content/ContentPage.h"
#include "core/WriteRefusal.h"
#include "tasks/ContentQuery.h"
#include "sqltext/RecordEditSql.h"
#include "sqltext/RowMatch.h"
#include "content/setglobalvaluewindow.h"
#include "core/SuperDatabaseClass.h"
#include "grid/CellCodec.h"
#include "grid/GridCellArray.h"
#include "grid/listboxcanvasClass.h"
#include "platform/PopupMenu.h"
#include "platform/ProgressBar.h"
#include "platform/SqlText.h"
#include "platform/UI.h"
#include "tasks/FacadeWorkCompletionTimer.h"
#include "tasks/FacadeWorkThreadRB.h"
#include "tasks/StructuralTasks.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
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

// The sheet's progress bar, when the sheet is open.
platform::ProgressBar *sheetProgress()
{
    setglobalvaluewindow *dialog = setglobalvaluewindow::Current();
    return dialog ? &dialog->ProgressBar1() : nullptr;
}

void closeSheet()
{
    if (setglobalvaluewindow *dialog = setglobalvaluewindow::Current())
        dialog->finishwriting();
}

// A setting as its threads get it and hand it back. Nothing on the UI thread grows with the
// rows: the threads read the grid's rows from a copy that shares them.
struct Setting {
    std::shared_ptr<const GridCellArray> shown; // the grid's rows at the start
    uint64_t version = 0;                       // of the grid's rows at the start
    int64_t identityColumn = 0;
    CellCodec codec;
    Target target;
    QString table; // as the table chooser names it, for the tables a refusal names
    QString method;
    QString value;
    bool insertcr = false;
    BoundStatement expression; // the column's new value, from its old one
    bool allRows = false;
    std::vector<int64_t> rows; // the selected grid positions, each once
    size_t identified = 0;     // how many of them name a stored row
    bool oneArray = true;      // a local file: row ids go as one JSON array
    bool readBack = false;     // a virtual table, which refuses RETURNING: written rows are read back
    // Filled by the thread: the identity texts of the rows written (the selected rows only),
    // and the grid's rows with the column rewritten.
    QSet<QString> written;
    std::optional<GridCellArray> updated;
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

// The grid's rows with the column rewritten in every row that is written: each one with an
// identity (all rows), or each selected one the database reported written (`written` empty:
// every selected one).
GridCellArray rewrittenRows(const Setting &job, const QSet<QString> &written)
{
    const GridCellArray &shown = *job.shown;
    std::vector<char> chosen(size_t(shown.RowCount()), job.allRows ? 1 : 0);
    for (int64_t row : job.rows)
        chosen[size_t(row)] = 1;
    const GridCell replaced = job.codec.cellOf(job.value);
    const bool replacing = job.method.compare(QStringLiteral("replace"), Qt::CaseInsensitive) == 0;
    return shown.Rewritten(job.target.gridColumn, [&](int64_t row, QByteArrayView, bool) -> std::optional<GridCell> {
        if (!chosen[size_t(row)] || !hasIdentity(shown, row, job.identityColumn) ||
            (!written.isEmpty() && !written.contains(identityText(job, shown, row))))
            return std::nullopt;
        return replacing ? replaced : newCell(job, shown.Row(row), job.target.gridColumn);
    });
}

// The selected rows' identities, read from the copy of the grid's rows; rows without one are
// left out, as they cannot be found.
std::vector<platform::DatabaseValue> identifiedRows(const Setting &job)
{
    std::vector<platform::DatabaseValue> found;
    for (int64_t row : job.rows) {
        const QString text = job.shown->IsNull(row, job.identityColumn) ? CellCodec::nullMarker()
                                                                        : identityText(job, *job.shown, row);
        if (const auto id = RecordEditSql::identityValue(job.target.identity, text))
            found.push_back(*id);
    }
    return found;
}

// One statement of the selected rows: the UPDATE over their identities, answering the identity
// of each row it wrote (a row that is gone has nothing written). The failure's message, if any.
std::optional<QString> writeBatch(SuperDatabaseClass &db, Setting &job, const std::vector<platform::DatabaseValue> &ids)
{
    const Target &target = job.target;
    const BoundStatement where = RowMatch::whereAmong(target.identity, ids, job.oneArray);
    std::vector<platform::DatabaseValue> values = job.expression.values;
    values.insert(values.end(), where.values.begin(), where.values.end());
    const QString update = QStringLiteral("UPDATE ") + target.sqlTable + QStringLiteral(" SET ") + target.sqlColumn +
                           QStringLiteral(" = ") + job.expression.sql + where.sql;
    if (!job.oneArray) { // a server cannot say which rows it wrote: every named row counts
        db.SQLExecute(update, values);
        if (db.errorcode() != 0)
            return db.errormessage();
        for (const platform::DatabaseValue &id : ids)
            job.written.insert(id.StringValue());
        return std::nullopt;
    }
    const QString identity = RowMatch::identityCellExpression(target.identity);
    platform::RecordSetRef rs;
    if (job.readBack) {
        // An UPDATE of a virtual table removes no row: the named rows it still holds are the
        // ones it wrote.
        db.SQLExecute(update, values);
        if (db.errorcode() != 0)
            return db.errormessage();
        rs = db.SQLSelect(QStringLiteral("SELECT ") + identity + QStringLiteral(" FROM ") + target.sqlTable + where.sql,
                          where.values);
    } else {
        rs = db.SQLSelect(update + QStringLiteral(" RETURNING ") + identity, values);
    }
    if (db.errorcode() != 0 || !rs)
        return db.errormessage();
    for (; !rs->EOF_(); rs->MoveNext())
        job.written.insert(rs->IdxField(1).StringValue());
    return std::nullopt;
}

// Writes the selected rows inside one savepoint, as few statements as the identity allows; one
// refused statement undoes the others. The failure as the user is told it, or nothing.
std::optional<QString> writeSelectedRows(SuperDatabaseClass &db, Setting &job, std::atomic<int64_t> &done)
{
    const std::vector<platform::DatabaseValue> ids = identifiedRows(job);
    job.identified = ids.size();
    db.SQLExecute(QStringLiteral("SAVEPOINT ") + kSavepoint);
    if (db.errorcode() != 0)
        return QStringLiteral("You have an sql error: ") + db.errormessage();
    const size_t perStatement = RowMatch::rowsPerStatement(job.target.identity, job.oneArray);
    for (size_t first = 0; first < ids.size(); first += perStatement) {
        const std::vector<platform::DatabaseValue> batch(
            ids.begin() + qsizetype(first),
            ids.begin() + qsizetype(std::min(ids.size() - first, perStatement) + first));
        if (const std::optional<QString> failure = writeBatch(db, job, batch)) {
            db.SQLExecute(QStringLiteral("ROLLBACK TO ") + kSavepoint);
            db.SQLExecute(QStringLiteral("RELEASE ") + kSavepoint);
            job.written.clear();
            return QStringLiteral("You have an sql error: ") + WriteRefusal::explainedFor(db, job.table, *failure);
        }
        done.fetch_add(int64_t(batch.size()), std::memory_order_relaxed);
    }
    db.SQLExecute(QStringLiteral("RELEASE ") + kSavepoint);
    if (db.errorcode() != 0) {
        job.written.clear();
        return QStringLiteral("You have an sql error: ") + db.errormessage();
    }
    return std::nullopt;
}

// The change on its task: the statements, and meanwhile on a second thread the grid's rows
// with the column rewritten for every row that is to be written. Should the database report
// fewer rows written (some were gone), the rows are made again for exactly those. The copy of
// the grid's rows is let go here, off the UI thread. The failure, or empty.
QString writeOnTask(SuperDatabaseClass &db, Setting &job, const BoundStatement &update, std::atomic<int64_t> &done)
{
    std::optional<GridCellArray> rewritten;
    // Without rows made here (a grid narrower than the column), the completion rewrites the cells.
    std::thread rewriting([&job, &rewritten] {
        try {
            rewritten.emplace(rewrittenRows(job, {}));
        } catch (const std::exception &) {
            rewritten.reset();
        }
    });
    QString failure;
    if (job.allRows) {
        db.SQLExecute(update.sql, update.values);
        failure = FacadeWorkThreadRB::failureOf(db);
        if (!failure.isEmpty())
            failure = QStringLiteral("You have an sql error: ") + WriteRefusal::explainedFor(db, job.table, failure);
    } else {
        failure = writeSelectedRows(db, job, done).value_or(QString());
    }
    rewriting.join();
    if (failure.isEmpty()) {
        if (rewritten && !job.allRows && size_t(job.written.size()) < job.identified)
            rewritten.emplace(rewrittenRows(job, job.written.isEmpty() ? QSet<QString>{QString()} : job.written));
        job.updated = std::move(rewritten);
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
    job->method = method;
    job->value = value;
    job->insertcr = insertcr;
    job->expression = RecordEditSql::globalValueExpression(method, target.sqlColumn, value, insertcr);
    job->shown = std::make_shared<const GridCellArray>(grid.cells);
    job->version = grid.cells.Version();
    job->identityColumn = grid.columncount;
    job->codec = grid.codec();
    job->oneArray = !window.AMConnectedtoServer;
    job->readBack = ContentLoadState::of(window).contentvirtual;
    return job;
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

// Runs the setting on a task; `update` is the all-rows statement (unused for selected rows).
// `finished` runs once the grid shows the new cells, with the number of rows written;
// `failed` instead when the table refused the change.
bool startSetting(MainWindowBase &window, const std::shared_ptr<Setting> &job, const BoundStatement &update,
                  const std::function<void(size_t written)> &finished,
                  const std::function<void(const QString &failure)> &failed)
{
    auto timer = std::make_shared<FacadeWorkCompletionTimer>();
    timer->progress = [](MainWindowBase &, int64_t done) {
        if (platform::ProgressBar *progress = sheetProgress()) {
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
            failed(failure);
        } else if (ContentLoadState::of(window).contentloadgeneration != load) {
            return; // a grid loaded again shows the table as it is now
        } else if (job->updated && grid.cells.Version() == job->version) {
            grid.replacerows(std::move(*job->updated));
        } else {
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
        finished(size_t(job->written.size()));
        // Letting go of the identities of many rows takes the allocator long enough to stall
        // the window (the grid's old rows are being freed meanwhile): a thread of its own does it.
        std::thread([written = std::exchange(job->written, {}), rows = std::exchange(job->rows, {})] {}).detach();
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
    if (platform::ProgressBar *progress = sheetProgress()) {
        progress->setMaximum(0); // one statement: the bar only says that it runs
        progress->repaint();
    }
    // A refused statement changed no row: the user hears what failed, as over selected rows.
    return startSetting(
        window, job, update, [](size_t) { closeSheet(); },
        [](const QString &failure) {
            platform::ui().MsgBox(failure);
            platform::ui().MsgBox(QStringLiteral("0 records were updated."));
            closeSheet();
        });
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
    if (platform::ProgressBar *progress = sheetProgress()) {
        const bool oneStatement = RowMatch::rowsPerStatement(target.identity, job->oneArray) >= job->rows.size();
        progress->setMaximum(oneStatement ? 0 : int(grid.selectedrows.Ubound()));
        progress->repaint();
    }
    if (!RecordWrites::of(window).begincontentwrite())
        return false;
    return startSetting(
        window, job, {},
        [](size_t written) {
            platform::ui().MsgBox(QString::number(written) + QStringLiteral(" records were updated."));
            closeSheet();
        },
        [](const QString &failure) {
            platform::ui().MsgBox(failure);
            platform::ui().MsgBox(QStringLiteral("0 records were updated."));
            closeSheet();
        });
}
