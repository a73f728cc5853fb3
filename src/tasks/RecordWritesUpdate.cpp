// Writing an edited content row back to its table: the frame of updaterecord, the UPDATE of
// an existing row, and the transaction a content write opens in manual-commit mode.
//
// A write that fails is reported with the database's message and never counted as saved. A
// write the database refuses leaves the row as the table holds it: the row is read again and
// its edit ends, so the grid never shows a value the file does not hold.
#include "mainwindow/ManualTransaction.h"
#include "mainwindow/TransactionHolder.h"
#include "mainwindow/MainWindowBase.h"
#include "tasks/RecordWrites.h"
#include "tasks/ContentLoadState.h"

#include "tasks/ContentQuery.h"
#include "tasks/KeyEditCascade.h"
#include "tasks/RowWriting.h"
#include "core/FieldSchemaClass.h"
#include "core/mysqlFieldClass.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "core/WriteRefusal.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/PopupMenu.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/text/SqlText.h"
#include "platform/ui/ToolItem.h"
#include "platform/ui/UI.h"
#include "resources/SuccessSound.h"
#include "sqltext/RecordEditSql.h"

#include "platform/cubesql/CubeSQLProtocol.h"

#include <sqlite3.h>

namespace {

void showWheel(const MainWindowBase &window, bool visible)
{
    if (auto *wheel = window.FindControl(QStringLiteral("ProgressWheel1"))) {
        wheel->setVisible(visible);
        wheel->repaint();
    }
}

void reportSqlFailure(const QString &message)
{
    platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + message);
}

// A write that reached no row changed nothing in the file: the user hears so at once.
void reportRowNotFound()
{
    platform::ui().MsgBox(QStringLiteral("The record was not found in its table, so nothing was written."));
    platform::ui().MsgBox(QStringLiteral("Record failed to be updated."));
}

// A refusal raised with ROLLBACK (the foreign-key triggers do so) ends the database's
// transaction; the window must not go on claiming one is open.
void forgetEndedTransaction(MainWindowBase &window)
{
    if (!window.INTRANSACTION() || window.AMConnectedtoServer || !window.myrealdb || !window.myrealdb->handle())
        return;
    if (sqlite3_get_autocommit(window.myrealdb->handle()) != 0)
        window.setINTRANSACTION(false);
}

// The row shows the values the table holds again and nothing of it is pending any more.
void revertToStored(MainWindowBase &window, listboxcanvasClass &grid, int64_t row)
{
    grid.dirtycols.Redim(0);
    grid.recordwasedited = false;
    RecordWrites::of(window).loadrecord(row, false);
    if (row >= 0 && row < grid.listcount())
        grid.keepreversion(row);
}

// A row the file no longer holds cannot be read back: it shows its values from before the
// edit again, and nothing of it is pending.
void restoreUnwrittenRow(listboxcanvasClass &grid, int64_t row)
{
    grid.dirtycols.Redim(0);
    grid.recordwasedited = false;
    if (row < 0 || row >= grid.listcount())
        return;
    for (int64_t c = 0; c < grid.columncount && c <= grid.reversionrow.Ubound(); ++c)
        grid.setcell(row, c, grid.reversionrow[c]);
}

QString declaredType(const listboxcanvasClass &grid, int64_t c)
{
    if (!grid.myfieldschema || c + 1 > grid.myfieldschema->idxfield.Ubound() || !grid.myfieldschema->idxfield[c + 1])
        return QString();
    return grid.myfieldschema->idxfield[c + 1]->type;
}

QString chosenTable(const MainWindowBase &window)
{
    auto *chooser = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu1")));
    return chooser ? chooser->Text() : QString();
}

// Whether the refusal just met (a lock, a trigger's RAISE, a foreign key) leaves what was typed
// in its row; read before anything else runs on the connection.
bool refusalKeepsTyped(const MainWindowBase &window)
{
    if (window.AMConnectedtoServer || !window.myrealdb || !window.myrealdb->handle())
        return false;
    const int code = sqlite3_extended_errcode(window.myrealdb->handle());
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || code == SQLITE_CONSTRAINT_TRIGGER ||
           code == SQLITE_CONSTRAINT_FOREIGNKEY;
}

