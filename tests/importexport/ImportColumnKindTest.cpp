// What a column takes of a field that holds bytes, by its declared type: binary kinds by any
// affinity, TEXT affinity by SQLite's own order of rules, and the rest by the field's bytes.
#include "importexport/ImportColumnKind.h"

#include <gtest/gtest.h>

TEST(ImportColumnKind, TheDeclaredTypeDecides)
{
    using K = ImportColumnKind;
    const std::pair<const char *, K> cases[] = {
        {"BLOB", K::Binary},        {"mediumblob", K::Binary}, {"IMAGE", K::Binary},    {"VARBINARY(100)", K::Binary},
        {"BINARY(16)", K::Binary},  {"bytea", K::Binary},      {"LONG RAW", K::Binary}, {"DRAWING", K::Other},
        {"TEXT", K::Text},          {"VARCHAR(20)", K::Text},  {"CLOB", K::Text},       {"CHARINT", K::Other},
        {"", K::Untyped},           {"  ", K::Untyped},        {"INTEGER", K::Other},   {"REAL", K::Other},
        {"IMAGES_COUNT", K::Other},
    };
    for (const auto &[type, kind] : cases)
        EXPECT_EQ(int(importColumnKindOf(type)), int(kind)) << type;
}

// What an untyped column takes as a number: only the digits the program writes numbers in, so
// that a text such as 007, +1 or 1e3 stays a text.
TEST(ImportColumnKind, NumbersAreReadAsTheProgramWritesThem)
{
    using N = ImportNumber::Kind;
    const std::pair<const char *, N> cases[] = {
        {"42", N::Integer},
        {"-9223372036854775808", N::Integer},
        {"9223372036854775807", N::Integer},
        {"0", N::Integer},
        {"9223372036854775808", N::None},
        {"007", N::None},
        {"-0", N::None},
        {"+1", N::None},
        {"2.5", N::Real},
        {"1e3", N::None},
        {"", N::None},
        {"12 ", N::None},
        {"abc", N::None},
    };
    for (const auto &[text, kind] : cases)
        EXPECT_EQ(int(importNumberOf(text).kind), int(kind)) << text;
}
