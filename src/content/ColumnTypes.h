#pragma once
// How a column's declared SQL type shapes its place in the content grid: the type word and
// length shown and stored in the column model, whether the column holds numbers, whether its
// numbers are right-aligned, and the two values a Boolean column offers. Pure functions.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

namespace ColumnTypes {

struct TypeWord {
    QString word;       // the declared type before any "(", blanks trimmed
    int64_t length = 0; // the leading number inside "(...)"; 0 when there is none
};

// "varchar (40)" -> varchar, 40; "decimal(10,2)" -> decimal, 10; "text" -> text, 0.
TypeWord parse(const QString &declared);

// The type word is the whole name of a numeric type of the type table: int, INTEGER,
// smallint, real, float, double, currency, decimal and numeric are numeric; bigint, tinyint,
// number, text, blob and BOOLEAN are not. An empty word is not numeric: a column declared
// without a type holds whatever it is given.
bool isNumeric(const QString &word);

// The popup values of a BOOLEAN column under the Boolean format setting: "TRUE,FALSE" gives
// TRUE and FALSE, "T,F" gives T and F, anything else 1 and 0.
QStringList booleanValues(const QString &booleanFormat);

// Whether the width tightening measures a column of this type and length: blob, text and the
// other large types of the type table are left as they are, and so is a varchar longer than 64.
bool isMeasuredForWidth(const QString &word, int64_t length);

// Whether a double click opens a cell of this type and length in the cell text editor (when
// that is chosen): the long texts and blobs of the type table, and a varchar longer than 30.
bool opensInTextEditor(const QString &word, int64_t length);

} // namespace ColumnTypes
