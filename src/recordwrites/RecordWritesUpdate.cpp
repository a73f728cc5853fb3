// Writing an edited content row back to its table: the frame of updaterecord, the UPDATE of
// an existing row, and the transaction a content write opens in manual-commit mode.
//
// A write that fails is reported with the database's message and never counted as saved. A
// write the database refuses leaves the row as the table holds it: the row is read again and
// its edit ends, so the grid never shows a value the file does not hold; only a close's write
// keeps the typed row pending, since its Retry must have what was typed to write again.
#include "mainwindow/ManualTransaction.h"
#include "mainwindow/TransactionHolder.h"
#include "mainwindow/MainWindowBase.h"
#include "prefs/Prefsmodule.h"
#include "recordwrites/RecordWrites.h"
#include "contentrows/ContentLoadState.h"

#include "contentrows/ContentQuery.h"
#include "facadework/FacadeRead.h"
#include "facadework/FacadeStep.h"
#include "recordwrites/RowWriting.h"
#include "core/FieldSchemaClass.h"
#include "core/mysqlFieldClass.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "core/WriteRefusal.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/HeldInput.h"
#include "platform/ui/PopupMenu.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/text/SqlText.h"
#include "platform/ui/ToolItem.h"
#include "platform/ui/UI.h"
#include "resources/SuccessSound.h"
#include "sqltext/RecordEditSql.h"

#include "platform/cubesql/CubeSQLProtocol.h"
#include "platform/cubesql/CubeSQLServer.h"

#include <sqlite3.h>

#include <QtCore/QPointer>

#include <memory>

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

} // namespace

QString RecordWrites::lockholder(const QString &message)
{
    return WriteRefusal::isLockRefusal(message) ? TransactionHolder::otherWindowTitle(window) : QString();
}

