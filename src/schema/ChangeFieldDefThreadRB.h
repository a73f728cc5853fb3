#pragma once
// The rebuild thread of a field's changed definition; the rebuild itself is TableRebuildThreadRB's.
#include "schema/TableRebuildThreadRB.h"

#include <QtCore/QStringList>

#include <cstdint>

class ChangeFieldDefThreadRB final : public TableRebuildThreadRB {
public:
    int64_t fieldindex = -1; // the changed field's row in the field grid
    QString fieldstring;     // the changed definition by itself
};
