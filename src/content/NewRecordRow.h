#pragma once
// Opening a new record row at the end of the content grid: the one way the Add button and the
// re-read after a committed new row start the row the user types the next record into.
// Nothing is written to the table here: the row is marked as a new record (`addingarecord`)
// and becomes an INSERT when it is committed.
#include <cstdint>

class QString;
class TABLEBROWSER;
class listboxcanvasClass;

namespace NewRecordRow {

// The text that stands in for a CURRENT_TIME default: the local time now, as HH:mm:ss.
QString timeTextNow();

// Appends the row, fills every cell with its column's default (a CURRENT_TIME default becomes
// `timeText`), lists every column as changed, keeps those starting values for a revert and
// makes the row the only selected one. Unless the window is closing, the grid is repainted,
// the edit field opens on the row's first cell and the row counts as edited. Returns the row.
int64_t open(TABLEBROWSER &window, listboxcanvasClass &grid, const QString &timeText);

} // namespace NewRecordRow
