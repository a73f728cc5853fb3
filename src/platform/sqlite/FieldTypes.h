#pragma once
// The runtime's integer type codes of a column, as the field schema (field 2) and a record
// set's ColumnType report them, and the one mapping from an SQLite declared type to a code.
//
// Each declared type's code is platform/FieldTypeTable's (BIGINT 19, VARCHAR 5, ...); no
// declared type at all is 255 (Unknown), and record-set columns without one whose values are
// all NULL are 0 (Null).
//
// A declared type the table does not hold gets the code of its SQLite column affinity, found by SQLite's own
// rules in their order: contains "INT" -> 3, "CHAR"/"CLOB"/"TEXT" -> 5, "BLOB" -> 16,
// "REAL"/"FLOA"/"DOUB" -> 7, anything else (NUMERIC affinity) -> 13.
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QString>

#include <cstdint>

namespace platform::FieldTypes {

enum Code : int {
    Null = 0,
    Byte = 1,
    SmallInt = 2,
    Integer = 3,
    Char = 4,
    Text = 5,
    Float = 6,
    Double = 7,
    Date = 8,
    Time = 9,
    TimeStamp = 10,
    Currency = 11,
    Boolean = 12,
    Decimal = 13,
    Binary = 14,
    LongText = 15,
    LongVarBinary = 16,
    MacPICT = 17,
    String = 18,
    Int64 = 19,
    Unknown = 255,
};

// The code of a column declared with `declaredType` ("VARCHAR(30)", "unsigned big int", "").
int typeCode(const QString &declaredType);

// The length or precision written in the declared type: "VARCHAR(30)" -> 30,
// "DECIMAL(10,2)" -> 10; 0 when none is written.
int64_t declaredLength(const QString &declaredType);

// The code that describes a value of storage class `type` (for result columns that have no
// declared type, such as expressions): integers 19, reals 7, text 5, blobs 16, NULL 0.
int typeCodeOfValue(ValueType type);

// Whether a column of type `code` shows its values as numbers (small and big integers, reals,
// currency, decimals), and whether as Boolean words.
bool isNumericCode(int code);
bool isBooleanCode(int code);
// Whether a column of type `code` holds dates or times (Date, Time, TimeStamp).
bool isDateOrTimeCode(int code);

// Whether a column's values are drawn from the right: the one rule of the Content grid and the
// SQL and Views pages' lists. A column declared with a type is drawn as that type's row of the
// type table says (the integers and decimals from the right; REALs, texts and the types the table
// lacks from the left); a column declared without one (a table column with no type, an
// expression) as the type of its first value that is not NULL, an integer as INTEGER and a REAL
// as REAL. A column named "serial" is drawn from the left whatever it holds.
bool alignsRight(const QString &declaredType, const QString &columnName, ValueType firstValue = ValueType::Null);

// The field schema every connection gives, built from the rows of `PRAGMA table_info`
// (cid, name, type, notnull, dflt_value, pk): name, type code, primary-key flag, not-null
// flag and declared length.
RecordSetRef fieldSchemaFromTableInfo(const RecordSet &tableInfo);

} // namespace platform::FieldTypes
