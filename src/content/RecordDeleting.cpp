// Deleting records from the Content page: the selected rows (footer button, or the Delete key
// after a question) and every row of the shown table (footer button, after a question). Both
// run on a task, the busy wheel turning and the window answering meanwhile. The selected rows
// go in one savepoint, as one DELETE over their row ids on a local file, so either all of them
// are deleted or none is, and the grid loses only rows that are really gone from the table: it
// keeps the rows it holds but those, made on the task.
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/TransactionHolder.h"
#include "prefs/Prefsmodule.h"
#include "recordwrites/RecordWrites.h"
#include "contentrows/ContentLoadState.h"

#include "content/ContentPage.h"
#include "contentrows/ContentQuery.h"
#include "content/ContentRecordSql.h"
#include "controls/FooterBarCanvas.h"
#include "contentrows/ContentCellText.h"
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "core/WriteRefusal.h"
#include "dialogs/SaveChangesModal.h"
#include "grid/CellCodec.h"
#include "grid/GridCellArray.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/UI.h"
#include "resources/SuccessSound.h"
#include "sqltext/RowMatch.h"
#include "core/writeroom/WriteRoom.h"
#include "schema/FacadeWorkCompletionTimer.h"
#include "schema/FacadeWorkThreadRB.h"
#include "recordwrites/RowWriting.h"
#include "schema/StructuralTasks.h"

