#pragma once
// The oracle's verdict: a broken property is reported with what was expected and what came
// (control characters shown as \uXXXX, line feeds kept), and ends the run as a crash does, so
// that libFuzzer keeps the input.
#include <QtCore/QString>

#include <cstdio>
#include <cstdlib>

inline QString fuzzShown(const QString &text)
{
    QString shown;
    for (QChar c : text)
        shown += c.unicode() < 0x20 && c != QLatin1Char('\n')
                     ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                     : QString(c);
    return shown;
}

inline void fuzzCheck(bool holds, const char *property, const QString &expected = {}, const QString &actual = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "oracle: %s\n  expected: %s\n  actual:   %s\n", property, qPrintable(fuzzShown(expected)),
                 qPrintable(fuzzShown(actual)));
    std::abort();
}
