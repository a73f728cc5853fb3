#pragma once
// The oracle's verdict: a broken property is reported with what was expected and what came,
// and ends the run as a crash does, so that libFuzzer keeps the input.
#include <QtCore/QString>

#include <cstdio>
#include <cstdlib>

inline void fuzzCheck(bool holds, const char *property, const QString &expected = {}, const QString &actual = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "oracle: %s\n  expected: %s\n  actual:   %s\n", property, qPrintable(expected),
                 qPrintable(actual));
    std::abort();
}
