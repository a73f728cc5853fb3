/*
 * Maps a declared column type to one row of a single table and answers from that row what its
 * popups, NOT NULL defaults and labels need. A declared type is first reduced to its bare
 * upper-case name, then compared with each row's captions and other names until one matches. Row
 * order carries meaning: it sets the order of the popups and decides which row wins when several
 * could answer. The table is built on first use and shared by every function here, including rows
 * that tests add for a while.
 */
#include "platform/sqlite/FieldTypeTable.h"

#include "platform/sqlite/FieldTypes.h"

namespace platform::FieldTypeTable {

namespace {

using G = NotNullGroup;
using C = FieldTypes::Code;

// Names whose outcomes differ from those of an offered type stand in rows of their own (DATETIME
// is plain yet gets no default; BIGINT, TINYINT, NUMBER and DOUBLE PRECISION are not numbers in
// the content grid; the long texts and blobs differ in the width tightening and the double
// click). REAL is the one type the add path still gives a length.
std::vector<FieldType> &table()
{
    // Rows of one popup group must stay adjacent, or the popups would repeat separators. A null
    // caption keeps a row out of that popup while its other names still match. A null label leaves
    // the code's label to another row: REAL and Double share C::Double, and REAL's null makes
    // label() go on to "Double".
    static std::vector<FieldType> types{
        // grid caption, preferences caption, group, other names, code, plain on add / change,
        // NOT NULL group, numeric, right-aligned, single line, label[, measured for width, text editor]
        {"Smallint", "Smallint", 1, "INT2", C::SmallInt, true, true, G::Numeric, true, true, true, "SmallInt"},
        {"INTEGER", "INTEGER", 1, "INT,MEDIUMINT,INT4", C::Integer, true, true, G::Numeric, true, true, true,
         "Integer"},
        {"REAL", "REAL", 2, "", C::Double, false, true, G::Numeric, true, false, true, nullptr},
        {"Float", "Float", 2, "", C::Float, true, true, G::Numeric, true, false, true, "Float"},
        {"Double", "Double", 2, "", C::Double, true, true, G::Numeric, true, false, true, "Double"},
        {"DECIMAL", "Decimal", 3, "", C::Decimal, true, true, G::Numeric, true, true, true, "Decimal"},
        {"NUMERIC", "Numeric", 3, "NUM", C::Decimal, true, true, G::Numeric, true, true, true, nullptr},
        {"Varchar", "Varchar", 4, "NVARCHAR,VARYING CHARACTER,CHARACTER VARYING", C::Text, false, false,
         G::TextAndBinary, false, false, false, "VarChar"},
        {"TEXT", "TEXT", 4, "", C::Text, false, false, G::TextAndBinary, false, false, false, nullptr, false, true},
        {"Binary", "Binary", 5, "VARBINARY", C::Binary, true, true, G::TextAndBinary, false, false, false, "Binary"},
        {"BLOB", "BLOB", 5, "", C::LongVarBinary, true, true, G::TextAndBinary, false, false, false, "Blob", false,
         true},
        {"Boolean", "Boolean", 6, "BOOL", C::Boolean, true, true, G::Numeric, false, false, true, "Boolean"},
        {"Date", "Date", 7, "", C::Date, true, true, G::Date, false, false, true, "Date"},
        {"Time", "Time", 7, "", C::Time, true, true, G::Time, false, false, true, "Time"},
        {"Timestamp", "Timestamp", 7, "", C::TimeStamp, true, true, G::Timestamp, false, false, true, "Timestamp"},
        {nullptr, nullptr, 0, "DATETIME", C::TimeStamp, true, true, G::None, false, false, true, nullptr},
        {nullptr, nullptr, 0, "BYTE", C::Byte, false, false, G::None, false, false, false, "Byte"},
        {nullptr, nullptr, 0, "CHAR,CHARACTER,NCHAR,NATIVE CHARACTER", C::Char, false, false, G::TextAndBinary, false,
         false, false, "Char"},
        {nullptr, nullptr, 0, "CURRENCY,MONEY", C::Currency, false, false, G::None, true, false, false, "Currency"},
        {nullptr, nullptr, 0, "CLOB,LONG TEXT,LONG VARCHAR", C::LongText, false, false, G::None, false, false, false,
         "Long Text"},
        {nullptr, nullptr, 0, "MEDIUMTEXT,LONGTEXT", C::LongText, false, false, G::None, false, false, false, nullptr,
         true, true},
        {nullptr, nullptr, 0, "TINYTEXT", C::Text, false, false, G::None, false, false, false, nullptr, false, true},
        {nullptr, nullptr, 0, "MEDIUMBLOB,LONGBLOB", C::LongVarBinary, false, false, G::None, false, false, false,
         nullptr, false, true},
        {nullptr, nullptr, 0, "TINYBLOB", C::LongVarBinary, false, false, G::None, false, false, false, nullptr, true,
         true},
        {nullptr, nullptr, 0, "LONG VARBINARY,IMAGE", C::LongVarBinary, false, false, G::None, false, false, false,
         nullptr},
        {nullptr, nullptr, 0, "MACPICT", C::MacPICT, false, false, G::None, false, false, false, "MacPICT"},
        {nullptr, nullptr, 0, "STRING", C::String, false, false, G::None, false, false, false, "String"},
        {nullptr, nullptr, 0, "BIGINT,INT8,INT64,UNSIGNED BIG INT", C::Int64, false, false, G::None, false, false, true,
         "Int64"},
        {nullptr, nullptr, 0, "TINYINT", C::SmallInt, false, false, G::None, false, false, false, nullptr},
        {nullptr, nullptr, 0, "NUMBER", C::Decimal, false, false, G::None, false, false, false, nullptr},
        {nullptr, nullptr, 0, "DOUBLE PRECISION", C::Double, false, false, G::None, false, false, false, nullptr},
    };
    return types;
}

// Expects `name` as wholeName returns it. Captions are upper-cased here, but the other names are
// compared as written, so they must be in upper case, with single spaces inside a name and none
// around the commas.
bool names(const FieldType &type, const QString &name)
{
    auto is = [&](const char *caption) { return caption && name == QString::fromLatin1(caption).toUpper(); };
    if (is(type.fieldGridCaption) || is(type.preferencesCaption))
        return true;
    return QString::fromLatin1(type.otherNames).split(QLatin1Char(','), Qt::SkipEmptyParts).contains(name);
}

} // namespace

// Cuts at the first parenthesis, then trims, collapses inner blanks and upper-cases: "decimal
// (10,2)" gives "DECIMAL" and "long   text" gives "LONG TEXT". Whatever follows the parenthesis is
// dropped too, so "INT(10) UNSIGNED" gives "INT".
QString wholeName(const QString &declaredType)
{
    const qsizetype paren = declaredType.indexOf(QLatin1Char('('));
    return (paren >= 0 ? declaredType.left(paren) : declaredType).simplified().toUpper();
}

const std::vector<FieldType> &rows() { return table(); }

// Whole names are compared, not parts as in SQLite's affinity rules: "BIGINT" does not match the
// INT row, and "UNSIGNED INT" finds nothing. The pointer refers into the table itself, so adding a
// test row can invalidate it.
const FieldType *find(const QString &declaredType)
{
    const QString name = wholeName(declaredType);
    // A column may be declared without a type, and "(10)" also leaves no name; both count as
    // unknown.
    if (name.isEmpty())
        return nullptr;
    for (const FieldType &type : table()) {
        if (names(type, name))
            return &type;
    }
    return nullptr;
}

QStringList popupItems(Popup popup)
{
    QStringList items;
    int group = 0;
    for (const FieldType &type : table()) {
        const char *caption = popup == Popup::FieldGrid ? type.fieldGridCaption : type.preferencesCaption;
        // Skipped before `group` is updated, so a row without a caption never causes a separator.
        if (!caption)
            continue;
        // A separator goes only between two groups, never first: the field grid's list begins
        // Smallint, INTEGER, -, REAL, Float, Double, -, DECIMAL.
        if (!items.isEmpty() && type.popupGroup != group)
            items << QStringLiteral("-");
        group = type.popupGroup;
        items << QString::fromLatin1(caption);
    }
    return items;
}

NotNullGroup notNullGroup(const QString &declaredType)
{
    const FieldType *type = find(declaredType);
    // An unknown type and a known one without a group, such as DATETIME, both give None and so no
    // default.
    return type ? type->notNullGroup : NotNullGroup::None;
}

// The result is SQL text for a DEFAULT clause, where the CURRENT_ words are keywords and must not
// be quoted. Empty means that there is no default to offer.
QString notNullDefault(NotNullGroup group)
{
    switch (group) {
    case NotNullGroup::Numeric: return QStringLiteral("0");
    case NotNullGroup::Date: return QStringLiteral("CURRENT_DATE");
    case NotNullGroup::Time: return QStringLiteral("CURRENT_TIME");
    case NotNullGroup::Timestamp: return QStringLiteral("CURRENT_TIMESTAMP");
    case NotNullGroup::TextAndBinary:
    case NotNullGroup::None: break;
    }
    return {};
}

QString label(int code)
{
    for (const FieldType &type : table()) {
        // The first labelled row with the code wins: C::Text gives "VarChar", though TEXT and
        // TINYTEXT share that code. A code without a labelled row gives an empty string.
        if (type.code == code && type.label)
            return QString::fromLatin1(type.label);
    }
    return {};
}

// The row goes last, so in find() an existing row with the same name still wins. Growing the
// vector may move its rows, so no pointer or iterator into it may be kept across this.
AddedRowForTests::AddedRowForTests(const FieldType &row) { table().push_back(row); }

// Removes whichever row is last, not necessarily its own, so these objects must be destroyed in
// the reverse order of their creation, as nested scopes do.
AddedRowForTests::~AddedRowForTests() { table().pop_back(); }

} // namespace platform::FieldTypeTable
