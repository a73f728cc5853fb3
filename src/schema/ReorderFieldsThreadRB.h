#pragma once
// The rebuild thread of the field reorder; the rebuild itself is TableRebuildThreadRB's.
#include "schema/TableRebuildThreadRB.h"

#include <QtCore/QStringList>

#include <cstdint>

class ReorderFieldsThreadRB final : public TableRebuildThreadRB {
public:
    QString fieldname;     // the moved field, for the record
    QStringList fieldlist; // the field names in their new order
};
