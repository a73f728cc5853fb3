#pragma once
// The drop of a field tried where it can do no harm, and what stood in its way: SQLite's own
// ALTER TABLE ... DROP COLUMN, after the indexes that go with the field, tried again after each
// view or trigger its refusal names has been dropped out of the way, until SQLite makes the drop
// or refuses it for a reason that names no view or trigger; then the virtual tables that can no
// longer read what they keep and the triggers that no longer compile, beyond those that were so
// before. The caller gives the place (DropTrialSql) and throws away what the trial changed.
#include "structure/DropTrialSql.h"
#include "structure/FieldDropProbe.h"

#include <QtCore/QStringList>

#include <vector>

class FieldDropTrial {
public:
    static std::vector<FieldDropProbe::Blocker> blockers(const DropTrialSql &sql, const QString &table,
                                                         const QString &field, const QStringList &indexes);
};
