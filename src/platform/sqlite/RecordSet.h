#pragma once
// A query's result, materialised: every row is read when the query runs, so RecordCount is
// exact and the cursor can move both ways. Fields are numbered from 1 (IdxField), as the
// runtime numbers them; a field number outside 1..FieldCount raises OutOfBoundsException.
//
//   BOF (before the first row) <-> rows 0..n-1 <-> EOF (after the last row)
//
// A new record set stands on its first row (EOF at once when it has none). Its rows are kept
// packed (PackedRows): a value costs about its bytes, not an object of its own.
#include "platform/sqlite/DatabaseValue.h"
#include "platform/sqlite/PackedRows.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A field of the current row, named as its column.
class DatabaseField {
public:
    DatabaseField(QString name, DatabaseValue value) : name_(std::move(name)), value_(std::move(value)) {}
    const QString &Name() const { return name_; }
    const DatabaseValue &Value() const { return value_; }
    QString StringValue() const { return value_.StringValue(); }
    int64_t IntegerValue() const { return value_.IntegerValue(); }
    double DoubleValue() const { return value_.DoubleValue(); }
    bool BooleanValue() const { return value_.BooleanValue(); }
    bool IsNull() const { return value_.IsNull(); }
    QByteArray NativeValue() const { return value_.NativeBytes(); }

private:
    QString name_;
    DatabaseValue value_;
};

class RecordSet {
public:
    RecordSet(QStringList columnNames, QStringList declaredTypes, const std::vector<std::vector<DatabaseValue>> &rows);
    RecordSet(QStringList columnNames, QStringList declaredTypes, PackedRows rows);

    int64_t RecordCount() const { return int64_t(rows_.rowCount()); }
    int64_t FieldCount() const { return columns_.size(); }
    bool BOF() const { return position_ < 0; }
    bool EOF_() const { return position_ >= RecordCount(); }
    void MoveNext()
    {
        if (position_ < RecordCount())
            ++position_;
    }
    void MovePrevious()
    {
        if (position_ >= 0)
            --position_;
    }
    void MoveFirst() { position_ = 0; }
    void MoveLast() { position_ = RecordCount() - 1; }

    // Field `index` (from 1) of the current row. Raises OutOfBoundsException for a bad
    // index or when the cursor stands on BOF or EOF.
    DatabaseField IdxField(int64_t index) const;
    // The field named `name` (case-insensitive); raises NilObjectException when absent.
    DatabaseField Field(const QString &name) const;
    // Column name and declared type (as written in CREATE TABLE, "" for expressions), from 1.
    QString ColumnName(int64_t index) const;
    QString ColumnDeclaredType(int64_t index) const;
    // The type code (FieldTypes.h) of column `index`, counted from 0 as the runtime counts
    // it here: from the declared type, or for a column without one (an expression) from the
    // storage class of its first non-NULL value.
    int ColumnType(int64_t index) const;
    // The storage class of column `index`'s first value that is not NULL (from 0); Null when
    // every value is.
    ValueType FirstValueType(int64_t index) const;

    // Value `field` (from 0) of row `row` (from 0); both must exist.
    DatabaseValue value(size_t row, size_t field) const { return rows_.value(row, field); }
    // Every row unpacked: a copy, for small results.
    std::vector<std::vector<DatabaseValue>> rows() const;

private:
    QStringList columns_;
    QStringList declaredTypes_;
    PackedRows rows_;
    int64_t position_ = 0;
};

using RecordSetRef = std::shared_ptr<RecordSet>;

} // namespace platform
