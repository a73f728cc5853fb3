#pragma once
// The runtime's string functions on QString, with its conventions: positions count from 1,
// 0 means "not found", and comparisons made with `StrEq` ignore case as the language's `=`
// on strings does.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

namespace platform {

// Position (from 1) of `find` in `source` at or after `start`, ignoring case; 0 if absent.
int64_t InStr(const QString &source, const QString &find);
int64_t InStr(int64_t start, const QString &source, const QString &find);
// Case-sensitive variant.
int64_t InStrB(const QString &source, const QString &find);

QString Mid(const QString &s, int64_t start);
QString Mid(const QString &s, int64_t start, int64_t length);
QString Left(const QString &s, int64_t count);
QString Right(const QString &s, int64_t count);
int64_t Len(const QString &s);

// Fields separated by `separator` (case-insensitive match), numbered from 1. A number past the
// last field gives the empty string. CountFields of the empty string is 0; of a non-empty
// string without the separator, 1.
QString NthField(const QString &s, const QString &separator, int64_t n);
int64_t CountFields(const QString &s, const QString &separator);

// First occurrence only / every occurrence; matching ignores case as the runtime's do.
QString Replace(const QString &s, const QString &find, const QString &with);
QString ReplaceAll(const QString &s, const QString &find, const QString &with);

QString Trim(const QString &s);
QString LTrim(const QString &s);
QString RTrim(const QString &s);
QString Uppercase(const QString &s);
QString Lowercase(const QString &s);
QString Titlecase(const QString &s);

// Case-insensitive equality, the meaning of `=` between strings.
bool StrEq(const QString &a, const QString &b);
// Case-sensitive comparison -1/0/1.
int StrComp(const QString &a, const QString &b);

// Numeric value of the leading number in `s` (0 when there is none), as the runtime's Val.
double Val(const QString &s);
// Shortest text of a number: integers without a decimal point, others with up to 7 significant digits.
QString Str(double value);
QString Str(int64_t value);
inline QString Str(int value) { return Str(int64_t(value)); }
// Formats a number with a pattern of '#', '0', ',', '.', '-', '+', '%' and literal text:
// '#' is a digit shown only when significant, '0' a digit always shown, '*' is taken as '#';
// a ',' among the integer placeholders groups digits in threes; the digits after '.' give the
// decimals (at most their count, at least the count of '0's; the point is dropped when no
// decimal remains). '%' multiplies by 100. '+' shows the sign, '-' and '(' ')' show only for
// negatives; without them a negative number gets a leading '-' (none when it rounds to zero).
// "pos;neg;zero" sections and '\' before a literal character work as in the runtime.
// Decimal point and grouping mark are always '.' and ','.
QString Format(double value, const QString &pattern);

QString Chr(uint32_t code);
uint32_t Asc(const QString &s);
QString EndOfLine();

// The text as a sentence closed with one period: a message that ends in its own (a server's
// often does) gets no second one. Empty text stays empty.
QString endSentence(const QString &text);

} // namespace platform
