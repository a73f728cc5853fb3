#pragma once
// The record writes of one window's content grid: writing an edited row back (UPDATE of an
// existing row, INSERT of a new one), reading a row back into the grid, and whether the
// grid's pending row is a new record. Its member functions are defined beside it
// (RecordWritesUpdate.cpp, RecordWritesInsert.cpp, RecordWritesReread.cpp), with the row write
// they run (RowWriting.h), as the shown table's write rule that the load made says
// (contentrows/ContentWriteRule.h), the new record row (NewRecordRow.h) and the edits a write
// refused (RefusedEdits.cpp): this folder is the whole write mechanism, and every write below
// reaches the file through core/writeroom/.
//
// The doors that write through it: the Content page (a cell edited in the grid, a move off the
// edited row, Add, Duplicate and Delete records, Set global value, a search, a reload or another
// table chosen, a cell editor's text given back to the grid), the single-record view, the Edit
// and File menu commands, and the window's close (through the page).
#include "contentrows/ContentLoadFollower.h"
#include "sqltext/BoundStatement.h"
#include "grid/GridCell.h"
#include "mainwindow/WindowPart.h"
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class SuperDatabaseClass;
namespace RowWriting {
struct Written;
}

class RecordWrites : public WindowPart, public ContentLoadFollower {
public:
    explicit RecordWrites(MainWindowBase &window) : window(window) {}
    static RecordWrites &of(MainWindowBase &window) { return WindowPart::of<RecordWrites>(window); }

    MainWindowBase &window;

    // What became of an edited row: written, refused and dropped while a user's query held the
    // connection (told once; the row shows its values from before the edit, nothing is left
    // pending), or failed (after its own messages).
    enum class RowWrite { Written, Refused, Failed };
    // Writes the edited content row back to its table, then `then` with what became of it: at
    // once on a local file; on a server once the server has answered and the row has been read
    // back (the window's input held meanwhile, FacadeStep), with no wait on the interface thread.
    void writeRow(int64_t row, std::function<void(RowWrite)> then);
    // The same write for a door that goes on only once it is done: on a server its waits stay on
    // the interface thread (FacadeStep::InPlace).
    RowWrite writeRow(int64_t row);
    // For a door that writes the pending row `row` before it goes on (a press on another row, the
    // table chooser, ...), reached by an input event on a window whose writes wait for a server:
    // the row's write starts with the window's input held, the door's event is claimed, and true
    // says the door does nothing more now. Once the write has ended the event is given back first
    // (HeldInput), so the door runs again, whole, and its write of `row` takes what became of
    // this one instead of writing again: a refusal or a failure is handled and told as at once,
    // and the row read back is what its loadrecord shows. False where the door goes on at once as
    // it always has: on a local file, for the event given back, or reached by no input event.
    bool writeBeforeGoingOn(int64_t row);
    // As writeRow, for the callers to whom a refused edit is as good as written: nothing of it
    // is pending any more. False when the write failed.
    void updaterecord(int64_t row, std::function<void(bool written)> then);
    bool updaterecord(int64_t row) { return writeRow(row) != RowWrite::Failed; }
    // The same writes for a close, which asks right after a refusal whether to retry or discard
    // the row: whatever refused it, what was typed stays pending, for the Retry to write again
    // and, should that be refused too, for the next close.
    void updaterecordbeforeclose(int64_t row, std::function<void(bool written)> then);
    bool updaterecordbeforeclose(int64_t row);
    // Opens a transaction before a content write when the window works in manual-commit mode
    // and none is open; false (after its message) when BEGIN failed and the write must not run.
    bool begincontentwrite();
    // A write of the shown table `table` that the database refused with `message`, in the
    // user's words; a lock names the window of this program whose transaction holds it.
    QString refusalOf(const QString &table, const QString &message);
    // The title of the window of this program whose open transaction holds the lock `message`
    // tells of; empty for another refusal, or a lock no window of this program holds.
    QString lockholder(const QString &message);
    // The one box of a write the database refused with `message`, saying `text`: when the lock
    // of another window's transaction refused it, with the button that brings that window to
    // the front (TransactionHolder::tellLockHeldBy). Every door that writes the shown table
    // tells its refusal through here.
    void tellrefusal(const QString &message, const QString &text);
    // The two paths of updaterecord: UPDATE of an existing row, INSERT of a new one; `done` gets
    // whether it was written.
    void updateeditedrecord(int64_t row, const QString &sqlTable, std::function<void(bool)> done);
    void insertnewrecord(int64_t row, const QString &sqlTable, std::function<void(bool)> done);
    // Reads one content row back by its identity (or the last inserted row id) into the grid.
    // After a write on a server the row was read on the write's task: that is what shows.
    void loadrecord(int64_t row, bool justinserted);
    // A content row as a task read it right after its write on a server: the identity text it
    // was read by and the record set (null when there was nothing to read it by).
    struct ReadBack {
        int64_t row = -1;
        QString idText;
        platform::RecordSetRef rs;
    };
    // What the task of a write on a server reads after it: row `row` by `idText`, or, for a row
    // just inserted into a row-id table with no identity of its own yet, by the last inserted
    // row id. Built on the interface thread; the record set lands in `into`.
    std::function<void(SuperDatabaseClass &)> readBackOnTask(int64_t row, const QString &idText, bool byLastRowId,
                                                             std::shared_ptr<ReadBack> into) const;
    // The same read by an identity text the task itself finds (a copy's new row id).
    std::function<void(SuperDatabaseClass &, const QString &idText)>
    readBackByIdOnTask(int64_t row, std::shared_ptr<ReadBack> into) const;
    // Hands the row read back to the loadrecord calls of that row until the write's door has
    // gone on (writeRow's `then`), then drops it.
    void keepReadBack(const std::shared_ptr<ReadBack> &read);
    void dropReadBack() { readback.reset(); }
    // A write changed rows besides its own (a trigger, a cascade, a REPLACE): once the event
    // that wrote has ended, the Content page reads its shown rows again, unless another load
    // has started meanwhile. Asked twice before then, it reads them once.
    void rereadshownrowslater();
    // The pending row of the content grid is a new record (INSERT, not UPDATE); and, after
    // the next content load, a new record row is to be opened again.
    bool addingarecord = false;
    bool readdingarecord = false;

