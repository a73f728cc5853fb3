/*
 * Turns declared SQL column types into field codes and builds a table's field schema from them.
 * typeCode looks the cleaned name up in a fixed table and falls back on substring rules, so a
 * listed name wins over what its letters would suggest. fieldSchemaFromTableInfo applies typeCode
 * and declaredLength to each row of a column listing and returns one five-value row per column.
 */
#include "platform/FieldTypes.h"

#include <QtCore/QRegularExpression>

namespace platform::FieldTypes {

namespace {

struct NamedType {
    const char *name;
    Code code;
};

// Declared type names (upper case, single blanks) with their codes; see the table in the header.
constexpr NamedType namedTypes[] = {
    {"BYTE", Byte},
    {"SMALLINT", SmallInt},
    {"INT2", SmallInt},
    {"TINYINT", SmallInt},
    {"INTEGER", Integer},
    {"INT", Integer},
    {"MEDIUMINT", Integer},
    {"INT4", Integer},
    {"CHAR", Char},
    {"CHARACTER", Char},
    {"NCHAR", Char},
    {"NATIVE CHARACTER", Char},
    {"VARCHAR", Text},
    {"TEXT", Text},
    {"NVARCHAR", Text},
    {"VARYING CHARACTER", Text},
    {"CHARACTER VARYING", Text},
    {"FLOAT", Float},
    {"REAL", Double},
    {"DOUBLE", Double},
    {"DOUBLE PRECISION", Double},
    {"DATE", Date},
    {"TIME", Time},
    {"TIMESTAMP", TimeStamp},
    {"DATETIME", TimeStamp},
    {"CURRENCY", Currency},
    {"MONEY", Currency},
    {"BOOLEAN", Boolean},
    {"BOOL", Boolean},
    {"DECIMAL", Decimal},
    {"NUMERIC", Decimal},
    {"NUMBER", Decimal},
    {"BINARY", Binary},
    {"VARBINARY", Binary},
    {"CLOB", LongText},
    {"LONGTEXT", LongText},
    {"MEDIUMTEXT", LongText},
    {"LONG TEXT", LongText},
    {"LONG VARCHAR", LongText},
    {"BLOB", LongVarBinary},
    {"LONGBLOB", LongVarBinary},
    {"MEDIUMBLOB", LongVarBinary},
    {"TINYBLOB", LongVarBinary},
    {"LONG VARBINARY", LongVarBinary},
    {"IMAGE", LongVarBinary},
    {"MACPICT", MacPICT},
    {"STRING", String},
    {"BIGINT", Int64},
    {"INT8", Int64},
    {"INT64", Int64},
    {"UNSIGNED BIG INT", Int64},
};

// The type's name without its "(...)" suffix, in upper case with single blanks.
QString baseName(const QString &declaredType)
{
    QString name = declaredType;
    qsizetype paren = name.indexOf(QLatin1Char('('));
    if (paren >= 0)
        name.truncate(paren);
    // simplified() also drops the blank left before the parenthesis: "varchar (20)" is cut to
    // "varchar " and ends as "VARCHAR".
    return name.simplified().toUpper();
}

// SQLite's column affinity rules (in their order) for a type name not in the table.
Code codeOfAffinity(const QString &upperType)
{
    auto has = [&](const char *part) { return upperType.contains(QLatin1String(part)); };
    // The first match wins, so the order decides mixed names: "CHARINT" holds both CHAR and INT
    // and becomes Integer.
    if (has("INT"))
        return Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return Text;
    if (has("BLOB"))
        return LongVarBinary;
    if (has("REAL") || has("FLOA") || has("DOUB"))
        return Double;
    // A name that matches no rule, such as "FOO", has NUMERIC affinity in SQLite, hence Decimal.
    return Decimal;
}

} // namespace

int typeCode(const QString &declaredType)
{
    const QString name = baseName(declaredType);
    // A column declared without a type stops here; the affinity rules would have called it
    // Decimal.
    if (name.isEmpty())
        return Unknown;
    for (const NamedType &type : namedTypes) {
        if (name == QLatin1String(type.name))
            return type.code;
    }
    // The rules search the whole declaration, text in parentheses included, not the shortened
    // name.
    return codeOfAffinity(declaredType.toUpper());
}

int64_t declaredLength(const QString &declaredType)
{
    // The first number after a parenthesis counts: "DECIMAL(10,2)" gives 10. Being static, the
    // pattern is built once.
    static const QRegularExpression firstNumber(QStringLiteral("\\(\\s*([0-9]+)"));
    const QRegularExpressionMatch match = firstNumber.match(declaredType);
    // 0 means no length was declared; toLongLong() also gives 0 for digits that overflow 64 bits.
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
    // Byte and Boolean end up here too and count as not numeric.
    default: return false;
    }
}

bool isBooleanCode(int code) { return code == Boolean; }

int typeCodeOfValue(ValueType type)
{
    switch (type) {
    // A value carries no declared width, so an integer gets the 64-bit code even if its column is
    // a SMALLINT.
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
        // pk is the column's place in the primary key, counted from 1, so the second column of a
        // composite key has 2; the > 0 test turns that into a plain 1.
        rows.push_back({column[1], DatabaseValue::fromInteger(typeCode(declaredType)),
                        DatabaseValue::fromInteger(column[5].IntegerValue() > 0 ? 1 : 0),
                        DatabaseValue::fromInteger(column[3].IntegerValue() != 0 ? 1 : 0),
                        DatabaseValue::fromInteger(declaredLength(declaredType))});
    }
    // Names and types must keep the order of the values pushed above, since they are matched by
    // position.
    const QStringList names{QStringLiteral("ColumnName"), QStringLiteral("FieldType"), QStringLiteral("IsPrimary"),
                            QStringLiteral("NotNull"), QStringLiteral("Length")};
    const QStringList types{QStringLiteral("TEXT"), QStringLiteral("INTEGER"), QStringLiteral("BOOLEAN"),
                            QStringLiteral("BOOLEAN"), QStringLiteral("INTEGER")};
    return std::make_shared<RecordSet>(names, types, std::move(rows));
}

} // namespace platform::FieldTypes