#include <atomic>
#include <QtCore/QSet>

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace {

const QString kSavepoint = QStringLiteral("quor_delete_rows");

bool isNoTable(const QString &chooserText)
{
    return chooserText.isEmpty() || chooserText.compare(QLatin1String("Table Name"), Qt::CaseInsensitive) == 0;
}

// The selected rows that exist, each once, from the last to the first, so that removing one
// leaves the positions of those still to come as they are.
std::vector<int64_t> selectedRowsLastFirst(const listboxcanvasClass &grid)
{
    std::vector<int64_t> rows;
    for (int64_t n = 1; n <= grid.selectedrows.Ubound(); ++n) {
        const int64_t row = grid.selectedrows[n];
        if (row >= 0 && row < grid.listcount())
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void clearSelection(listboxcanvasClass &grid)
{
    grid.selected.Clear();
    grid.selected.Redim(grid.listcount() - 1);
    grid.selectedrows.Redim(0);
}

// The grid once rows have left it: nothing selected or being edited, the scroll bar fitted.
void settleAfterRemoval(listboxcanvasClass &grid)
{
    grid.listindex(-1);
    grid.editrow = -1;
    clearSelection(grid);
    grid.recalibratescrollbar();
    grid.Refresh();
}

// A deletion of selected rows as its thread gets it and hands it back. Nothing on the UI thread
// grows with the rows: the thread reads the rows' identities from a copy of the grid's rows
// (shared, not copied) and makes the rows that remain, which the grid then takes whole.
struct SelectedDeletion {
    std::shared_ptr<const GridCellArray> shown; // the grid's rows at the start; the thread lets go
    std::vector<int64_t> rows;                  // positions, the last first
    int64_t identityColumn = 0;
    CellCodec codec;
    QString table;      // as the statements name it
    QString shownTable; // as the schema names it
    QString identity;
    QString lockHolder;   // the window of this program whose transaction held the file at the start
    QString refusal;      // filled by the thread: the database's words when it refused the deletion
    uint64_t version = 0; // of the grid's rows at the start
    // Filled by the thread: each deleted row's identity text, and the rows left after a success.
    QStringList identities;
    std::optional<GridCellArray> kept;
    bool othersChanged = false; // the DELETE's triggers or foreign keys changed rows of their own
    // What they changed, in SQLite's figures (the write room's record), told once the rows are
    // gone; and who the file's change notice comes from.
    QString othersWords;
    const void *sender = nullptr;
    // The full-text indexes over the table's text to rebuild once the rows are gone (the user
    // asked to), and what failed of that.
    QStringList rebuild;
    QString rebuildFailure;
    // The indexes the user was asked about before; those SQLite left unsound besides, rebuilt
    // with the deletion all the same, told.
    QStringList asked;
    QString rebuiltWords;
};

const QString kRowNotFound = QStringLiteral("A selected record was not found in its table, so no row was deleted.");

// Runs the statements inside one savepoint (a server's, which cannot tell which rows a statement
// reached); on the first failure everything done inside it is undone. The error message of the
// failure, or nothing when all succeeded.
std::optional<QString> runAllOrNone(SuperDatabaseClass &db, const std::vector<BoundStatement> &statements,
                                    std::atomic<int64_t> &done)
{
    db.SQLExecute(QStringLiteral("SAVEPOINT ") + kSavepoint);
    if (db.errorcode() != 0)
        return db.errormessage();
    for (const BoundStatement &statement : statements) {
        db.SQLExecute(statement.sql, statement.values);
        if (db.errorcode() != 0) {
            const QString message = db.errormessage();
            db.SQLExecute(QStringLiteral("ROLLBACK TO ") + kSavepoint);
            db.SQLExecute(QStringLiteral("RELEASE ") + kSavepoint);
            return message;
        }
        done.fetch_add(1, std::memory_order_relaxed);
    }
    db.SQLExecute(QStringLiteral("RELEASE ") + kSavepoint);
    if (db.errorcode() != 0) {
        const QString message = db.errormessage();
        db.SQLExecute(QStringLiteral("ROLLBACK TO ") + kSavepoint);
        db.SQLExecute(QStringLiteral("RELEASE ") + kSavepoint);
        return message;
    }
    return std::nullopt;
}

// The grid rows the deleted rows now hold: their old positions while the grid still shows the
// same rows there; else (the grid was sorted meanwhile) every row with a deleted identity.
std::vector<int64_t> rowsNowHolding(const listboxcanvasClass &grid, const std::vector<int64_t> &rows,
                                    const QStringList &identities)
{
    bool unmoved = true;
    for (size_t i = 0; i < rows.size() && unmoved; ++i)
        unmoved = rows[i] < grid.listcount() && grid.cell(rows[i], grid.columncount) == identities[qsizetype(i)];
    if (unmoved)
        return rows;
    const QSet<QString> gone(identities.begin(), identities.end());
    std::vector<int64_t> found;
    for (int64_t row = grid.listcount() - 1; row >= 0; --row)
        if (gone.contains(grid.cell(row, grid.columncount)))
            found.push_back(row);
    return found;
}

const QString kNoRowId = QStringLiteral("A selected row has no row id, so no row was deleted.");

// Undoes and ends the deletion's savepoint; `message` is handed back.
QString undone(SuperDatabaseClass &db, const QString &message)
{
    db.SQLExecute(QStringLiteral("ROLLBACK TO ") + kSavepoint);
    db.SQLExecute(QStringLiteral("RELEASE ") + kSavepoint);
    return message;
}

// The rows deleted on a local file in one savepoint, as one DELETE over their row ids (a table
// identified by its key: one per batch of thousands of rows); each statement must reach every
// row it names, else nothing is deleted. The failure's message, if any.
std::optional<QString> deleteAmong(SuperDatabaseClass &db, const QString &table, const QString &identity,
                                   const std::vector<platform::DatabaseValue> &ids, std::atomic<int64_t> &done)
{
    db.SQLExecute(QStringLiteral("SAVEPOINT ") + kSavepoint);
    if (db.errorcode() != 0)
        return db.errormessage();
    const size_t perStatement = RowMatch::rowsPerStatement(identity, true);
    for (size_t first = 0; first < ids.size(); first += perStatement) {
        const std::vector<platform::DatabaseValue> batch(
            ids.begin() + qsizetype(first),
            ids.begin() + qsizetype(first + std::min(ids.size() - first, perStatement)));
        const BoundStatement where = RowMatch::whereAmong(identity, batch, true);
        db.SQLExecute(QStringLiteral("DELETE FROM ") + table + where.sql, where.values);
        if (db.errorcode() != 0)
            return undone(db, db.errormessage());
        // The rows the DELETE itself removed (not those its triggers or foreign keys did).
        const platform::RecordSetRef reached = db.SQLSelect(QStringLiteral("SELECT changes()"));
        if (db.errorcode() != 0 || !reached || reached->EOF_())
            return undone(db, db.errormessage());
        if (reached->IdxField(1).IntegerValue() != int64_t(batch.size()))
            return undone(db, kRowNotFound);
        done.fetch_add(int64_t(batch.size()), std::memory_order_relaxed);
    }
    db.SQLExecute(QStringLiteral("RELEASE ") + kSavepoint);
    if (db.errorcode() != 0)
        return undone(db, db.errormessage());
    return std::nullopt;
}

// A row named twice is deleted once: each identity once (row ids by number, keys by text).
void dropRepeats(std::vector<platform::DatabaseValue> &ids)
{
    const auto less = [](const platform::DatabaseValue &a, const platform::DatabaseValue &b) {
        return a.type == platform::ValueType::Integer && b.type == platform::ValueType::Integer
                   ? a.IntegerValue() < b.IntegerValue()
                   : a.StringValue() < b.StringValue();
    };
    const auto same = [&](const platform::DatabaseValue &a, const platform::DatabaseValue &b) {
        return !less(a, b) && !less(b, a);
    };
    std::sort(ids.begin(), ids.end(), less);
    ids.erase(std::unique(ids.begin(), ids.end(), same), ids.end());
}

// The local deletion in the write room: what SQLite deleted or changed besides the named rows (a
// cascade through a tree, a trigger emptying other tables) is kept to be told, and every window
// on the file hears of it. Without the room (an encrypted file) the changes are counted.
std::optional<QString> deleteInRoom(SuperDatabaseClass &db, SelectedDeletion &job,
                                    const std::vector<platform::DatabaseValue> &ids, std::atomic<int64_t> &done)
{
    WriteRoom room(db, job.shownTable, job.sender);
    room.open();
    const std::optional<int64_t> before = room.recording() ? std::nullopt : RowWriting::totalChanges(db);
    std::optional<QString> failure = deleteAmong(db, job.table, job.identity, ids, done);
    room.written();
    if (failure) {
        if (*failure != kRowNotFound) {
            job.refusal = *failure;
            failure = QStringLiteral("You have an sql error: ") +
                      RowWriting::refusalWords(db, room, job.shownTable, *failure, job.lockHolder, [&] {
                          std::atomic<int64_t> again{0};
                          return !deleteAmong(db, job.table, job.identity, ids, again);
                      });
        }
        room.undo();
        return failure;
    }
    if (room.recording()) {
        job.othersWords = room.record().otherRowsWords(int64_t(ids.size()), true);
        const WriteRecord::Counts own = room.record().of(job.shownTable.toUtf8());
        job.othersChanged = !job.othersWords.isEmpty() || own.total() > int64_t(ids.size());
        job.rebuiltWords = RowWriting::rebuildLeftStale(db, room, job.asked);
    } else {
        const std::optional<int64_t> after = RowWriting::totalChanges(db);
        job.othersChanged = !before || !after || *after - *before > int64_t(ids.size());
    }
    if (!room.keep()) {
        job.refusal = room.failure;
        return QStringLiteral("You have an sql error: ") +
               WriteRefusal::explainedFor(db, job.shownTable, room.failure, job.lockHolder);
    }
    return std::nullopt;
}

// The deletion's thread: the rows' identities, their statements run all or none, and the rows
// the grid keeps. The copy of the grid's rows is let go here, off the UI thread.
QString deleteOnTask(SuperDatabaseClass &db, SelectedDeletion &job, bool local, std::atomic<int64_t> &done)
{
    const std::shared_ptr<const GridCellArray> shown = std::move(job.shown);
    std::vector<platform::DatabaseValue> ids;
    ids.reserve(job.rows.size());
    job.identities.reserve(qsizetype(job.rows.size()));
    for (int64_t row : job.rows) {
        const bool isNull = shown->IsNull(row, job.identityColumn);
        const QString text = isNull ? CellCodec::nullMarker() : job.codec.text(shown->Row(row), job.identityColumn);
        const auto identity = ContentRecordSql::identityValue(job.identity, text, isNull);
        if (!identity)
            return kNoRowId;
        ids.push_back(*identity);
        job.identities << text;
    }
    dropRepeats(ids);
    std::optional<QString> failure;
    if (local) {
        failure = deleteInRoom(db, job, ids, done);
    } else {
        std::vector<BoundStatement> statements;
        statements.reserve(ids.size());
        for (const platform::DatabaseValue &id : ids)
            statements.push_back(ContentRecordSql::deleteRowStatement(job.table, job.identity, id));
        failure = runAllOrNone(db, statements, done);
        if (failure && *failure != kRowNotFound) {
            job.refusal = *failure;
            failure = QStringLiteral("You have an sql error: ") +
                      WriteRefusal::explainedFor(db, job.shownTable, *failure, job.lockHolder);
        }
    }
    if (failure)
        return *failure;
    job.rebuildFailure = RowWriting::rebuildIndexes(db, job.rebuild);
    job.kept = shown->Without(job.rows);
    return QString();
}

} // namespace

bool ContentPage::hascontentdatabase() const
{
    return window.AMConnectedtoServer ? window.myServerdb != nullptr : window.myrealdb != nullptr;
}

bool ContentPage::refusecontentwrites()
{
    const QString refusal = ContentLoadState::of(window).contentwriterule.refusal;
    if (refusal.isEmpty())
        return false;
    platform::ui().Beep();
    platform::ui().MsgBox(refusal);
    return true;
}

bool ContentPage::refusereadonlycontent()
{
    if (refusecontentwrites())
        return true;
    if (!ContentLoadState::of(window).contentreadonly())
        return false;
    platform::ui().Beep();
    platform::ui().MsgBox(
        QStringLiteral("The rows of this table can not be told apart, so they can not be changed here."));
    return true;
}

bool ContentPage::deleteselectedcontentrows(bool playSuccessSound)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    auto job = std::make_shared<SelectedDeletion>();
    job->rows = selectedRowsLastFirst(grid);
    if (job->rows.empty()) {
        clearSelection(grid);
        grid.Refresh();
        return true;
    }
    // The refused new row alone is not in the file: "-" takes it back.
    if (job->rows.size() == 1 && job->rows.front() == grid.refusedrow && RecordWrites::of(window).refusedrowisnew()) {
        RecordWrites::of(window).takebackrefusednewrow();
        return true;
    }
    if (refusereadonlycontent() || !grid.finishpendingedit())
        return false;
    job->shown = std::make_shared<const GridCellArray>(grid.cells);
    job->identityColumn = grid.columncount;
    job->codec = grid.codec();
    job->shownTable = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text();
    job->table = ContentQuery::tableName(job->shownTable);
    job->identity = ContentLoadState::of(window).contentrowidentity;
    job->lockHolder = TransactionHolder::otherWindowTitle(window);
    job->sender = &RecordWrites::of(window);
    job->version = grid.cells.Version();
    job->asked = ContentLoadState::of(window).contentwriterule.unkeptIndexes;
    job->rebuild = RowWriting::askToRebuild(window);
    auto timer = std::make_shared<FacadeWorkCompletionTimer>();
    const uint64_t load = ContentLoadState::of(window).contentloadgeneration;
    timer->done = [job, load, playSuccessSound](MainWindowBase &window, const QString &failure) {
        if (!failure.isEmpty()) {
            RecordWrites::of(window).tellrefusal(job->refusal, failure);
            return;
        }
        listboxcanvasClass &shown = window.Contentlistbox();
        const int64_t before = shown.listcount();
        // A grid loaded again meanwhile already shows the table without the rows; one whose rows
        // changed meanwhile (a sort) loses them where they are now.
        if (ContentLoadState::of(window).contentloadgeneration == load && job->kept &&
            shown.cells.Version() == job->version) {
            shown.replacerows(std::move(*job->kept));
            settleAfterRemoval(shown);
        } else if (ContentLoadState::of(window).contentloadgeneration == load) {
            ContentPage::of(window).removedeletedrows(rowsNowHolding(shown, job->rows, job->identities));
        }
        // The record count drops by the rows that went.
        auto &status = window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas531"));
        status.text = ContentCellText::recordsCountChanged(status.text, shown.listcount() - before);
        status.Refresh();
        if (job->kept)
            job->kept->Clear(); // rows not taken go on a thread of their own
        // Letting go of the identities of many rows takes the allocator long enough to stall
        // the window (the grid's old rows are being freed meanwhile): a thread of its own does it.
        std::thread([identities = std::exchange(job->identities, {}), rows = std::exchange(job->rows, {})] {}).detach();
        if (!job->rebuiltWords.isEmpty())
            platform::ui().MsgBox(job->rebuiltWords);
        RowWriting::tellRebuildFailure(job->rebuildFailure);
        if (playSuccessSound)
            playding(Prefsmodule::dontding);
        // A cascade or trigger into the shown table may have taken rows the grid still shows.
        if (job->othersChanged)
            RecordWrites::of(window).rereadshownrowslater();
        if (!job->othersWords.isEmpty())
            platform::ui().MsgBox(QStringLiteral("SQLite changed other rows with it: %1.").arg(job->othersWords));
    };
    const bool local = !window.AMConnectedtoServer;
    return StructuralTasks::of(window).startdatabasework(
        [job, local](SuperDatabaseClass &db, FacadeWorkThreadRB &task) {
            return deleteOnTask(db, *job, local, task.stepsDone);
        },
        timer);
}

void ContentPage::removedeletedrows(const std::vector<int64_t> &rows)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    grid.removerows(rows);
    settleAfterRemoval(grid);
}

