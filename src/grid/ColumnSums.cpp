#include "grid/ColumnSums.h"

#include <charconv>
#include <cmath>

namespace ColumnSums {

namespace {

// Fractional places kept exact: 10^18 times a sum still leaves room in 128 bits.
constexpr int kMaxExactPlaces = 18;

__int128 powerOfTen(int places)
{
    __int128 p = 1;
    for (int i = 0; i < places; ++i)
        p *= 10;
    return p;
}

bool rescale(Exact &sum, int places)
{
    for (; sum.places < places; ++sum.places)
        if (__builtin_mul_overflow(sum.units, static_cast<__int128>(10), &sum.units))
            return false;
    return true;
}

// Adds one number text (the output of leadingNumber: ASCII only) to the exact sum.
void addExact(Exact &sum, std::string_view number)
{
    if (!sum.valid)
        return;
    const bool negative = !number.empty() && number.front() == '-';
    const size_t point = number.find('.');
    const int places = point == std::string_view::npos ? 0 : static_cast<int>(number.size() - point - 1);
    if (places > kMaxExactPlaces || !rescale(sum, places)) {
        sum.valid = false;
        return;
    }
    __int128 units = 0;
    for (const char ch : number) {
        if (ch < '0' || ch > '9')
            continue;
        if (__builtin_mul_overflow(units, static_cast<__int128>(10), &units) ||
            __builtin_add_overflow(units, static_cast<__int128>(ch - '0'), &units)) {
            sum.valid = false;
            return;
        }
    }
    for (int p = places; p < sum.places; ++p)
        if (__builtin_mul_overflow(units, static_cast<__int128>(10), &units)) {
            sum.valid = false;
            return;
        }
    if (__builtin_add_overflow(sum.units, negative ? -units : units, &sum.units))
        sum.valid = false;
}

// The leading number of a text given as characters 0..size-1 (see leadingNumber), written
// into `number`; false when the text does not begin with one.
template <typename At> bool scanLeadingNumber(qsizetype size, At at, std::string &number)
{
    number.clear();
    qsizetype i = 0;
    while (i < size && (at(i) == ' ' || at(i) == '\t'))
        ++i;
    if (i < size && (at(i) == '-' || at(i) == '+')) {
        if (at(i) == '-')
            number += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < size; ++i) {
        const char16_t ch = at(i);
        if (ch >= '0' && ch <= '9') {
            digits = true;
            number += char(ch);
        } else if (ch == '.' && !point) {
            point = true;
            number += '.';
        } else {
            break;
        }
    }
    if (!digits)
        return false;
    if (number.back() == '.')
        number.pop_back();
    return true;
}

QString digitsOf(__int128 value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString digits;
    for (; value > 0; value /= 10)
        digits.prepend(QChar(u'0' + static_cast<int>(value % 10)));
    return digits;
}

// The exact sum with two decimals, half away from zero.
QString formatExact(const Exact &sum)
{
    const bool negative = sum.units < 0;
    __int128 magnitude = negative ? -sum.units : sum.units;
    __int128 cents;
    if (sum.places <= 2) {
        cents = magnitude * powerOfTen(2 - sum.places);
    } else {
        const __int128 divisor = powerOfTen(sum.places - 2);
        cents = magnitude / divisor;
        if ((magnitude % divisor) * 2 >= divisor)
            ++cents;
    }
    const QString whole = digitsOf(cents / 100);
    const int fraction = static_cast<int>(cents % 100);
    const QString text = whole + QLatin1Char('.') + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
    return (negative && cents != 0 ? QStringLiteral("-") : QString()) + text;
}

QString formatDouble(long double sum)
{
    QString text = QString::number(static_cast<double>(std::round(sum * 100.0L) / 100.0L), 'f', 2);
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

} // namespace

QString leadingNumber(const QString &text)
{
    std::string number;
    if (!scanLeadingNumber(
            text.size(), [&](qsizetype i) { return char16_t(text[i].unicode()); }, number))
        return {};
    return QString::fromLatin1(number.data(), qsizetype(number.size()));
}

void Total::add(const QString &text)
{
    if (scanLeadingNumber(
            text.size(), [&](qsizetype i) { return char16_t(text[i].unicode()); }, scratch_))
        addNumber(scratch_);
}

void Total::addBytes(QByteArrayView bytes)
{
    if (scanLeadingNumber(
            bytes.size(), [&](qsizetype i) { return char16_t(uchar(bytes[i])); }, scratch_))
        addNumber(scratch_);
}

void Total::addNumber(std::string_view number)
{
    addExact(exact_, number);
    double value = 0;
    std::from_chars(number.data() + (number.front() == '-' ? 1 : 0), number.data() + number.size(), value);
    approximate_ += number.front() == '-' ? -value : value;
}

QString Total::text() const
{
    QString formatted = exact_.valid ? formatExact(exact_) : formatDouble(approximate_);
    if (formatted.endsWith(QLatin1String(".00")))
        formatted.chop(3);
    return formatted;
}

QString sumText(const std::vector<QString> &texts)
{
    Total total;
    for (const QString &text : texts)
        total.add(text);
    return total.text();
}

} // namespace ColumnSums
