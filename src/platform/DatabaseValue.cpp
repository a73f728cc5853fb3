#include "platform/DatabaseValue.h"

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

// The very same double, its sign included: a text that reads back as 0.0 does not stand for
// -0.0, which a file may hold.
bool readsBackAs(const char *text, double value)
{
    double back = 0;
    std::from_chars(text, text + std::strlen(text), back, std::chars_format::general);
    return std::memcmp(&back, &value, sizeof value) == 0;
}

// Most reals a table holds have a short decimal form. When its shortest digits that read back
// are at most 15, they are the digits "%!.15g" prints (15 significant digits survive a trip
// through a double unchanged), and for magnitudes from 1e-4 to below 1e15 %g writes them
// without an exponent: the text is settled without SQLite's printf. 0 when it is not.
size_t shortRealChars(double value, char *text, size_t size)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e15))
        return 0;
    const auto written = std::to_chars(text, text + size - 3, value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return 0;
    int significant = 0;
    bool point = false;
    for (const char *at = text; at < written.ptr; ++at) {
        point = point || *at == '.';
        if (significant > 0 || (*at >= '1' && *at <= '9'))
            significant += *at >= '0' && *at <= '9' ? 1 : 0;
    }
    if (significant > 15)
        return 0;
    char *end = written.ptr;
    if (!point) { // SQLite's "!" flag: always a fraction digit
        *end++ = '.';
        *end++ = '0';
    }
    *end = 0;
    return size_t(end - text);
}

// SQLite's own text of a real ("%!.15g": "100.0", "1.0e+20", "Inf"), as sqlite3_column_text
// and the sqlite3 program give it. Written into `text` (64 bytes), ASCII; the length is
// returned. A large table's reals pass here once each, so no text object is made on the way.
size_t shownRealChars(double value, char *text)
{
    constexpr size_t size = 64;
    if (const size_t length = shortRealChars(value, text, size))
        return length;
    sqlite3_snprintf(int(size), text, "%!.15g", value);
    return std::strlen(text);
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

// A scientific text of 17 digits as "%.17g" writes the same digits: in fixed notation for
// exponents from -4 to 16, with no trailing zeros (a shortest text has none).
size_t generalFromScientific(const char *scientific, char *text)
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
    if (exponent < -4 || exponent >= 17)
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

// SQLite's own text where it reads back as the very same double; else 16 or 17 digits
// (correctly rounded, in the same notation) that do, so that a value exported, copied or
// written from its text is not silently changed.
// The shortest text settles the search at once: at most 15 digits read back from SQLite's 15
// digits (but for -0.0), more never do, and with 17 no 16 digits do either, while the shortest
// 17 digits are the correctly rounded ones (the reals of measurements mostly need 16 or 17).
size_t realChars(double value, char *text)
{
    constexpr size_t size = 64;
    char shortest[64];
    const int needed = std::isfinite(value) ? shortestScientific(value, shortest) : 0;
    if (needed <= 15) {
        const size_t shown = shownRealChars(value, text);
        if (!std::isfinite(value) || readsBackAs(text, value))
            return shown; // all but -0.0, which SQLite writes without its sign
    }
    if (needed == 17) {
        generalFromScientific(shortest, text);
    } else {
        for (int precision = 16; precision <= 17; ++precision) {
            auto end = std::to_chars(text, text + size - 3, value, std::chars_format::general, precision).ptr;
            *end = 0;
            if (readsBackAs(text, value))
                break;
        }
    }
    size_t length = std::strlen(text);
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

size_t DatabaseValue::RealChars(char (&text)[64]) const { return realChars(real, text); }

size_t DatabaseValue::ShownRealChars(double value, char (&text)[64]) { return shownRealChars(value, text); }

QString DatabaseValue::ShownText() const
{
    if (type != ValueType::Real)
        return StringValue();
    char text[64];
    return QString::fromLatin1(text, qsizetype(shownRealChars(real, text)));
}

} // namespace platform