void ContentPage::Canvas5_Action(FooterBarCanvas &)
{
    if (!hascontentdatabase())
        return;
    if (isNoTable(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text())) {
        platform::ui().Beep();
        return;
    }
    // Nothing selected: nothing to do, and the selection stays as it is.
    listboxcanvasClass &grid = window.Contentlistbox();
    if (grid.selectedrows.Ubound() < 1)
        return;
    // The rows go once the pending row is written (deleteselectedcontentrows): the press comes
    // back then. The refused new row alone is taken back unwritten, and a read-only table is
    // told so before anything is written.
    const std::vector<int64_t> rows = selectedRowsLastFirst(grid);
    const bool refusedAlone = rows.size() == 1 && rows.front() == grid.refusedrow &&
                              RecordWrites::of(window).refusedrowisnew();
    if (!rows.empty() && !refusedAlone && !ContentLoadState::of(window).contentreadonly() && writespendingrowfirst())
        return;
    deleteselectedcontentrows(true);
}

namespace {

bool confirmDeletingAllRows()
{
    Module1::modalresponse = false;
    {
        SaveChangesModal question;
        question.setTitle(QStringLiteral("Delete All Records"));
        question.StaticText1().setText(
            QStringLiteral("This will delete all records in this table.  Are you sure you want to do this...?"));
        question.StaticText2().setText(QStringLiteral("This can not be undone."));
        question.PushButton1().setCaption(QStringLiteral("Delete"));
        question.PushButton3().setCaption(QStringLiteral("Don't Delete"));
        question.DestroysData();
        question.ShowModal();
    }
    return Module1::modalresponse;
}

} // namespace

