#pragma once
// What in a database's schema no longer runs: each view that cannot be selected from, each
// virtual table that cannot read a row of what it keeps (a full-text table whose content table
// lost a column), and each trigger that cannot be compiled for the statements that fire it. SQLite itself is the judge: a
// view is selected from (no rows), a trigger's firing statements are prepared under EXPLAIN (so
// nothing runs), each trigger alone on its table or view so that a failure is its own. The
// probes that drop triggers run in a savepoint that is rolled back: the schema stays as it was.
#include "schema/TableRebuild.h"

#include <QtCore/QStringList>

class SchemaBreakage {
public:
    // One entry per broken view or trigger, worded as SQLite's ALTER TABLE words it:
    // "error in view v: no such column: price", "error in trigger t: no such column: new.price",
    // "error in table notes_fts: no such column: T.title".
    static QStringList find(RebuildConnection &connection);

    // The entries of `after` that are not in `before`: what a change broke.
    static QStringList newlyBroken(const QStringList &before, const QStringList &after);
};
