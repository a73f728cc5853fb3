#include "platform/text/Text.h"

#include <QtCore/QChar>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Positions are counted in UTF-16 code units, as QString stores text; characters outside the
// Basic Multilingual Plane count twice. Every caller works with text it found with these same
// functions, so positions stay consistent.

namespace platform {

namespace {

int64_t clampedIndex(int64_t oneBased) { return oneBased < 1 ? 0 : oneBased - 1; }

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

} // namespace

int64_t InStr(const QString &source, const QString &find) { return InStr(1, source, find); }

int64_t InStr(int64_t start, const QString &source, const QString &find)
{
    const int64_t from = clampedIndex(start);
    if (find.isEmpty() || from >= source.size())
        return 0;
    return source.indexOf(find, qsizetype(from), Qt::CaseInsensitive) + 1;
}

int64_t InStrB(const QString &source, const QString &find)
{
    if (find.isEmpty())
        return 0;
    return source.indexOf(find, 0, Qt::CaseSensitive) + 1;
}

QString Mid(const QString &s, int64_t start)
{
    const int64_t from = clampedIndex(start);
    return from >= s.size() ? QString() : s.mid(qsizetype(from));
}

QString Mid(const QString &s, int64_t start, int64_t length)
{
    const int64_t from = clampedIndex(start);
    if (length <= 0 || from >= s.size())
        return QString();
    return s.mid(qsizetype(from), qsizetype(std::min<int64_t>(length, s.size() - from)));
}

QString Left(const QString &s, int64_t count)
{
    return count <= 0 ? QString() : s.left(qsizetype(std::min<int64_t>(count, s.size())));
}

QString Right(const QString &s, int64_t count)
{
    return count <= 0 ? QString() : s.right(qsizetype(std::min<int64_t>(count, s.size())));
}

int64_t Len(const QString &s) { return s.size(); }

QString NthField(const QString &s, const QString &separator, int64_t n)
{
    if (n < 1)
        return QString();
    if (separator.isEmpty())
        return n == 1 ? s : QString();
    qsizetype begin = 0;
    for (int64_t field = 1; field < n; ++field) {
        const qsizetype hit = s.indexOf(separator, begin, Qt::CaseInsensitive);
        if (hit < 0)
            return QString();
        begin = hit + separator.size();
    }
    const qsizetype end = s.indexOf(separator, begin, Qt::CaseInsensitive);
    return end < 0 ? s.mid(begin) : s.mid(begin, end - begin);
}

int64_t CountFields(const QString &s, const QString &separator)
{
    if (s.isEmpty())
        return 0;
    if (separator.isEmpty())
        return 1;
    int64_t count = 1;
    for (qsizetype at = s.indexOf(separator, 0, Qt::CaseInsensitive); at >= 0;
         at = s.indexOf(separator, at + separator.size(), Qt::CaseInsensitive))
        ++count;
    return count;
}

QString Replace(const QString &s, const QString &find, const QString &with)
{
    if (find.isEmpty())
        return s;
    const qsizetype at = s.indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0)
        return s;
    QString result = s;
    return result.replace(at, find.size(), with);
}

QString ReplaceAll(const QString &s, const QString &find, const QString &with)
{
    if (find.isEmpty())
        return s;
    QString result = s;
    return result.replace(find, with, Qt::CaseInsensitive);
}

QString Trim(const QString &s) { return s.trimmed(); }

QString LTrim(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

QString RTrim(const QString &s)
{
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1).isSpace())
        --end;
    return s.left(end);
}

QString Uppercase(const QString &s) { return s.toUpper(); }
QString Lowercase(const QString &s) { return s.toLower(); }

// The first letter of each word upper case, the rest lower case; a word starts after any
// character that is neither a letter nor a digit.
QString Titlecase(const QString &s)
{
    QString result = s.toLower();
    bool wordStart = true;
    for (QChar &c : result) {
        if (c.isLetterOrNumber()) {
            if (wordStart)
                c = c.toTitleCase();
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return result;
}

bool StrEq(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

int StrComp(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// Value of an ASCII digit or letter as a digit of radix up to 36; -1 for anything else.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    return -1;
}

// "&h1F", "&o17", "&b101": the runtime's radix literals. `at` points at the '&'.
double radixValue(const QString &s, qsizetype at, bool negative)
{
    const QChar kind = at + 1 < s.size() ? s.at(at + 1).toLower() : QChar();
    const int radix = kind == u'h' ? 16 : kind == u'o' ? 8 : kind == u'b' ? 2 : 0;
    if (radix == 0)
        return 0;
    uint64_t value = 0;
    for (qsizetype i = at + 2; i < s.size(); ++i) {
        const int digit = digitValue(s.at(i));
        if (digit < 0 || digit >= radix)
            break;
        value = value * uint64_t(radix) + uint64_t(digit);
    }
    const double v = double(value);
    return negative ? -v : v;
}

qsizetype skipDigits(const QString &s, qsizetype i)
{
    while (i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9')
        ++i;
    return i;
}

// Length of the decimal number (digits, optional fraction, optional exponent) at `begin`;
// 0 when no digit is there.
qsizetype decimalNumberLength(const QString &s, qsizetype begin)
{
    qsizetype i = skipDigits(s, begin);
    bool anyDigit = i > begin;
    if (i < s.size() && s.at(i) == u'.') {
        const qsizetype afterPoint = skipDigits(s, i + 1);
        anyDigit = anyDigit || afterPoint > i + 1;
        i = afterPoint;
    }
    if (!anyDigit)
        return 0;
    if (i < s.size() && (s.at(i) == u'e' || s.at(i) == u'E')) {
        qsizetype e = i + 1;
        if (e < s.size() && (s.at(e) == u'+' || s.at(e) == u'-'))
            ++e;
        const qsizetype afterExponent = skipDigits(s, e);
        if (afterExponent > e)
            i = afterExponent;
    }
    return i - begin;
}

} // namespace

double Val(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && isBlank(s.at(i)))
        ++i;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) {
        negative = s.at(i) == u'-';
        ++i;
    }
    if (i < s.size() && s.at(i) == u'&')
        return radixValue(s, i, negative);
    const qsizetype length = decimalNumberLength(s, i);
    if (length == 0)
        return 0;
    // QString::toDouble reads the C locale whatever the user's locale is.
    const double v = s.mid(i, length).toDouble();
    return negative ? -v : v;
}

QString Str(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(int64_t(value));
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return QString::fromLatin1(buffer);
}

QString Str(int64_t value) { return QString::number(value); }

namespace {

// One section of a number pattern, taken apart: where the digits go, how many of them, and
// which sign and percent marks it holds. The section's text keeps the literal characters.
struct NumberPattern {
    QString text;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool percent = false;
    bool signMark = false; // '+', '-' or '(' place the sign themselves
};

bool isDigitPlaceholder(QChar c) { return c == u'#' || c == u'0' || c == u'*'; }

NumberPattern parsePattern(const QString &section)
{
    NumberPattern p;
    p.text = section;
    bool inFraction = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'\\') {
            ++i;
        } else if (c == u'.' && !inFraction) {
            inFraction = true;
        } else if (isDigitPlaceholder(c)) {
            if (inFraction) {
                ++p.maxDecimals;
                p.minDecimals += c == u'0' ? 1 : 0;
            } else {
                p.minIntegerDigits += c == u'0' ? 1 : 0;
            }
        } else if (c == u',' && !inFraction) {
            p.grouping = true;
        } else if (c == u'%') {
            p.percent = true;
        } else if (c == u'+' || c == u'-' || c == u'(') {
            p.signMark = true;
        }
    }
    return p;
}