    // What was typed into a row whose write the file refused (a lock, a trigger): the row shows
    // what the file holds again, and each typed cell is offered once more when it is next
    // edited in place, so the user can retry without typing it again.
    void keeprefusededit(int64_t row);
    // A new row whose INSERT the file refused stays as the pending row, with what was typed,
    // marked with `cause` (the grid's refusedrow); the next commit of it tries the INSERT again.
    // So does a stored row whose UPDATE met the lock of another window's transaction, with its
    // changed columns, until that transaction ends: its next commit tries the UPDATE again.
    void keeprefusedrow(int64_t row, const QString &cause);
    // The refused row is a new record (taken back whole), not a stored row kept pending.
    bool refusedrowisnew() const;
    // The user takes the refused new row back: it leaves the grid and nothing of it is pending.
    void takebackrefusednewrow();
    std::optional<GridCell> takerefusedcell(int64_t row, int64_t col);
    // The columns a stored row kept pending changed go out again with its next commit, whatever
    // the grid's edit has been meanwhile (a press on another row forgets its changed columns).
    void restorependingcolumns(int64_t row);

    // A stored row pending when the window's server connection went (typed, or kept after a
    // refusal) stays in the grid as typed, marked pending, and the typed cells are kept with
    // the database's name (`database`): false, with nothing kept, for a row that cannot be
    // found again (a new record, no identity). Connected again, the window sets the row aside
    // before it refills its lists (setasidekeptrow), shows the table named again
    // (tablekeptthroughloss), and once that table's rows are in, the row of the same identity
    // shows the typed cells again, pending, to be written on the next Return in it
    // (restorekeptrow, after every content load).
    bool keeprowthroughloss(int64_t row, const QString &database);
    void setasidekeptrow();
    QString tablekeptthroughloss(const QString &database);
    void restorekeptrow();
    // After every content load (RecordWritesAfterLoad.cpp): restorekeptrow, and the new record
    // row asked for while another was pending (readdingarecord) opens.
    void contentRowsShown(listboxcanvasClass &grid) override;

private:
    struct RefusedEdit {
        QString table;
        QByteArray identity;
        std::map<int64_t, GridCell> cells; // by grid column
    };
    std::optional<RefusedEdit> refusededit;
    // The database of a row kept through a lost connection, and whether it is set aside until
    // its table's rows are loaded again.
    struct KeptThroughLoss {
        QString database;
        bool settingaside = false;
    };
    std::optional<KeptThroughLoss> keptthroughloss;
    std::optional<ReadBack> readback;
    // What became of the write a door started before going on, and the row it read back, for
    // the write of that row the door makes when its event is given back.
    struct KeptWrite {
        int64_t row = -1;
        RowWrite outcome = RowWrite::Failed;
        std::optional<ReadBack> read;
        bool leftedited = false; // whether the row was pending still once the write had ended
    };
    std::optional<KeptWrite> keptwrite;
    // How deep the writes that wait in place run now: no door starts a write of its own then.
    int writinginplace = 0;
    bool closingwrite = false; // a close's write is under way (updaterecordbeforeclose)
    // The UPDATE's second half, once the row's check has come (RecordWritesUpdate.cpp): whether
    // it is still there, and the storage classes of its changed columns.
    void writeCheckedRow(int64_t row, const QString &sqlTable, const platform::DatabaseValue &id,
                         const BoundStatement &where, bool found, const QStringList &types,
                         const std::function<void(bool)> &done);
    // What the INSERT left, told and shown (RecordWritesInsert.cpp); true when it was written.
    bool insertedRowShown(int64_t row, const QString &shownTable, const RowWriting::Written &written);
    // What the UPDATE left, told and shown; true when the row was written.
    bool writtenRowShown(int64_t row, const RowWriting::Written &written);
    bool rereadpending = false;
};
