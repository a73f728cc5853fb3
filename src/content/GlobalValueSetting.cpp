// Setting one value in one column of many content rows: over every row the last search
// selects with one UPDATE, or over the selected grid rows one row at a time inside one
// savepoint, so that either every selected row is written or none is. The writing runs on a
// task, the sheet's progress bar showing how far it has got and the window answering; once it
// has ended the grid's cells are rewritten (in slices, for a large grid) and the sheet closes.
//
// The table and the grid receive the same text: the value, or the value joined to the old
// text by a blank (a carriage return and line feed when asked), an old NULL joining as the
// empty text.
#include "mainwindow/TABLEBROWSER.h"

#include "tasks/ContentQuery.h"
#include "sqltext/RecordEditSql.h"
#include "content/setglobalvaluewindow.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/PopupMenu.h"
#include "platform/ProgressBar.h"
#include "platform/SqlText.h"
#include "platform/UI.h"
#include "tasks/FacadeWorkCompletionTimer.h"
#include "tasks/FacadeWorkThreadRB.h"

#include <algorithm>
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

// One selected row: where it shows in the grid and its identity.
struct SelectedRow {
    int64_t gridRow = 0;
    platform::DatabaseValue id;
};

// What the selected-rows work hands to its completion: each written row and its new text.
using WrittenRows = std::vector<std::pair<int64_t, QString>>;

// Reads, edits and writes each selected row inside one savepoint; one refused row undoes the
// others. The failure as the user is told it, or nothing.
std::optional<QString> writeSelectedRows(SuperDatabaseClass &db, const Target &target,
                                         const std::vector<SelectedRow> &rows, const QString &method,
                                         const QString &value, bool insertcr, WrittenRows &written,
                                         std::atomic<int64_t> &done)
{
    db.SQLExecute(QStringLiteral("SAVEPOINT ") + kSavepoint);
    if (db.errorcode() != 0)
        return QStringLiteral("You have an sql error: ") + db.errormessage();
    for (const SelectedRow &row : rows) {
        done.fetch_add(1, std::memory_order_relaxed);
        const BoundStatement where = RecordEditSql::whereIdentity(target.identity, row.id);
        auto rs = db.SQLSelect(QStringLiteral("SELECT ") + target.sqlColumn + QStringLiteral(" FROM ") +
                                   target.sqlTable + where.sql,
                               where.values);
        if (!rs || rs->BOF() || rs->EOF_())
            continue; // the row is gone: nothing to write
        const QString newText =
            RecordEditSql::globalValueCellText(method, rs->IdxField(1).StringValue(), value, insertcr);
        std::vector<platform::DatabaseValue> values{platform::DatabaseValue::fromText(newText)};
        values.insert(values.end(), where.values.begin(), where.values.end());
        db.SQLExecute(QStringLiteral("UPDATE ") + target.sqlTable + QStringLiteral(" SET ") + target.sqlColumn +
                          QStringLiteral(" = ?") + where.sql,
                      values);
        if (db.errorcode() != 0) {
            const QString message = db.errormessage();
            db.SQLExecute(QStringLiteral("ROLLBACK TO ") + kSavepoint);
            db.SQLExecute(QStringLiteral("RELEASE ") + kSavepoint);
            written.clear();
            return QStringLiteral("You have an sql error: ") + message;
        }
        written.push_back({row.gridRow, newText});
    }
    db.SQLExecute(QStringLiteral("RELEASE ") + kSavepoint);
    if (db.errorcode() != 0) {
        written.clear();
        return QStringLiteral("You have an sql error: ") + db.errormessage();
    }
    return std::nullopt;
}

} // namespace

bool TABLEBROWSER::setglobalvalue(const QString &column, const QString &value, bool allrows, const QString &method,
                                  bool insertcr)
{
    listboxcanvasClass &grid = Contentlistbox();
    auto *chooser = dynamic_cast<platform::PopupMenu *>(FindControl(QStringLiteral("PopupMenu1")));
    const QString table = chooser ? chooser->Text() : QString();
    if (grid.columncount <= 0 || grid.listcount() == 0 || table.isEmpty() ||
        table.compare(QStringLiteral("Table Name"), Qt::CaseInsensitive) == 0 || contentreadonly())
        return false;
    const Target target{ContentQuery::tableName(table), platform::quoteIdentifier(column), gridColumnOf(grid, column),
                        contentrowidentity};
    return allrows
               ? setglobalvalueallrows(target.sqlTable, target.sqlColumn, target.gridColumn, method, value, insertcr)
               : setglobalvalueselectedrows(target.sqlTable, target.sqlColumn, target.gridColumn, method, value,
                                            insertcr);
}

