#pragma once
// The record writes of one window's content grid: writing an edited row back (UPDATE of an
// existing row, INSERT of a new one), reading a row back into the grid, and whether the
// grid's pending row is a new record. The Content page, the cell editors, the menu commands
// and the window's close (through the page) all write through it. Its member functions are
// defined beside it (RecordWritesUpdate.cpp, RecordWritesInsert.cpp, RecordWritesReread.cpp),
// with the row write they run (RowWriting.h).
#include "grid/GridCell.h"
#include "mainwindow/WindowPart.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <optional>

class RecordWrites : public WindowPart {
public:
    explicit RecordWrites(MainWindowBase &window) : window(window) {}
    static RecordWrites &of(MainWindowBase &window) { return WindowPart::of<RecordWrites>(window); }

    MainWindowBase &window;

    // What became of an edited row: written, refused and dropped while a user's query held the
    // connection (told once; the row shows its values from before the edit, nothing is left
    // pending), or failed (after its own messages).
    enum class RowWrite { Written, Refused, Failed };
    // Writes the edited content row back to its table.
    RowWrite writeRow(int64_t row);
    // As writeRow, for the callers to whom a refused edit is as good as written: nothing of it
    // is pending any more. False when the write failed.
    bool updaterecord(int64_t row) { return writeRow(row) != RowWrite::Failed; }
    // Opens a transaction before a content write when the window works in manual-commit mode
    // and none is open; false (after its message) when BEGIN failed and the write must not run.
    bool begincontentwrite();
    // A write of the shown table `table` that the database refused with `message`, in the
    // user's words; a lock names the window of this program whose transaction holds it.
    QString refusalOf(const QString &table, const QString &message);
    // The title of the window of this program whose open transaction holds the lock `message`
    // tells of; empty for another refusal, or a lock no window of this program holds.
    QString lockholder(const QString &message);
    // The two paths of updaterecord: UPDATE of an existing row, INSERT of a new one.
    bool updateeditedrecord(int64_t row, const QString &sqlTable);
    bool insertnewrecord(int64_t row, const QString &sqlTable);
    // Reads one content row back by its identity (or the last inserted row id) into the grid.
    void loadrecord(int64_t row, bool justinserted);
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

private:
    struct RefusedEdit {
        QString table;
        QByteArray identity;
        std::map<int64_t, GridCell> cells; // by grid column
    };
    std::optional<RefusedEdit> refusededit;
    bool rereadpending = false;
};
