#pragma once
// A query's result, materialised: every row is read when the query runs, so RecordCount is
// exact and the cursor can move both ways. Fields are numbered from 1 (IdxField), as the
// runtime numbers them; a field number outside 1..FieldCount raises OutOfBoundsException.
//
//   BOF (before the first row) <-> rows 0..n-1 <-> EOF (after the last row)
//
// A new record set stands on its first row (EOF at once when it has none).
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// SQLite's storage class of one value.
enum class ValueType { Null, Integer, Real, Text, Blob };

// One value of a row: its storage class and its bytes (UTF-8 text, or the blob's bytes;
// integers and reals keep their exact number as well).
struct DatabaseValue {
    ValueType type = ValueType::Null;
    QByteArray bytes;
    int64_t integer = 0;
    double real = 0;

    static DatabaseValue fromInteger(int64_t value);
    static DatabaseValue fromReal(double value);
    static DatabaseValue fromText(const QString &value);
    static DatabaseValue fromBlob(const QByteArray &value);

    bool IsNull() const { return type == ValueType::Null; }
    // The value as text: NULL gives "", integers their exact digits, reals in SQLite's own
    // notation ("100.0", "1.0e+20") with as many digits as it takes to read back the same
    // number (15 where they suffice, up to 17), text and blobs their bytes read as UTF-8.
    QString StringValue() const;
    // Numbers from text and blobs are read as SQLite reads them: the longest numeric prefix
    // ("12abc" -> 12), 0 when there is none.
    int64_t IntegerValue() const;
    double DoubleValue() const;
    // Nonzero numbers are True; text is True when it reads "true" (any case) or a nonzero number.
    bool BooleanValue() const;
    // The value's bytes: text and blobs as stored, numbers as StringValue in UTF-8, NULL empty.
    QByteArray NativeBytes() const;
    // A real's text as NativeBytes gives it, written into `text` without a text object (a large
    // table's reals pass here once each); its length is returned.
    size_t RealChars(char (&text)[64]) const;
};

// A field of the current row, named as its column.
class DatabaseField {
public:
    DatabaseField(QString name, const DatabaseValue *value) : name_(std::move(name)), value_(value) {}
    const QString &Name() const { return name_; }
    const DatabaseValue &Value() const { return *value_; }
    QString StringValue() const { return value_->StringValue(); }
    int64_t IntegerValue() const { return value_->IntegerValue(); }
    double DoubleValue() const { return value_->DoubleValue(); }
    bool BooleanValue() const { return value_->BooleanValue(); }
    bool IsNull() const { return value_->IsNull(); }
    QByteArray NativeValue() const { return value_->NativeBytes(); }

private:
    QString name_;
    const DatabaseValue *value_;
};

class RecordSet {
public:
    RecordSet(QStringList columnNames, QStringList declaredTypes, std::vector<std::vector<DatabaseValue>> rows);

    int64_t RecordCount() const { return int64_t(rows_.size()); }
    int64_t FieldCount() const { return columns_.size(); }
    bool BOF() const { return position_ < 0; }
    bool EOF_() const { return position_ >= RecordCount(); }
    void MoveNext() { if (position_ < RecordCount()) ++position_; }
    void MovePrevious() { if (position_ >= 0) --position_; }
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

    const std::vector<std::vector<DatabaseValue>> &rows() const { return rows_; }

private:
    QStringList columns_;
    QStringList declaredTypes_;
    std::vector<std::vector<DatabaseValue>> rows_;
    int64_t position_ = 0;
};

using RecordSetRef = std::shared_ptr<RecordSet>;

} // namespace platform
