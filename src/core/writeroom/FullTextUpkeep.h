#pragma once
// Whether a write left a full-text index that reads its text from another table out of step
// with that text, asked of SQLite inside the write's savepoint: an index whose own tables the
// write wrote was kept by a trigger; any other is asked to check itself against its text (FTS5's
// strict integrity-check, FTS4's), which finds what a missing trigger left behind whatever
// trigger it is. Only the indexes over a table the write changed are checked, so a write of a
// table no such index reads costs one read of the schema.
#include "core/writeroom/WriteRecord.h"

#include <QtCore/QStringList>

struct sqlite3;

namespace FullTextUpkeep {

// The indexes over the tables `record` shows changed that no longer match their text, on the
// connection `handle` that wrote them, the savepoint still open.
QStringList staleIndexes(sqlite3 *handle, const WriteRecord &record);

} // namespace FullTextUpkeep
