/*
 * Turns a column's type text into an integer code, a length and an alignment, and builds the
 * record set that describes a table's fields. A declared type is looked up in FieldTypeTable
 * first; the affinity rules run only for a name the table lacks, so a table row wins over them.
 * fieldSchemaFromTableInfo sends each column's type through both typeCode and declaredLength.
 */
#include "platform/sqlite/FieldTypes.h"

#include "platform/sqlite/FieldTypeTable.h"

#include <QtCore/QRegularExpression>

namespace platform::FieldTypes {

namespace {

// SQLite's column affinity rules (in their order) for a type name not in the table.
Code codeOfAffinity(const QString &upperType)
{
    // The search is case-sensitive, so the caller must pass upper-case text.
    auto has = [&](const char *part) { return upperType.contains(QLatin1String(part)); };
    // The first hit wins: a name holding two of the parts, such as CHARINT, gives Integer (3) and
    // not Text (5).
    if (has("INT"))
        return Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return Text;
    if (has("BLOB"))
        return LongVarBinary;
    if (has("REAL") || has("FLOA") || has("DOUB"))
        return Double;
    return Decimal;
}

} // namespace

int typeCode(const QString &declaredType)
{
    // A type with no name left, such as blanks or a bare "(10)", stops here; the affinity rules
    // would make it Decimal.
    if (FieldTypeTable::wholeName(declaredType).isEmpty())
        return Unknown;
    if (const FieldTypeTable::FieldType *type = FieldTypeTable::find(declaredType))
        return type->code;
    return codeOfAffinity(declaredType.toUpper());
}

int64_t declaredLength(const QString &declaredType)
{
    // The digits must follow a bracket directly or after blanks: "DECIMAL( 10, 2)" gives 10,
    // "CHAR(max)" gives 0. toLongLong also gives 0 for a number too large for 64 bits.
    static const QRegularExpression firstNumber(QStringLiteral("\\(\\s*([0-9]+)"));
    const QRegularExpressionMatch match = firstNumber.match(declaredType);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

bool isNumericCode(int code)
{
    switch (code) {
    case SmallInt:
    case Integer:
    case Float:
    case Double:
    case Currency:
    case Decimal:
    case Int64: return true;
    default: return false;
    }
}

bool isBooleanCode(int code) { return code == Boolean; }

bool isDateOrTimeCode(int code) { return code == Date || code == Time || code == TimeStamp; }

bool alignsRight(const QString &declaredType, const QString &columnName, ValueType firstValue)
{
    if (columnName.compare(QLatin1String("serial"), Qt::CaseInsensitive) == 0)
        return false;
    QString type = declaredType;
    // The value stands in only when no type name is declared. A declared type that the table lacks
    // is kept, so find returns nullptr and the column stays on the left.
    if (FieldTypeTable::wholeName(declaredType).isEmpty())
        type = firstValue == ValueType::Integer ? QStringLiteral("INTEGER")
               : firstValue == ValueType::Real  ? QStringLiteral("REAL")
                                                : QString();
    const FieldTypeTable::FieldType *row = FieldTypeTable::find(type);
    return row && row->numeric && row->rightAligned;
}

int typeCodeOfValue(ValueType type)
{
    switch (type) {
    case ValueType::Integer: return Int64;
    case ValueType::Real: return Double;
    case ValueType::Text: return Text;
    case ValueType::Blob: return LongVarBinary;
    case ValueType::Null: break;
    }
    return Null;
}

RecordSetRef fieldSchemaFromTableInfo(const RecordSet &tableInfo)
{
    std::vector<std::vector<DatabaseValue>> rows;
    for (const std::vector<DatabaseValue> &column : tableInfo.rows()) {
        const QString declaredType = column[2].StringValue();
        // The order must match the names and types below. The pk value is the column's place in
        // the key, so the second column of a two-column key has 2 and is stored as 1.
        rows.push_back({column[1], DatabaseValue::fromInteger(typeCode(declaredType)),
                        DatabaseValue::fromInteger(column[5].IntegerValue() > 0 ? 1 : 0),
                        DatabaseValue::fromInteger(column[3].IntegerValue() != 0 ? 1 : 0),
                        DatabaseValue::fromInteger(declaredLength(declaredType))});
    }
    const QStringList names{QStringLiteral("ColumnName"), QStringLiteral("FieldType"), QStringLiteral("IsPrimary"),
                            QStringLiteral("NotNull"), QStringLiteral("Length")};
    const QStringList types{QStringLiteral("TEXT"), QStringLiteral("INTEGER"), QStringLiteral("BOOLEAN"),
                            QStringLiteral("BOOLEAN"), QStringLiteral("INTEGER")};
    return std::make_shared<RecordSet>(names, types, std::move(rows));
}

} // namespace platform::FieldTypes
