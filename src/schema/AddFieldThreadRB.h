#pragma once
// The rebuild thread of an added field; the rebuild itself is TableRebuildThreadRB's.
#include "schema/TableRebuildThreadRB.h"

#include <QtCore/QStringList>

#include <cstdint>

class AddFieldThreadRB final : public TableRebuildThreadRB {
public:
    QString fieldstring; // the new field's definition by itself
};