void RecordWrites::tellrefusal(const QString &message, const QString &text)
{
    MainWindowBase *holder = WriteRefusal::isLockRefusal(message) ? TransactionHolder::otherWindowInTransaction(window)
                                                                  : nullptr;
    TransactionHolder::tellLockHeldBy(holder, text);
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

namespace {

// A write that ends at once (a local file) tells its door after its own frame has ended, one
// that waits for a server once its reply is in; a write that threw tells it at once.
struct RowWriteState {
    bool inFrame = true;
    std::optional<RecordWrites::RowWrite> outcome;
};

// The columns an UPDATE checks before it writes: whether the row is still there, and the
// storage class each changed column holds now, read on the write's task on a server.
struct StoredTypes {
    bool found = false;
    QStringList types; // by changed column, in the order of dirtycols
};

} // namespace

RecordWrites::RowWrite RecordWrites::writeRow(int64_t row)
{
    const FacadeStep::InPlace inPlace(window);
    ++writinginplace;
    const std::shared_ptr<void> inPlaceEnds(nullptr, [this](void *) { --writinginplace; });
    RowWrite outcome = RowWrite::Failed;
    writeRow(row, [&outcome](RowWrite written) { outcome = written; });
    return outcome;
}

bool RecordWrites::writeBeforeGoingOn(int64_t row)
{
    if (row < 0 || writinginplace > 0 || !FacadeRead::offUiThread(window))
        return false;
    // Held before the claim, so that a write that ends at once gives the event back only after
    // this door has returned.
    platform::HeldInput::hold(window);
    const QPointer<MainWindowBase> shown(&window);
    // Given back, the door finds the row pending as when its event first came, whatever the
    // write made of it, so that it takes the write's outcome where it always has; a door that
    // makes no write of the row after all leaves it as the write did.
    const bool claimed = platform::HeldInput::claimCurrent(
        window,
        [shown] {
            if (!shown)
                return;
            RecordWrites &writes = RecordWrites::of(*shown);
            if (writes.keptwrite) {
                writes.keptwrite->leftedited = shown->Contentlistbox().recordwasedited;
                shown->Contentlistbox().recordwasedited = true;
            }
        },
        [shown] {
            if (!shown)
                return;
            RecordWrites &writes = RecordWrites::of(*shown);
            if (writes.keptwrite)
                shown->Contentlistbox().recordwasedited = writes.keptwrite->leftedited;
            writes.keptwrite.reset();
            writes.dropReadBack();
        });
    if (claimed) {
        keptwrite.reset();
        writeRow(row, [this, row](RowWrite outcome) { keptwrite = KeptWrite{row, outcome, readback, false}; });
    }
    platform::HeldInput::release(window);
    return claimed;
}

void RecordWrites::updaterecord(int64_t row, std::function<void(bool written)> then)
{
    writeRow(row, [then = std::move(then)](RowWrite written) { then(written != RowWrite::Failed); });
}

void RecordWrites::updaterecordbeforeclose(int64_t row, std::function<void(bool written)> then)
{
    closingwrite = true;
    updaterecord(row, [this, then = std::move(then)](bool written) {
        // Off before the close asks: its Retry starts a close's write of its own.
        closingwrite = false;
        then(written);
    });
}

bool RecordWrites::updaterecordbeforeclose(int64_t row)
{
    const FacadeStep::InPlace inPlace(window);
    bool written = false;
    updaterecordbeforeclose(row, [&written](bool done) { written = done; });
    return written;
}

void RecordWrites::writeRow(int64_t row, std::function<void(RowWrite)> then)
{
    if (row == -1) {
        then(RowWrite::Failed);
        return;
    }
    // The door whose event comes back after its write: the write has been made and told.
    if (keptwrite && keptwrite->row == row) {
        const RowWrite outcome = keptwrite->outcome;
        readback = keptwrite->read;
        keptwrite.reset();
        then(outcome);
        return;
    }
    keptwrite.reset();
    // A window whose server connection went writes nothing: the row stays as typed, pending,
    // for a Return once it is connected again.
    if (window.AMConnectedtoServer && (!window.myServerdb || !window.myServerdb->IsConnected())) {
        platform::ui().MsgBox(QStringLiteral("This window is not connected to the server, so the row was not "
                                             "written. What you typed stays in the row: connect again (File > "
                                             "Connect to CUBE SQL Server...) and press Return in it."));
        then(RowWrite::Failed);
        return;
    }
    // The edit cannot be written while a query holds the connection: the user hears so once,
    // and the row shows what the file held again, with nothing of it left pending.
    // Nor is any row of a table that may not be written here (an index whose text lives in
    // another table): the user hears why, and the row shows what the file holds.
    if (const QString refusal = ContentLoadState::of(window).contentwriterule.refusal; !refusal.isEmpty()) {
        platform::ui().MsgBox(refusal);
        restoreUnwrittenRow(window.Contentlistbox(), row);
        window.Contentlistbox().Refresh();
        then(RowWrite::Refused);
        return;
    }
    if (!addingarecord && window.mySuperDb->refusedWhileQueryRuns()) {
        restoreUnwrittenRow(window.Contentlistbox(), row);
        window.Contentlistbox().Refresh();
        then(RowWrite::Refused);
        return;
    }
    showWheel(window, true);
    auto state = std::make_shared<RowWriteState>();
    const auto ended = [this, state, then](bool written) {
        const RowWrite outcome = written ? RowWrite::Written : RowWrite::Failed;
        if (state->inFrame) {
            state->outcome = outcome;
            return;
        }
        showWheel(window, false);
        then(outcome);
        dropReadBack();
    };
    bool threw = true;
    try {
        const QString sqlTable = ContentQuery::tableName(chosenTable(window));
        // While a refused new row is kept, the rows the user edits beside it are stored ones.
        const listboxcanvasClass &grid = window.Contentlistbox();
        const bool inserting = addingarecord && (grid.refusedrow < 0 || grid.refusedrow == row);
        if (inserting)
            insertnewrecord(row, sqlTable, ended);
        else
            updateeditedrecord(row, sqlTable, ended);
        threw = false;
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
    state->inFrame = false;
    if (!threw && !state->outcome)
        return; // the server answers later
    showWheel(window, false);
    then(threw ? RowWrite::Failed : *state->outcome);
    dropReadBack();
}

namespace {

// What a failed UPDATE leaves: the typed row kept for another try, or the stored row again.
// A close's write keeps the typed row whatever refused it, with the words of its cause.
void reportFailedUpdate(RecordWrites &writes, MainWindowBase &window, int64_t row, const RowWriting::Written &written,
                        bool closing)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    const QString holder = writes.lockholder(written.message);
    const QString said =
        !written.foreignKeyWords.isEmpty()
            ? written.foreignKeyWords
            : WriteRefusal::explainedFor(*window.mySuperDb, chosenTable(window), written.message, holder);
    forgetEndedTransaction(window);
    // A conflict rule (ON CONFLICT ROLLBACK) made SQLite end the transaction: every change
    // made in it is undone, so the grid shows the file, and what was typed is offered again.
    if (written.transactionEnded) {
        platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + said +
                              QStringLiteral(" SQLite's rule for this column (ON CONFLICT ROLLBACK) ended the open "
                                             "transaction and undid every change made in it since it began. What you "
                                             "typed is offered again when you edit the cell."));
        writes.keeprefusededit(row);
        revertToStored(window, grid, row);
        writes.rereadshownrowslater();
        return;
    }
    // A lock ends, a trigger's rule, a foreign key's parent or another row's value can be met
    // by the user's hand: the row stays as typed, marked, to be written when it is committed
    // again. A value the column itself refuses (NOT NULL, a type) shows what the file holds.
    if ((written.keepsTyped || !holder.isEmpty()) && (grid.refusedrow < 0 || grid.refusedrow == row)) {
        const QString cause = QStringLiteral("You have an sql error: ") + said;
        writes.tellrefusal(written.message, cause + QStringLiteral(" What you typed stays in the row, to be written "
                                                                   "when you press Return in it again."));
        writes.keeprefusededit(row);
        writes.keeprefusedrow(row, cause);
        return;
    }
    reportSqlFailure(said);
    platform::ui().MsgBox(QStringLiteral("Record failed to be updated."));
    writes.keeprefusededit(row);
    if (closing && (grid.refusedrow < 0 || grid.refusedrow == row)) {
        writes.keeprefusedrow(row, QStringLiteral("You have an sql error: ") + said);
        return;
    }
    revertToStored(window, grid, row);
}

} // namespace

