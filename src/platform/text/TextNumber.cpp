#include "platform/text/TextNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number text at `at`, as SQLite's reader takes it: an optional sign, digits with at most
// one point among them, and an exponent when digits follow its "e".
struct Scanned {
    std::string number; // without a "+" (from_chars takes none)
    bool negative = false;
    bool digits = false;
    bool integerForm = true; // neither point nor exponent
    int magnitude = 0;       // where the first nonzero digit stands, as a power of ten, plus one
    bool nonzero = false;
};

qsizetype scan(QByteArrayView text, qsizetype at, Scanned &s)
{
    const qsizetype size = text.size();
    if (at < size && (text[at] == '-' || text[at] == '+')) {
        s.negative = text[at] == '-';
        if (s.negative)
            s.number += '-';
        ++at;
    }
    int beforePoint = 0;
    bool point = false;
    for (; at < size; ++at) {
        const char c = text[at];
        if (isDigit(c)) {
            s.digits = true;
            s.number += c;
            if (c != '0' && !s.nonzero) {
                s.nonzero = true;
                s.magnitude = point ? -beforePoint : 0;
            }
            if (!point && s.nonzero)
                ++s.magnitude;
            if (point && !s.nonzero)
                ++beforePoint; // zeros after the point, before the first nonzero digit
        } else if (c == '.' && !point) {
            point = true;
            s.integerForm = false;
            s.number += '.';
        } else {
            break;
        }
    }
    if (!s.digits || at >= size || (text[at] != 'e' && text[at] != 'E'))
        return at;
    qsizetype e = at + 1;
    std::string exponent = "e";
    if (e < size && (text[e] == '-' || text[e] == '+'))
        exponent += text[e++];
    if (e >= size || !isDigit(text[e]))
        return at; // "1e" is 1: the "e" is not part of the number
    long value = 0;
    for (; e < size && isDigit(text[e]); ++e) {
        exponent += text[e];
        value = std::min(value * 10 + (text[e] - '0'), 100000L);
    }
    s.number += exponent;
    s.integerForm = false;
    s.magnitude += int(exponent[1] == '-' ? -value : value);
    return e;
}

// The double of a scanned number; beyond a double's range, infinity or zero with its sign.
double valueOf(const Scanned &s)
{
    double value = 0;
    const auto read = std::from_chars(s.number.data(), s.number.data() + s.number.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        value = s.nonzero && s.magnitude > 0 ? HUGE_VAL : 0.0;
        return s.negative ? -value : value;
    }
    return value;
}

} // namespace

TextNumber readTextNumber(QByteArrayView text)
{
    TextNumber result;
    qsizetype at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    Scanned s;
    at = scan(text, at, s);
    if (!s.digits)
        return result;
    result.real = valueOf(s);
    while (at < text.size() && isBlank(text[at]))
        ++at;
    if (at < text.size())
        return result; // no number: the value it begins with
    if (s.integerForm) {
        const char *begin = s.number.data();
        const auto read = std::from_chars(begin, begin + s.number.size(), result.integer);
        if (read.ec == std::errc()) {
            result.kind = TextNumber::Kind::Integer;
            return result;
        }
    }
    result.kind = TextNumber::Kind::Real;
    return result;
}

} // namespace platform
