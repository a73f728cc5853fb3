#pragma once
// The record writes of one window's content grid: writing an edited row back (UPDATE of an
// existing row, INSERT of a new one), reading a row back into the grid, and whether the
// grid's pending row is a new record. The Content page, the cell editors, the menu commands
// and the window's close (through the page) all write through it. Its member functions are
// defined beside it (RecordWritesUpdate.cpp, RecordWritesInsert.cpp, RecordWritesReread.cpp),
// with the row write they run (RowWriting.h).
#include "mainwindow/WindowPart.h"

#include <QtCore/QString>

#include <cstdint>

class RecordWrites : public WindowPart {
public:
    explicit RecordWrites(MainWindowBase &window) : window(window) {}
    static RecordWrites &of(MainWindowBase &window) { return WindowPart::of<RecordWrites>(window); }

    MainWindowBase &window;

    // Writes the edited content row back to its table; false (after its own messages) when
    // the write failed. While a user's query holds the connection the edit is refused (told
    // once) and dropped: the row shows its values from before it, and nothing is left pending.
    bool updaterecord(int64_t row);
    // Opens a transaction before a content write when the window works in manual-commit mode
    // and none is open; false (after its message) when BEGIN failed and the write must not run.
    bool begincontentwrite();
    // The two paths of updaterecord: UPDATE of an existing row, INSERT of a new one.
    bool updateeditedrecord(int64_t row, const QString &sqlTable);
    bool insertnewrecord(int64_t row, const QString &sqlTable);
    // Reads one content row back by its identity (or the last inserted row id) into the grid.
    void loadrecord(int64_t row, bool justinserted);
    // The pending row of the content grid is a new record (INSERT, not UPDATE); and, after
    // the next content load, a new record row is to be opened again.
    bool addingarecord = false;
    bool readdingarecord = false;
};
