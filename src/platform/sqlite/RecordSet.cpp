/*
 * Puts a cursor over packed rows and answers questions about the columns. Field finds a column by
 * name and hands over to IdxField, which reads the row at position_; ColumnType and FirstValueType
 * work on whole columns and ignore the cursor. Watch the numbering: ColumnType and FirstValueType
 * count columns from 0, the other index lookups from 1.
 */
#include "platform/sqlite/RecordSet.h"

#include "platform/sqlite/FieldTypes.h"
#include "platform/system/RuntimeExceptions.h"

namespace platform {

namespace {
PackedRows packed(const std::vector<std::vector<DatabaseValue>> &rows)
{
    PackedRows packed;
    for (const std::vector<DatabaseValue> &row : rows) {
        for (const DatabaseValue &value : row)
            packed.add(value);
        // Runs for an empty row too, so the row count equals the size of the input.
        packed.endRow();
    }
    return packed;
}
} // namespace

RecordSet::RecordSet(QStringList columnNames, QStringList declaredTypes,
                     const std::vector<std::vector<DatabaseValue>> &rows)
    : RecordSet(std::move(columnNames), std::move(declaredTypes), packed(rows))
{
}

RecordSet::RecordSet(QStringList columnNames, QStringList declaredTypes, PackedRows rows)
    : columns_(std::move(columnNames)), declaredTypes_(std::move(declaredTypes)), rows_(std::move(rows))
{
    // Gives each column a type entry, so that a checked column index is valid in both lists. Three
    // columns with one type get two empty strings, and ColumnType then judges those two by their
    // values.
    while (declaredTypes_.size() < columns_.size())
        declaredTypes_.append(QString());
}

DatabaseField RecordSet::IdxField(int64_t index) const
{
    // The cursor test also guards the cast below: before the first row position_ is -1, which
    // would become a huge row number.
    if (index < 1 || index > FieldCount() || BOF() || EOF_())
        throw OutOfBoundsException();
    const size_t row = size_t(position_);
    const size_t field = size_t(index - 1);
    // A row shorter than the columns (built by hand) reads as NULLs past its end.
    return DatabaseField(columns_[index - 1],
                         field < rows_.valueCount(row) ? rows_.value(row, field) : DatabaseValue());
}

DatabaseField RecordSet::Field(const QString &name) const
{
    // The first match wins when two columns share a name. A name that exists still raises
    // OutOfBoundsException from IdxField when the cursor is off the rows.
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return IdxField(i + 1);
    }
    throw NilObjectException();
}

QString RecordSet::ColumnName(int64_t index) const
{
    if (index < 1 || index > FieldCount())
        throw OutOfBoundsException();
    return columns_[index - 1];
}

QString RecordSet::ColumnDeclaredType(int64_t index) const
{
    if (index < 1 || index > FieldCount())
        throw OutOfBoundsException();
    return declaredTypes_[index - 1];
}

int RecordSet::ColumnType(int64_t index) const
{
    if (index < 0 || index >= FieldCount())
        throw OutOfBoundsException();
    const QString &declared = declaredTypes_[index];
    // Only a truly empty type goes by the values; one made of blanks goes to typeCode and gives
    // Unknown.
    if (!declared.isEmpty())
        return FieldTypes::typeCode(declared);
    return FieldTypes::typeCodeOfValue(FirstValueType(index));
}

ValueType RecordSet::FirstValueType(int64_t index) const
{
    if (index < 0 || index >= FieldCount())
        throw OutOfBoundsException();
    for (size_t row = 0; row < rows_.rowCount(); ++row) {
        // A short row counts as NULL here, and value must not be asked for a field the row lacks.
        if (size_t(index) >= rows_.valueCount(row))
            continue;
        const DatabaseValue value = rows_.value(row, size_t(index));
        if (!value.IsNull())
            return value.type;
    }
    return ValueType::Null;
}

std::vector<std::vector<DatabaseValue>> RecordSet::rows() const
{
    std::vector<std::vector<DatabaseValue>> out(rows_.rowCount());
    for (size_t r = 0; r < out.size(); ++r)
        out[r] = rows_.row(r);
    return out;
}

} // namespace platform
