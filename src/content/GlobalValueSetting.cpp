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
#include "tasks/ContentQuery.h"
#include "sqltext/RecordEditSql.h"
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
#include <optional>
#include <utility>
#include <memory>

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

QString oldTextOf(const listboxcanvasClass &grid, int64_t row, int64_t c)
{
    return grid.cellisnull(row, c) ? QString() : grid.cell(row, c);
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

// What the selected-rows work hands to its completion: each written row and its new text.
using WrittenRows = std::vector<std::pair<int64_t, QString>>;

// A setting over the selected rows as its thread gets it and hands it back. Nothing on the UI
// thread grows with the selection: the thread reads the rows' identities from a copy of the
// grid's rows (shared, not copied).
struct SelectedSetting {
    std::shared_ptr<const GridCellArray> shown; // the grid's rows at the start; the thread lets go
    std::vector<int64_t> rows;                  // grid positions, each once, in selection order
    int64_t identityColumn = 0;
    CellCodec codec;
    Target target;
    BoundStatement expression; // the column's new value, from its old one
    WrittenRows written;       // filled by the thread
};

// Rows per pair of statements: two bound values a row stays far below SQLite's limit.
constexpr size_t kRowsPerStatement = 5000;

using IdentifiedRow = std::pair<int64_t, platform::DatabaseValue>; // grid position, identity

// One batch of the selected rows of a table identified by its key columns: each row is found by
// its own key values (the key has no single column an IN list could compare).
std::optional<QString> writeKeyedBatch(SuperDatabaseClass &db, const SelectedSetting &job,
                                       const std::vector<IdentifiedRow> &batch, WrittenRows &written)
{
    const Target &target = job.target;
    for (const auto &[position, id] : batch) {
        const BoundStatement where = RecordEditSql::whereIdentity(target.identity, id);
        std::vector<platform::DatabaseValue> values = job.expression.values;
        values.insert(values.end(), where.values.begin(), where.values.end());
        const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("SELECT ") + job.expression.sql +
                                                           QStringLiteral(" FROM ") + target.sqlTable + where.sql,
                                                       values);
        if (db.errorcode() != 0 || !rs)
            return db.errormessage();
        if (rs->EOF_() || rs->IdxField(1).IsNull()) // a row that is gone has nothing written
            continue;
        written.push_back({position, rs->IdxField(1).StringValue()});
        db.SQLExecute(QStringLiteral("UPDATE ") + target.sqlTable + QStringLiteral(" SET ") + target.sqlColumn +
                          QStringLiteral(" = ") + job.expression.sql + where.sql,
                      values);
        if (db.errorcode() != 0)
            return db.errormessage();
    }
    return std::nullopt;
}

// One batch of the selected rows, set-based: one query gives each row that exists the text the
// expression makes of its old value (the one the grid will show), then one UPDATE writes the
// expression into the same rows. The failure's message, if any.
std::optional<QString> writeBatch(SuperDatabaseClass &db, const SelectedSetting &job,
                                  const std::vector<IdentifiedRow> &batch, WrittenRows &written)
{
    const Target &target = job.target;
    if (!RecordEditSql::identityIsRowidAlias(target.identity))
        return writeKeyedBatch(db, job, batch, written);
    QStringList pairs, marks;
    std::vector<platform::DatabaseValue> selectValues, updateValues = job.expression.values;
    for (const auto &[position, id] : batch) {
        pairs << QStringLiteral("(?,?)");
        marks << QStringLiteral("?");
        selectValues.push_back(platform::DatabaseValue::fromInteger(position));
        selectValues.push_back(id);
        updateValues.push_back(id);
    }
    selectValues.insert(selectValues.end(), job.expression.values.begin(), job.expression.values.end());
    const QString newTexts = QStringLiteral("WITH quor_selected(quor_pos, quor_id) AS (VALUES ") +
                             pairs.join(QLatin1Char(',')) + QStringLiteral(") SELECT quor_pos, (SELECT ") +
                             job.expression.sql + QStringLiteral(" FROM ") + target.sqlTable +
                             QStringLiteral(" WHERE ") + target.identity +
                             QStringLiteral(" = quor_selected.quor_id) FROM quor_selected");
    const platform::RecordSetRef rs = db.SQLSelect(newTexts, selectValues);
    if (db.errorcode() != 0 || !rs)
        return db.errormessage();
    for (; !rs->EOF_(); rs->MoveNext())
        if (!rs->IdxField(2).IsNull()) // a row that is gone has nothing written
            written.push_back({rs->IdxField(1).IntegerValue(), rs->IdxField(2).StringValue()});
    db.SQLExecute(QStringLiteral("UPDATE ") + target.sqlTable + QStringLiteral(" SET ") + target.sqlColumn +
                      QStringLiteral(" = ") + job.expression.sql + QStringLiteral(" WHERE ") + target.identity +
                      QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                  updateValues);
    if (db.errorcode() != 0)
        return db.errormessage();
    return std::nullopt;
}

