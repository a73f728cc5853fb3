#pragma once
// The INSERT statement for a record sent to a cubeSQL server. The plain protocol has no bound
// parameters, so values are written as SQL literals: text single-quoted with quotes doubled,
// blobs as X'..', reals so that they read back as the same REAL. A statement travels as a
// NUL-terminated field, so text holding a NUL byte (or bytes that are not valid UTF-8) is
// written as a cast hex literal instead of letting the NUL cut the statement short.
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QString>

namespace platform {
class DatabaseRecord;
}

namespace platform::cubesql {

class CubeSQLInsert {
public:
    static QString statement(const QString &table, const DatabaseRecord &record);
    static QString literal(const DatabaseValue &value);
};

} // namespace platform::cubesql
