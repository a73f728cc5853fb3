#include "platform/sqlite/DatabaseValue.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// The number at the start of `bytes`, read as SQLite casts text to a number: leading blanks
// skipped, an optional sign, then the longest prefix that forms a number. `isInteger` tells
// whether it has neither fraction nor exponent and fits 64 bits.
struct NumericPrefix {
    bool found = false;
    bool isInteger = false;
    int64_t integer = 0;
    double real = 0;
};

NumericPrefix readNumericPrefix(const QByteArray &bytes)
{
    NumericPrefix n;
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
        ++p;
    if (p < end && *p == '+')
        ++p;
    const char *digits = p < end && *p == '-' ? p + 1 : p;
    if (digits >= end || !((*digits >= '0' && *digits <= '9') || *digits == '.'))
        return n; // no number ("inf" and "nan" are words here, as in SQLite)
    auto real = std::from_chars(p, end, n.real, std::chars_format::general);
    if (real.ec != std::errc() && real.ec != std::errc::result_out_of_range)
        return n;
    n.found = true;
    auto integer = std::from_chars(p, end, n.integer);
    n.isInteger = integer.ec == std::errc() && integer.ptr == real.ptr;
    return n;
}

// A real truncated to 64 bits, saturating at the limits as SQLite does.
int64_t truncatedToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(value);
}

// The shortest text that reads back as `value` (finite), in scientific notation
// ("-1.2345e+02"), written into `text` (64 bytes); its significant digits are returned.
int shortestScientific(double value, char *text)
{
    char *end = std::to_chars(text, text + 63, value, std::chars_format::scientific).ptr;
    *end = 0;
    int digits = 0;
    for (const char *at = text; *at && *at != 'e'; ++at)
        digits += *at >= '0' && *at <= '9' ? 1 : 0;
    return digits;
}

// A scientific text as "%.<precision>g" writes the same digits: in fixed notation for exponents
// from -4 to below `precision`, else as it is (a shortest text has no trailing zeros).
size_t generalFromScientific(const char *scientific, char *text, int precision)
{
    const char *at = scientific;
    char *out = text;
    if (*at == '-')
        *out++ = *at++;
    char digits[24];
    int count = 0;
    for (; *at && *at != 'e'; ++at)
        if (*at != '.')
            digits[count++] = *at;
    const int exponent = std::atoi(at + 1);
    if (exponent < -4 || exponent >= precision)
        return size_t(std::strlen(std::strcpy(text, scientific)));
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = 1; i < -exponent; ++i)
            *out++ = '0';
        std::memcpy(out, digits, size_t(count));
        out += count;
    } else {
        const int whole = std::min(count, exponent + 1);
        std::memcpy(out, digits, size_t(whole));
        out += whole;
        for (int i = count; i < exponent + 1; ++i)
            *out++ = '0';
        if (whole < count) {
            *out++ = '.';
            std::memcpy(out, digits + whole, size_t(count - whole));
            out += count - whole;
        }
    }
    *out = 0;
    return size_t(out - text);
}

// A REAL's one text: the shortest digits that read back as the very same double (so "-0.0"
// keeps its sign), in the notation of SQLite's "%!.15g" ("100.0", "1.0e+20", "Inf"), which
// for 16 or 17 digits is that of "%.16g" or "%.17g": what SQLite prints wherever its 15 digits
// read back, and never a text that reads back as another number.
size_t realChars(double value, char *text)
{
    if (!std::isfinite(value)) {
        sqlite3_snprintf(64, text, "%!.15g", value);
        return std::strlen(text);
    }
    char shortest[64];
    const int needed = shortestScientific(value, shortest);
    size_t length = generalFromScientific(shortest, text, std::max(needed, 15));
    if (!std::strchr(text, '.')) { // SQLite's "!" flag: always a fraction digit
        char *exponent = std::strchr(text, 'e');
        char *at = exponent ? exponent : text + length;
        std::memmove(at + 2, at, size_t(text + length + 1 - at));
        at[0] = '.';
        at[1] = '0';
        length += 2;
    }
    return length;
}

QString realText(double value)
{
    char text[64];
    const size_t length = realChars(value, text);
    return QString::fromLatin1(text, qsizetype(length));
}

} // namespace

DatabaseValue DatabaseValue::fromInteger(int64_t value)
{
    DatabaseValue v;
    v.type = ValueType::Integer;
    v.integer = value;
    return v;
}

DatabaseValue DatabaseValue::fromReal(double value)
{
    DatabaseValue v;
    v.type = ValueType::Real;
    v.real = value;
    return v;
}

DatabaseValue DatabaseValue::fromText(const QString &value)
{
    DatabaseValue v;
    v.type = ValueType::Text;
    v.bytes = value.toUtf8();
    return v;
}

DatabaseValue DatabaseValue::fromBlob(const QByteArray &value)
{
    DatabaseValue v;
    v.type = ValueType::Blob;
    v.bytes = value;
    return v;
}

QString DatabaseValue::StringValue() const
{
    switch (type) {
    case ValueType::Null: return QString();
    case ValueType::Integer: return QString::number(integer);
    case ValueType::Real: return realText(real);
    case ValueType::Text:
    case ValueType::Blob: break;
    }
    return QString::fromUtf8(bytes);
}

int64_t DatabaseValue::IntegerValue() const
{
    switch (type) {
    case ValueType::Null: return 0;
    case ValueType::Integer: return integer;
    case ValueType::Real: return truncatedToInteger(real);
    case ValueType::Text:
    case ValueType::Blob: break;
    }
    const NumericPrefix n = readNumericPrefix(bytes);
    return n.isInteger ? n.integer : n.found ? truncatedToInteger(n.real) : 0;
}

double DatabaseValue::DoubleValue() const
{
    switch (type) {
    case ValueType::Null: return 0;
    case ValueType::Integer: return double(integer);
    case ValueType::Real: return real;
    case ValueType::Text:
    case ValueType::Blob: break;
    }
    const NumericPrefix n = readNumericPrefix(bytes);
    return n.found ? n.real : 0;
}

bool DatabaseValue::BooleanValue() const
{
    switch (type) {
    case ValueType::Null: return false;
    case ValueType::Integer: return integer != 0;
    case ValueType::Real: return real != 0;
    case ValueType::Text:
    case ValueType::Blob: break;
    }
    const QByteArray word = bytes.trimmed().toLower();
    if (word == "true")
        return true;
    return DoubleValue() != 0;
}

QByteArray DatabaseValue::NativeBytes() const
{
    if (type == ValueType::Text || type == ValueType::Blob)
        return bytes;
    if (type == ValueType::Integer)
        return QByteArray::number(qlonglong(integer));
    if (type == ValueType::Real) {
        char text[64];
        const size_t length = realChars(real, text);
        return QByteArray(text, qsizetype(length));
    }
    return QByteArray();
}

size_t DatabaseValue::RealChars(double value, char (&text)[64]) { return realChars(value, text); }

} // namespace platform