// The selected rows' identities, read from the copy of the grid's rows; rows without one are
// left out, as they cannot be found.
std::vector<IdentifiedRow> identifiedRows(const SelectedSetting &job, const GridCellArray &shown)
{
    std::vector<IdentifiedRow> found;
    for (int64_t row : job.rows) {
        const QString text = shown.IsNull(row, job.identityColumn)
                                 ? CellCodec::nullMarker()
                                 : job.codec.text(shown.Bytes(row, job.identityColumn));
        if (const auto id = RecordEditSql::identityValue(job.target.identity, text))
            found.push_back({row, *id});
    }
    return found;
}

// Writes the selected rows inside one savepoint, a batch of rows per statement; one refused
// batch undoes the others. The failure as the user is told it, or nothing.
std::optional<QString> writeSelectedRows(SuperDatabaseClass &db, SelectedSetting &job, std::atomic<int64_t> &done)
{
    const std::vector<IdentifiedRow> rows = identifiedRows(job, *std::exchange(job.shown, nullptr));
    db.SQLExecute(QStringLiteral("SAVEPOINT ") + kSavepoint);
    if (db.errorcode() != 0)
        return QStringLiteral("You have an sql error: ") + db.errormessage();
    for (size_t first = 0; first < rows.size(); first += kRowsPerStatement) {
        const std::vector<IdentifiedRow> batch(rows.begin() + qsizetype(first),
                                               rows.begin() +
                                                   qsizetype(std::min(rows.size(), first + kRowsPerStatement)));
        if (const std::optional<QString> failure = writeBatch(db, job, batch, job.written)) {
            db.SQLExecute(QStringLiteral("ROLLBACK TO ") + kSavepoint);
            db.SQLExecute(QStringLiteral("RELEASE ") + kSavepoint);
            job.written.clear();
            return QStringLiteral("You have an sql error: ") + *failure;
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

bool ContentPage::setglobalvalueallrows(const QString &sqlTable, const QString &sqlColumn, int64_t gridColumn,
                                        const QString &method, const QString &value, bool insertcr)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (grid.lastwhere.compare(QStringLiteral("danger"), Qt::CaseInsensitive) == 0)
        return false;
    const BoundStatement expression = RecordEditSql::globalValueExpression(method, sqlColumn, value, insertcr);
    if (expression.isEmpty() || !RecordWrites::of(window).begincontentwrite())
        return false;
    const BoundStatement update{QStringLiteral("UPDATE ") + sqlTable + QStringLiteral(" SET ") + sqlColumn +
                                    QStringLiteral(" = ") + expression.sql + QLatin1Char(' ') + grid.lastwhere,
                                expression.values};
    if (platform::ProgressBar *progress = sheetProgress()) {
        progress->setMaximum(0); // one statement: the bar only says that it runs
        progress->repaint();
    }
    auto timer = std::make_shared<FacadeWorkCompletionTimer>();
    const uint64_t load = ContentLoadState::of(window).contentloadgeneration;
    auto nextRow = std::make_shared<int64_t>(-1); // -1: the cells are not to be rewritten
    timer->done = [load, nextRow](MainWindowBase &window, const QString &failure) {
        if (failure.isEmpty() && ContentLoadState::of(window).contentloadgeneration == load)
            *nextRow = 0;
        else
            closeSheet();
    };
    timer->nextSlice = [load, nextRow, gridColumn, method, value, insertcr](MainWindowBase &window) {
        if (*nextRow < 0)
            return false;
        listboxcanvasClass &cells = window.Contentlistbox();
        const bool current = ContentLoadState::of(window).contentloadgeneration == load;
        const int64_t end = current ? std::min(cells.listcount(), *nextRow + kCellsPerSlice) : 0;
        // Rows without an identity are no records of the table (the blank and Total rows of
        // the column sums): the UPDATE did not reach them, so neither does the new text.
        for (int64_t r = *nextRow; r < end; ++r)
            if (!cells.cellvalue(r, cells.columncount).bytes.isEmpty())
                cells.setcell(
                    r, gridColumn,
                    RecordEditSql::globalValueCellText(method, oldTextOf(cells, r, gridColumn), value, insertcr));
        *nextRow = end;
        if (current && end < cells.listcount())
            return true;
        cells.Refresh();
        closeSheet();
        return false;
    };
    // The facade beeps for a refused statement; nothing more is told.
    return StructuralTasks::of(window).startdatabasework(
        [update](SuperDatabaseClass &db, FacadeWorkThreadRB &) {
            db.SQLExecute(update.sql, update.values);
            return FacadeWorkThreadRB::failureOf(db);
        },
        timer);
}

bool ContentPage::setglobalvalueselectedrows(const QString &sqlTable, const QString &sqlColumn, int64_t gridColumn,
                                             const QString &method, const QString &value, bool insertcr)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    auto job = std::make_shared<SelectedSetting>();
    job->target = Target{sqlTable, sqlColumn, gridColumn, ContentLoadState::of(window).contentrowidentity};
    job->expression = RecordEditSql::globalValueExpression(method, sqlColumn, value, insertcr);
    if (job->expression.isEmpty())
        return false;
    std::vector<char> taken(size_t(grid.listcount()), 0);
    for (int64_t i = 1; i <= grid.selectedrows.Ubound(); ++i) {
        const int64_t row = grid.selectedrows[i];
        if (row >= 0 && row < grid.listcount() && !std::exchange(taken[size_t(row)], 1))
            job->rows.push_back(row);
    }
    job->shown = std::make_shared<const GridCellArray>(grid.cells);
    job->identityColumn = grid.columncount;
    job->codec = grid.codec();
    // The open set-global-value sheet shows how far the selected rows have got.
    if (platform::ProgressBar *progress = sheetProgress()) {
        progress->setMaximum(int(grid.selectedrows.Ubound()));
        progress->repaint();
    }
    if (!RecordWrites::of(window).begincontentwrite())
        return false;
    auto timer = std::make_shared<FacadeWorkCompletionTimer>();
    timer->progress = [](MainWindowBase &, int64_t done) {
        if (platform::ProgressBar *progress = sheetProgress()) {
            progress->setValue(int(done));
            progress->repaint();
        }
    };
    const uint64_t load = ContentLoadState::of(window).contentloadgeneration;
    auto next = std::make_shared<size_t>(0);
    timer->done = [job, next](MainWindowBase &, const QString &failure) {
        if (failure.isEmpty())
            return;
        platform::ui().MsgBox(failure);
        platform::ui().MsgBox(QStringLiteral("0 records were updated."));
        closeSheet();
        *next = SIZE_MAX; // no cells to rewrite
    };
    // The written rows' cells, a slice per tick, then the count.
    timer->nextSlice = [job, next, gridColumn, load](MainWindowBase &window) {
        if (*next == SIZE_MAX)
            return false;
        listboxcanvasClass &cells = window.Contentlistbox();
        const WrittenRows &written = job->written;
        const size_t end = ContentLoadState::of(window).contentloadgeneration == load
                               ? std::min(written.size(), *next + size_t(kCellsPerSlice))
                               : written.size();
        for (size_t i = *next; i < end && ContentLoadState::of(window).contentloadgeneration == load; ++i)
            if (written[i].first < cells.listcount())
                cells.setcell(written[i].first, gridColumn, written[i].second);
        *next = end;
        if (end < written.size())
            return true;
        cells.Refresh();
        platform::ui().MsgBox(QString::number(written.size()) + QStringLiteral(" records were updated."));
        closeSheet();
        return false;
    };
    return StructuralTasks::of(window).startdatabasework(
        [job](SuperDatabaseClass &db, FacadeWorkThreadRB &task) {
            return writeSelectedRows(db, *job, task.stepsDone).value_or(QString());
        },
        timer);
}
