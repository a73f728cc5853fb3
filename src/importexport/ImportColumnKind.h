#pragma once
// What a column an import writes into takes of a field that holds bytes, read from the column's
// declared type. A delimited file carries no types, so a field's bytes alone cannot tell the
// BLOB `C3A9` from the text "é": the declared type settles it where the bytes cannot.
//
//   Binary: the type names a binary kind (BLOB, BINARY, VARBINARY, IMAGE, BYTEA, RAW), whatever
//           affinity SQLite gives it (VARBINARY(100) and IMAGE have NUMERIC affinity): every
//           field goes in as a BLOB of its bytes, as the file holds them.
//   Text:   TEXT affinity (CHAR, CLOB, TEXT, and no INT): every field goes in as a text, the
//           bytes a text of another program holds (a NUL, bytes of no character) included.
//   Other:  a field that is text of the file's encoding goes in as a text (the affinity then
//           makes numbers of numbers); one that is not (a NUL, bytes of no character) as a BLOB.
//   Untyped: no declared type, so no affinity makes numbers: as Other, but a field written as
//           an integer or a REAL is written (the program's own digits for it) goes in as that
//           number, as it came out.
#include <QtCore/QByteArrayView>

#include <cstdint>

enum class ImportColumnKind { Binary, Text, Other, Untyped };

ImportColumnKind importColumnKindOf(QByteArrayView declaredType);

// A field that reads as a number the way the program writes numbers: an integer's digits (no
// leading zero or plus, within 64 bits), or a REAL's text that reads back to the same text.
struct ImportNumber {
    enum class Kind { None, Integer, Real } kind = Kind::None;
    int64_t integer = 0;
    double real = 0;
};
ImportNumber importNumberOf(QByteArrayView field);