bool TABLEBROWSER::setglobalvalueallrows(const QString &sqlTable, const QString &sqlColumn, int64_t gridColumn,
                                         const QString &method, const QString &value, bool insertcr)
{
    listboxcanvasClass &grid = Contentlistbox();
    if (grid.lastwhere.compare(QStringLiteral("danger"), Qt::CaseInsensitive) == 0)
        return false;
    const BoundStatement expression = RecordEditSql::globalValueExpression(method, sqlColumn, value, insertcr);
    if (expression.isEmpty() || !begincontentwrite())
        return false;
    const BoundStatement update{QStringLiteral("UPDATE ") + sqlTable + QStringLiteral(" SET ") + sqlColumn +
                                    QStringLiteral(" = ") + expression.sql + QLatin1Char(' ') + grid.lastwhere,
                                expression.values};
    if (platform::ProgressBar *progress = sheetProgress()) {
        progress->setMaximum(0); // one statement: the bar only says that it runs
        progress->repaint();
    }
    auto timer = std::make_shared<FacadeWorkCompletionTimer>();
    const uint64_t load = contentloadgeneration;
    auto nextRow = std::make_shared<int64_t>(-1); // -1: the cells are not to be rewritten
    timer->done = [load, nextRow](TABLEBROWSER &window, const QString &failure) {
        if (failure.isEmpty() && window.contentloadgeneration == load)
            *nextRow = 0;
        else
            closeSheet();
    };
    timer->nextSlice = [load, nextRow, gridColumn, method, value, insertcr](TABLEBROWSER &window) {
        if (*nextRow < 0)
            return false;
        listboxcanvasClass &cells = window.Contentlistbox();
        const bool current = window.contentloadgeneration == load;
        const int64_t end = current ? std::min(cells.listcount(), *nextRow + kCellsPerSlice) : 0;
        for (int64_t r = *nextRow; r < end; ++r)
            cells.setcell(r, gridColumn,
                          RecordEditSql::globalValueCellText(method, oldTextOf(cells, r, gridColumn), value, insertcr));
        *nextRow = end;
        if (current && end < cells.listcount())
            return true;
        cells.Refresh();
        closeSheet();
        return false;
    };
    // The facade beeps for a refused statement; nothing more is told.
    return startdatabasework(
        [update](SuperDatabaseClass &db, FacadeWorkThreadRB &) {
            db.SQLExecute(update.sql, update.values);
            return FacadeWorkThreadRB::failureOf(db);
        },
        timer);
}

bool TABLEBROWSER::setglobalvalueselectedrows(const QString &sqlTable, const QString &sqlColumn, int64_t gridColumn,
                                              const QString &method, const QString &value, bool insertcr)
{
    listboxcanvasClass &grid = Contentlistbox();
    const Target target{sqlTable, sqlColumn, gridColumn, contentrowidentity};
    std::vector<SelectedRow> rows;
    for (int64_t i = 1; i <= grid.selectedrows.Ubound(); ++i) {
        const int64_t row = grid.selectedrows[i];
        if (const auto id = RecordEditSql::identityValue(contentrowidentity, grid.cell(row, grid.columncount)))
            rows.push_back({row, *id});
    }
    // The open set-global-value sheet shows how far the selected rows have got.
    if (platform::ProgressBar *progress = sheetProgress()) {
        progress->setMaximum(int(grid.selectedrows.Ubound()));
        progress->repaint();
    }
    if (!begincontentwrite())
        return false;
    auto written = std::make_shared<WrittenRows>();
    auto timer = std::make_shared<FacadeWorkCompletionTimer>();
    timer->progress = [](TABLEBROWSER &, int64_t done) {
        if (platform::ProgressBar *progress = sheetProgress()) {
            progress->setValue(int(done));
            progress->repaint();
        }
    };
    const uint64_t load = contentloadgeneration;
    timer->done = [written, gridColumn, load](TABLEBROWSER &window, const QString &failure) {
        if (!failure.isEmpty()) {
            platform::ui().MsgBox(failure);
            platform::ui().MsgBox(QStringLiteral("0 records were updated."));
            closeSheet();
            return;
        }
        listboxcanvasClass &cells = window.Contentlistbox();
        if (window.contentloadgeneration == load)
            for (const auto &[row, text] : *written)
                if (row < cells.listcount())
                    cells.setcell(row, gridColumn, text);
        cells.Refresh();
        platform::ui().MsgBox(QString::number(written->size()) + QStringLiteral(" records were updated."));
        closeSheet();
    };
    return startdatabasework(
        [target, rows = std::move(rows), method, value, insertcr, written](SuperDatabaseClass &db,
                                                                           FacadeWorkThreadRB &task) {
            return writeSelectedRows(db, target, rows, method, value, insertcr, *written, task.stepsDone)
                .value_or(QString());
        },
        timer);
}