// The changed columns of the row go out in one UPDATE addressed by the row's identity. A row
// that can no longer be found, or a table shown read-only, writes nothing. On a server the
// check, the write and the re-read of the row each wait on the write's task.
void RecordWrites::updateeditedrecord(int64_t row, const QString &sqlTable, std::function<void(bool)> done)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    restorependingcolumns(row);
    const auto id =
        RecordEditSql::identityValue(ContentLoadState::of(window).contentrowidentity, grid.cell(row, grid.columncount));
    if (!id) {
        reportRowNotFound();
        restoreUnwrittenRow(grid, row);
        done(false);
        return;
    }
    // The row must still be there; its edited columns' storage classes come along, so that an
    // edit keeps a blob a blob and a number a number whatever the column's affinity.
    const BoundStatement where = RecordEditSql::whereIdentity(ContentLoadState::of(window).contentrowidentity, *id);
    QString storedTypes;
    for (int64_t i = 1; i <= grid.dirtycols.Ubound(); ++i)
        storedTypes += QStringLiteral(",typeof(") + platform::quoteIdentifier(grid.heading[grid.dirtycols[i]]) + u')';
    const BoundStatement check{
        QStringLiteral("SELECT 1") + storedTypes + QStringLiteral(" FROM ") + sqlTable + where.sql, where.values};
    auto stored = std::make_shared<StoredTypes>();
    const int64_t changed = grid.dirtycols.Ubound();
    FacadeStep::run(
        window,
        [stored, check, changed](SuperDatabaseClass &db) {
            const platform::RecordSetRef found = db.SQLSelect(check.sql, check.values);
            if (!found || found->BOF() || found->EOF_())
                return;
            stored->found = true;
            for (int64_t i = 1; i <= changed; ++i)
                stored->types << (i + 1 <= found->FieldCount() ? found->IdxField(i + 1).StringValue() : QString());
        },
        [this, row, sqlTable, id = *id, where, stored, done](MainWindowBase &, const QString &) {
            writeCheckedRow(row, sqlTable, id, where, stored->found, stored->types, done);
        });
}

