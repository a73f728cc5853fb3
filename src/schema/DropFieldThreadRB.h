#pragma once
// The rebuild thread of the field drop; the rebuild itself is TableRebuildThreadRB's.
#include "schema/TableRebuildThreadRB.h"

#include <QtCore/QStringList>

#include <cstdint>

class DropFieldThreadRB final : public TableRebuildThreadRB {
public:
    QString fieldname;       // the dropped field
    int64_t fieldindex = -1; // its row in the field grid
};