// A key edit that moves rows of other tables (ON UPDATE CASCADE) is written only once the user,
// told which tables and how many rows, agrees.
bool confirmCascade(MainWindowBase &window, const listboxcanvasClass &grid, int64_t row, const BoundStatement &where)
{
    if (window.AMConnectedtoServer || row < 0)
        return true;
    QStringList columns;
    for (int64_t i = 1; i <= grid.dirtycols.Ubound(); ++i)
        columns << grid.heading[grid.dirtycols[i]];
    const QStringList followers = KeyEditCascade::followers(*window.mySuperDb, chosenTable(window), columns, where);
    return followers.isEmpty() ||
           platform::ui().Ask(KeyEditCascade::question(followers), 1) == platform::MsgBoxAnswer::Ok;
}

} // namespace

QString RecordWrites::lockholder(const QString &message)
{
    return WriteRefusal::isLockRefusal(message) ? TransactionHolder::otherWindowTitle(window) : QString();
}

QString RecordWrites::refusalOf(const QString &table, const QString &message)
{
    return WriteRefusal::explainedFor(*window.mySuperDb, table, message, lockholder(message));
}

bool RecordWrites::begincontentwrite()
{
    if (ManualTransaction::open(window))
        return true;
    reportSqlFailure(WriteRefusal::explained(window.mySuperDb->errormessage()));
    return false;
}

RecordWrites::RowWrite RecordWrites::writeRow(int64_t row)
{
    if (row == -1)
        return RowWrite::Failed;
    // The edit cannot be written while a query holds the connection: the user hears so once,
    // and the row shows what the file held again, with nothing of it left pending.
    // Nor is any row of a table that may not be written here (an index whose text lives in
    // another table): the user hears why, and the row shows what the file holds.
    if (const QString refusal = ContentLoadState::of(window).contentwriterule.refusal; !refusal.isEmpty()) {
        platform::ui().MsgBox(refusal);
        restoreUnwrittenRow(window.Contentlistbox(), row);
        window.Contentlistbox().Refresh();
        return RowWrite::Refused;
    }
    if (!addingarecord && window.mySuperDb->refusedWhileQueryRuns()) {
        restoreUnwrittenRow(window.Contentlistbox(), row);
        window.Contentlistbox().Refresh();
        return RowWrite::Refused;
    }
    showWheel(window, true);
    try {
        const QString sqlTable = ContentQuery::tableName(chosenTable(window));
        // While a refused new row is kept, the rows the user edits beside it are stored ones.
        const listboxcanvasClass &grid = window.Contentlistbox();
        const bool inserting = addingarecord && (grid.refusedrow < 0 || grid.refusedrow == row);
        const bool written = inserting ? insertnewrecord(row, sqlTable) : updateeditedrecord(row, sqlTable);
        showWheel(window, false);
        return written ? RowWrite::Written : RowWrite::Failed;
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("updaterecintablebrowser Nil Object"));
        addingarecord = false;
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("updaterecintablebrowser Out Of Bounds"));
        addingarecord = false;
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("updaterecintablebrowser Type Mismatch"));
        addingarecord = false;
    } catch (const std::exception &) {
    }
    showWheel(window, false);
    return RowWrite::Failed;
}