QString groupThousands(const QString &digits)
{
    QString result;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += u',';
        result += digits.at(i);
    }
    return result;
}

struct Digits {
    QString integer;
    QString fraction;
    bool zero = true;
};

// The magnitude rounded to the pattern's decimals, with leading zeros and trailing decimal
// zeros dropped down to the counts the '0' placeholders ask for.
Digits digitsFor(double magnitude, const NumberPattern &p)
{
    const QString fixed = QString::number(magnitude, 'f', p.maxDecimals);
    const qsizetype point = fixed.indexOf(u'.');
    Digits d;
    d.integer = point < 0 ? fixed : fixed.left(point);
    d.fraction = point < 0 ? QString() : fixed.mid(point + 1);
    d.zero = std::none_of(fixed.begin(), fixed.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    while (d.fraction.size() > p.minDecimals && d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    while (!d.integer.isEmpty() && d.integer.startsWith(u'0'))
        d.integer.remove(0, 1);
    while (d.integer.size() < p.minIntegerDigits)
        d.integer.prepend(u'0');
    if (p.grouping)
        d.integer = groupThousands(d.integer);
    return d;
}

// Walks the pattern and writes literals in place, the integer digits at the first integer
// placeholder, the fraction at the first fraction placeholder and the sign at its marks.
QString render(const NumberPattern &p, const Digits &d, bool negative)
{
    QString out;
    bool inFraction = false, integerDone = false, fractionDone = false;
    for (qsizetype i = 0; i < p.text.size(); ++i) {
        const QChar c = p.text.at(i);
        if (c == u'\\') {
            if (++i < p.text.size())
                out += p.text.at(i);
        } else if (c == u'.' && !inFraction) {
            inFraction = true;
            if (!integerDone)
                out += d.integer;
            integerDone = true;
            if (!d.fraction.isEmpty())
                out += u'.';
        } else if (c == u',' && !inFraction) {
            // grouping is decided for the whole number by parsePattern
        } else if (isDigitPlaceholder(c)) {
            bool &done = inFraction ? fractionDone : integerDone;
            if (!done)
                out += inFraction ? d.fraction : d.integer;
            done = true;
        } else if (c == u'+') {
            out += negative ? u'-' : u'+';
        } else if (c == u'-' || c == u'(' || c == u')') {
            if (negative)
                out += c;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString Format(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return Str(value);
    const QStringList sections = pattern.split(u';');
    QString section = sections.value(0);
    bool sectionCarriesSign = false;
    if (value < 0 && sections.size() > 1) {
        section = sections.at(1);
        sectionCarriesSign = true;
    } else if (value == 0 && sections.size() > 2) {
        section = sections.at(2);
    }
    const NumberPattern p = parsePattern(section);
    const double magnitude = std::fabs(p.percent ? value * 100 : value);
    const Digits d = digitsFor(magnitude, p);
    // A value that rounds to zero shows no minus sign; a negative section shows its marks as written.
    const bool negative = value < 0 && (!d.zero || sectionCarriesSign);
    QString out = render(p, d, negative);
    if (negative && !p.signMark && !sectionCarriesSign)
        out.prepend(u'-');
    return out;
}

QString Chr(uint32_t code)
{
    const char32_t c = char32_t(code);
    return QString::fromUcs4(&c, 1);
}

uint32_t Asc(const QString &s)
{
    if (s.isEmpty())
        return 0;
    if (s.at(0).isHighSurrogate() && s.size() > 1 && s.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(s.at(0), s.at(1));
    return s.at(0).unicode();
}

QString EndOfLine() { return QStringLiteral("\n"); }

QString endSentence(const QString &text)
{
    return text.isEmpty() || text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

} // namespace platform
