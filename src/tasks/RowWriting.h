#pragma once
// One content row's UPDATE or INSERT, run so that it tells which row it reached: on a local
// file the statement returns the identity the row has after it (an edited key moves the row),
// and a write that reached no row gives nothing. SQLite refuses RETURNING on virtual tables
// (full-text, R*Tree, ...): there the row is read back by its rowid after the write. A server
// connection reports no rows back: a write that ran there gives an empty cell.
#include "core/BoundStatement.h"
#include "grid/GridCell.h"

#include <optional>

class MainWindowBase;

namespace RowWriting {

// Runs `statement` (an UPDATE or INSERT of the shown table `sqlTable`) on the window's
// connection. `updatedId` is the identity an UPDATE addresses (nothing for an INSERT). The
// caller reads the connection's error first: nothing comes back from a failed write either.
std::optional<GridCell> writeReturningIdentity(MainWindowBase &window, BoundStatement statement,
                                               const QString &sqlTable,
                                               const std::optional<platform::DatabaseValue> &updatedId = {});

} // namespace RowWriting