// The changed columns of the row go out in one UPDATE addressed by the row's identity. A row
// that can no longer be found, or a table shown read-only, writes nothing.
bool RecordWrites::updateeditedrecord(int64_t row, const QString &sqlTable)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    restorependingcolumns(row);
    const auto id =
        RecordEditSql::identityValue(ContentLoadState::of(window).contentrowidentity, grid.cell(row, grid.columncount));
    if (!id) {
        reportRowNotFound();
        restoreUnwrittenRow(grid, row);
        return false;
    }
    // The row must still be there; its edited columns' storage classes come along, so that an
    // edit keeps a blob a blob and a number a number whatever the column's affinity.
    const BoundStatement where = RecordEditSql::whereIdentity(ContentLoadState::of(window).contentrowidentity, *id);
    QString storedTypes;
    for (int64_t i = 1; i <= grid.dirtycols.Ubound(); ++i)
        storedTypes += QStringLiteral(",typeof(") + platform::quoteIdentifier(grid.heading[grid.dirtycols[i]]) + u')';
    auto found = window.mySuperDb->SQLSelect(
        QStringLiteral("SELECT 1") + storedTypes + QStringLiteral(" FROM ") + sqlTable + where.sql, where.values);
    if (!found || found->BOF() || found->EOF_()) {
        reportRowNotFound();
        restoreUnwrittenRow(grid, row);
        return false;
    }

    std::vector<std::pair<QString, RecordEditSql::CellValue>> assignments;
    for (int64_t i = 1; i <= grid.dirtycols.Ubound(); ++i) {
        const int64_t c = grid.dirtycols[i];
        const GridCell value = grid.cellvalue(row, c);
        const QString storedType = i + 1 <= found->FieldCount() ? found->IdxField(i + 1).StringValue() : QString();
        const RecordEditSql::CellValue cell{grid.cell(row, c), grid.cellisnull(row, c), storedType, value.bytes};
        assignments.push_back({grid.heading[c], RecordEditSql::booleanWord(cell, declaredType(grid, c))});
    }
    BoundStatement update =
        RecordEditSql::updateStatement(sqlTable, assignments, ContentLoadState::of(window).contentrowidentity, *id);
    if (update.isEmpty())
        return true; // nothing was changed, so nothing needs writing
    if (!confirmCascade(window, grid, row, where)) {
        restoreUnwrittenRow(grid, row);
        return false;
    }
    if (!begincontentwrite()) {
        platform::ui().MsgBox(QStringLiteral("Record failed to be updated."));
        return false;
    }
    const std::optional<GridCell> identity = RowWriting::writeReturningIdentity(window, update, sqlTable, *id);
    // The server may hold the change: the user reads that, not a failure, and the lost
    // connection takes the row with it.
    if (window.mySuperDb->errorcode() == platform::cubesql::clienterror::OutcomeUnknown) {
        platform::ui().MsgBox(window.mySuperDb->errormessage());
        return false;
    }
    if (window.mySuperDb->errorcode() != 0) {
        const bool keepTyped = refusalKeepsTyped(window);
        const QString message = window.mySuperDb->errormessage();
        const QString holder = lockholder(message);
        const QString said = WriteRefusal::explainedFor(*window.mySuperDb, chosenTable(window), message, holder);
        forgetEndedTransaction(window);
        // A lock ends, a trigger's rule or a foreign key's parent can be met by the user's hand:
        // the row stays as typed, marked, to be written when it is committed again. A value
        // the column itself refuses (CHECK, UNIQUE, NOT NULL) shows what the file holds again.
        if ((keepTyped || !holder.isEmpty()) && (grid.refusedrow < 0 || grid.refusedrow == row)) {
            const QString cause = QStringLiteral("You have an sql error: ") + said;
            platform::ui().MsgBox(cause + QStringLiteral(" What you typed stays in the row, to be written when you "
                                                         "press Return in it again."));
            keeprefusededit(row);
            keeprefusedrow(row, cause);
            return false;
        }
        reportSqlFailure(said);
        platform::ui().MsgBox(QStringLiteral("Record failed to be updated."));
        keeprefusededit(row);
        revertToStored(window, grid, row);
        return false;
    }
    if (grid.refusedrow == row) {
        grid.refusedrow = -1;
        grid.refusedcause.clear();
        refusededit.reset();
    }
    if (!identity) {
        RowWriting::reportUnwritten(window);
        revertToStored(window, grid, row);
        return false;
    }
    // An edited key moves the row: the grid follows it to its new identity.
    if (!identity->bytes.isEmpty())
        grid.setcellvalue(row, grid.columncount, *identity);
    playding();
    return true;
}
