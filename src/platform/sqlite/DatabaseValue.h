#pragma once
// One value of a result row: its storage class and its bytes, or its exact number.
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>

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
    // The value as text: NULL gives "", integers their exact digits, reals in their one text
    // (RealChars), text and blobs their bytes read as UTF-8.
    QString StringValue() const;
    // Numbers from text and blobs are read as SQLite reads them: the longest numeric prefix
    // ("12abc" -> 12), 0 when there is none.
    int64_t IntegerValue() const;
    double DoubleValue() const;
    // Nonzero numbers are True; text is True when it reads "true" (any case) or a nonzero number.
    bool BooleanValue() const;
    // The value's bytes: text and blobs as stored, numbers as StringValue in UTF-8, NULL empty.
    QByteArray NativeBytes() const;
    // A real's one text, the same on every page, in Copy and in every export: the shortest
    // digits that read back as the very same double, in SQLite's notation ("100.0", "0.1",
    // "1.0e+20", "1.2345678901234568e+17"), "-0.0" with its sign. Written into `text` without
    // a text object (a large table's reals pass here once each); its length is returned.
    size_t RealChars(char (&text)[64]) const { return RealChars(real, text); }
    static size_t RealChars(double value, char (&text)[64]);
};

} // namespace platform