void ContentPage::Canvas5223_Action(FooterBarCanvas &)
{
    if (!hascontentdatabase())
        return;
    const QString name = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text();
    if (isNoTable(name)) {
        platform::ui().Beep();
        return;
    }
    if (refusecontentwrites() || !confirmDeletingAllRows())
        return;
    // The indexes over the table's text to rebuild once it is empty, and what failed of that.
    struct Rebuild {
        QStringList indexes;
        QString failure;
        QString othersWords;  // what SQLite deleted or changed with the rows, in its figures
        QStringList asked;    // the indexes the user was asked about
        QString rebuiltWords; // those SQLite left unsound besides, rebuilt with the deletion
        QString refusal;      // a foreign key's refusal, with the rows SQLite finds blocking it
    };
    auto rebuild = std::make_shared<Rebuild>();
    rebuild->asked = ContentLoadState::of(window).contentwriterule.unkeptIndexes;
    rebuild->indexes = RowWriting::askToRebuild(window);
    auto timer = std::make_shared<FacadeWorkCompletionTimer>();
    const uint64_t load = ContentLoadState::of(window).contentloadgeneration;
    timer->done = [load, name, rebuild](MainWindowBase &window, const QString &failure) {
        if (!failure.isEmpty()) {
            RecordWrites &writes = RecordWrites::of(window);
            writes.tellrefusal(failure,
                               QStringLiteral("You have an sql error: ") +
                                   (rebuild->refusal.isEmpty() ? writes.refusalOf(name, failure) : rebuild->refusal));
            return;
        }
        // The grid keeps its columns and reads the table again: the footer counts what the file
        // holds (nothing, or what a trigger put back), not what was assumed.
        if (ContentLoadState::of(window).contentloadgeneration == load) {
            ContentPage::of(window).emptycontentgrid();
            ContentPage::of(window).rereadShownRows();
        }
        if (!rebuild->rebuiltWords.isEmpty())
            platform::ui().MsgBox(rebuild->rebuiltWords);
        RowWriting::tellRebuildFailure(rebuild->failure);
        if (!rebuild->othersWords.isEmpty())
            platform::ui().MsgBox(QStringLiteral("SQLite changed other rows with it: %1.").arg(rebuild->othersWords));
        playding(Prefsmodule::dontding);
    };
    StructuralTasks::of(window).startdatabasework(
        [statement = ContentRecordSql::deleteAllStatement(ContentQuery::tableName(name)), rebuild, name,
         sender = static_cast<const void *>(&RecordWrites::of(window))](SuperDatabaseClass &db, FacadeWorkThreadRB &) {
            WriteRoom room(db, name, sender);
            room.open();
            db.SQLExecute(statement);
            QString failure = FacadeWorkThreadRB::failureOf(db);
            room.written();
            if (!failure.isEmpty()) {
                if (WriteRefusal::isForeignKeyRefusal(failure))
                    rebuild->refusal = RowWriting::refusalWords(db, room, name, failure, {}, [&] {
                        db.SQLExecute(statement);
                        return db.errorcode() == 0;
                    });
                room.undo();
                return failure;
            }
            rebuild->othersWords = room.record().otherRowsWords(room.record().changes, true);
            rebuild->rebuiltWords = RowWriting::rebuildLeftStale(db, room, rebuild->asked);
            if (!room.keep())
                return room.failure;
            rebuild->failure = RowWriting::rebuildIndexes(db, rebuild->indexes);
            return failure;
        },
        timer);
}

void ContentPage::emptycontentgrid()
{
    listboxcanvasClass &grid = window.Contentlistbox();
    // The rows are gone, and with them any edit still pending in one of them.
    grid.recordwasedited = false;
    grid.dirtycols.Redim(0);
    grid.editrow = -1;
    grid.editcolumn = -1;
    RecordWrites::of(window).addingarecord = false;
    grid.deleteallrows();
    clearSelection(grid);
    grid.Refresh();
}