void RecordWrites::writeCheckedRow(int64_t row, const QString &sqlTable, const platform::DatabaseValue &id,
                                   const BoundStatement &where, bool found, const QStringList &types,
                                   const std::function<void(bool)> &done)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (!found) {
        reportRowNotFound();
        restoreUnwrittenRow(grid, row);
        done(false);
        return;
    }
    std::vector<std::pair<QString, RecordEditSql::CellValue>> assignments;
    for (int64_t i = 1; i <= grid.dirtycols.Ubound(); ++i) {
        const int64_t c = grid.dirtycols[i];
        const GridCell value = grid.cellvalue(row, c);
        const QString storedType = i - 1 < types.size() ? types[i - 1] : QString();
        const RecordEditSql::CellValue cell{grid.cell(row, c), grid.cellisnull(row, c), storedType, value.bytes};
        assignments.push_back({grid.heading[c], RecordEditSql::booleanWord(cell, declaredType(grid, c))});
    }
    BoundStatement update =
        RecordEditSql::updateStatement(sqlTable, assignments, ContentLoadState::of(window).contentrowidentity, id);
    if (update.isEmpty()) {
        done(true); // nothing was changed, so nothing needs writing
        return;
    }
    auto read = std::make_shared<ReadBack>();
    const auto readBack = readBackOnTask(row, grid.cell(row, grid.columncount), false, read);
    // A write that moves rows of other tables (a cascade, a trigger) is asked about first.
    RowWriting::write(
        window, {std::move(update), sqlTable, chosenTable(window), id, true},
        [readBack](SuperDatabaseClass &db, const RowWriting::Written &) { readBack(db); },
        [this, row, read, done](const RowWriting::Written &written) {
            if (written.declined) {
                restoreUnwrittenRow(window.Contentlistbox(), row);
                done(false);
                return;
            }
            if (written.beginFailed) {
                reportSqlFailure(WriteRefusal::explained(written.message));
                platform::ui().MsgBox(QStringLiteral("Record failed to be updated."));
                done(false);
                return;
            }
            keepReadBack(read);
            done(writtenRowShown(row, written));
        });
}

bool RecordWrites::writtenRowShown(int64_t row, const RowWriting::Written &written)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    // The server may hold the change: the user reads that, not a failure, and the lost
    // connection takes the row with it.
    if (written.code == platform::cubesql::clienterror::OutcomeUnknown) {
        platform::ui().MsgBox(written.message);
        return false;
    }
    if (written.failed()) {
        reportFailedUpdate(*this, window, row, written, closingwrite);
        return false;
    }
    if (grid.refusedrow == row) {
        grid.refusedrow = -1;
        grid.refusedcause.clear();
        refusededit.reset();
    }
    if (!written.identity) {
        RowWriting::reportUnwritten(window);
        revertToStored(window, grid, row);
        return false;
    }
    // An edited key moves the row: the grid follows it to its new identity.
    if (!written.identity->bytes.isEmpty())
        grid.setcellvalue(row, grid.columncount, *written.identity);
    playding(Prefsmodule::dontding);
    return true;
}
