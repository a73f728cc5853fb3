#pragma once
// Opening a new record row at the end of the content grid: the one way the Add button and the
// re-read after a committed new row start the row the user types the next record into.
// Nothing is written to the table here: the row is marked as a new record (`addingarecord`)
// and becomes an INSERT when it is committed.
#include <QtCore/QString>

#include <cstdint>

class MainWindowBase;
class listboxcanvasClass;

namespace NewRecordRow {

// The text that stands in for a CURRENT_TIME default: the local time now, as HH:mm:ss.
QString timeTextNow();

// What a new row's cell shows for its column's default, given as the schema reports it (SQL
// text): the value a literal stands for ('n/a' shows n/a, NULL shows NULL), `timeText` for
// CURRENT_TIME, and any other default (a number, CURRENT_DATE, an expression) as written.
struct DefaultShown {
    QString text;
    bool isnull = false;
    bool operator==(const DefaultShown &) const = default;
};
DefaultShown defaultCell(const QString &defaultValue, const QString &timeText);

// Appends the row, fills every cell with its column's default, lists every column as changed,
// keeps those starting values for a revert and for telling which cells the user changed, and
// makes the row the only selected one. Unless the window is closing, the grid is repainted,
// the edit field opens on the row's first editable cell (past the row-id column a table
// without an INTEGER PRIMARY KEY shows) and the row counts as edited. Returns the row.
int64_t open(MainWindowBase &window, listboxcanvasClass &grid, const QString &timeText);

// Whether cell (row, col) of the new row still holds the value it opened with: the user did
// not change it, so its column is left to the database's own default (or NULL).
bool untouched(const listboxcanvasClass &grid, int64_t row, int64_t col);

} // namespace NewRecordRow
