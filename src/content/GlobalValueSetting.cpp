// Setting one value in one column of many content rows: over every row the last search
// selects with one UPDATE, or over the selected grid rows one row at a time inside one
// savepoint, so that either every selected row is written or none is.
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
};

} // namespace

void TABLEBROWSER::setglobalvalue(const QString &column, const QString &value, bool allrows, const QString &method,
                                  bool insertcr)
{
    listboxcanvasClass &grid = Contentlistbox();
    auto *chooser = dynamic_cast<platform::PopupMenu *>(FindControl(QStringLiteral("PopupMenu1")));
    const QString table = chooser ? chooser->Text() : QString();
    if (grid.columncount <= 0 || grid.listcount() == 0 || table.isEmpty() ||
        table.compare(QStringLiteral("Table Name"), Qt::CaseInsensitive) == 0 || contentreadonly())
        return;
    const Target target{ContentQuery::tableName(table), platform::quoteIdentifier(column), gridColumnOf(grid, column)};

    if (allrows) {
        if (grid.lastwhere.compare(QStringLiteral("danger"), Qt::CaseInsensitive) == 0)
            return;
        const BoundStatement expression =
            RecordEditSql::globalValueExpression(method, target.sqlColumn, value, insertcr);
        if (expression.isEmpty() || !begincontentwrite())
            return;
        mySuperDb->SQLExecute(QStringLiteral("UPDATE ") + target.sqlTable + QStringLiteral(" SET ") + target.sqlColumn +
                                  QStringLiteral(" = ") + expression.sql + QLatin1Char(' ') + grid.lastwhere,
                              expression.values);
        if (mySuperDb->errorcode() != 0)
            return;
        for (int64_t r = 0; r < grid.listcount(); ++r)
            grid.setcell(
                r, target.gridColumn,
                RecordEditSql::globalValueCellText(method, oldTextOf(grid, r, target.gridColumn), value, insertcr));
        grid.Refresh();
        return;
    }

    // The open set-global-value dialog shows how far the selected rows have got.
    platform::ProgressBar *progress = nullptr;
    if (setglobalvaluewindow *dialog = setglobalvaluewindow::Current())
        progress = &dialog->ProgressBar1();
    if (progress) {
        progress->setMaximum(int(grid.selectedrows.Ubound()));
        progress->repaint();
    }
    if (!begincontentwrite())
        return;
    mySuperDb->SQLExecute(QStringLiteral("SAVEPOINT ") + kSavepoint);
    if (mySuperDb->errorcode() != 0) {
        platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + mySuperDb->errormessage());
        return;
    }
    std::vector<std::pair<int64_t, QString>> written;
    for (int64_t i = 1; i <= grid.selectedrows.Ubound(); ++i) {
        const int64_t row = grid.selectedrows[i];
        const auto id = RecordEditSql::identityValue(contentrowidentity, grid.cell(row, grid.columncount));
        if (!id)
            continue;
        const BoundStatement where = RecordEditSql::whereIdentity(contentrowidentity, *id);
        auto rs = mySuperDb->SQLSelect(QStringLiteral("SELECT ") + target.sqlColumn + QStringLiteral(" FROM ") +
                                           target.sqlTable + where.sql,
                                       where.values);
        if (!rs || rs->BOF() || rs->EOF_())
            continue; // the row is gone: nothing to write
        const QString newText =
            RecordEditSql::globalValueCellText(method, rs->IdxField(1).StringValue(), value, insertcr);
        mySuperDb->SQLExecute(QStringLiteral("UPDATE ") + target.sqlTable + QStringLiteral(" SET ") + target.sqlColumn +
                                  QStringLiteral(" = ?") + where.sql,
                              {platform::DatabaseValue::fromText(newText), *id});
        if (mySuperDb->errorcode() != 0) {
            // One refused row undoes the others: the selection is written whole or not at all.
            const QString message = mySuperDb->errormessage();
            mySuperDb->SQLExecute(QStringLiteral("ROLLBACK TO ") + kSavepoint);
            mySuperDb->SQLExecute(QStringLiteral("RELEASE ") + kSavepoint);
            platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + message);
            platform::ui().MsgBox(QStringLiteral("0 records were updated."));
            return;
        }
        written.push_back({row, newText});
        if (progress) {
            progress->setValue(progress->Value() + 1);
            progress->repaint();
        }
    }
    mySuperDb->SQLExecute(QStringLiteral("RELEASE ") + kSavepoint);
    if (mySuperDb->errorcode() != 0) {
        platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + mySuperDb->errormessage());
        return;
    }
    for (const auto &[row, text] : written)
        grid.setcell(row, target.gridColumn, text);
    grid.Refresh();
    platform::ui().MsgBox(QString::number(written.size()) + QStringLiteral(" records were updated."));
}
