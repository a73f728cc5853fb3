#pragma once
// A row to insert: named column values, in the order they were first set. Setting a column
// again (its name compared without regard to case, as SQL compares names) replaces its value
// in place. Columns never set are left out of the INSERT, so they get their defaults.
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class DatabaseRecord {
public:
    using NamedValue = std::pair<QString, DatabaseValue>;

    // The runtime's `Column(name) = text`: a text value.
    void Column(const QString &name, const QString &value) { set(name, DatabaseValue::fromText(value)); }
    // The column's value as text; "" when it was never set.
    QString Column(const QString &name) const;
    void IntegerColumn(const QString &name, int64_t value) { set(name, DatabaseValue::fromInteger(value)); }
    void DoubleColumn(const QString &name, double value) { set(name, DatabaseValue::fromReal(value)); }
    // Stored as 1 or 0, SQLite's Booleans.
    void BooleanColumn(const QString &name, bool value) { set(name, DatabaseValue::fromInteger(value ? 1 : 0)); }
    void BlobColumn(const QString &name, const QByteArray &value) { set(name, DatabaseValue::fromBlob(value)); }
    void NullColumn(const QString &name) { set(name, DatabaseValue()); }

    int64_t FieldCount() const { return int64_t(columns_.size()); }
    const std::vector<NamedValue> &columns() const { return columns_; }

private:
    void set(const QString &name, DatabaseValue value);

    std::vector<NamedValue> columns_;
};

} // namespace platform
