/*
 * Pins down the string functions mostly by tables of arguments and expected results, with the edge
 * cases beside the plain ones. The functions are free and keep no state between calls, so the
 * tests can run in any order. Positions and field numbers count from 1, and 0 or an empty string
 * is the answer for "not there". Out-of-range arguments are clamped or give an empty result and do
 * not fail. Searching, splitting and replacing ignore case, while StrComp and InStrB tell it
 * apart.
 */
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

TEST(Text, InStrIsOneBasedCaseInsensitiveAndHonoursStart)
{
    // The result counts from the beginning of the source, not from start: "abcabc" searched from 4
    // finds "abc" at 4. A start below 1 searches from the first character, one past the end finds
    // nothing, and an empty search text gives 0.
    struct Case {
        int64_t start;
        const char *source, *find;
        int64_t expected;
    } cases[] = {
        {1, "Hello World", "world", 7},
        {1, "Hello World", "xyz", 0},
        {1, "Hello", "", 0},
        {1, "", "a", 0},
        {2, "abcabc", "ABC", 4},
        {4, "abcabc", "abc", 4},
        {5, "abcabc", "abc", 0},
        {0, "abc", "a", 1},
        {-3, "abc", "c", 3},
        {99, "abc", "c", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InStr(c.start, c.source, c.find), c.expected) << c.source << " / " << c.find << " from " << c.start;
    EXPECT_EQ(InStr("aXbx", "x"), 2);
    // InStr stops at the capital X in position 2; InStrB passes over it and finds the small x in
    // position 4.
    EXPECT_EQ(InStrB("aXbx", "x"), 4);
}

TEST(Text, MidLeftRightClampInsteadOfFailing)
{
    // A start of 0 is taken as 1, so Mid("abcdef", 0, 2) is "ab". A length past the end is cut to
    // what is there, and a negative one gives an empty string.
    struct Case {
        QString actual, expected;
    } cases[] = {
        {Mid("abcdef", 3), "cdef"}, {Mid("abcdef", 3, 2), "cd"}, {Mid("abcdef", 5, 10), "ef"},
        {Mid("abcdef", 7), ""},     {Mid("abcdef", 0, 2), "ab"}, {Mid("abcdef", 2, 0), ""},
        {Mid("abcdef", 2, -1), ""}, {Left("abc", 2), "ab"},      {Left("abc", 10), "abc"},
        {Left("abc", -1), ""},      {Right("abc", 2), "bc"},     {Right("abc", 10), "abc"},
        {Right("abc", 0), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // Characters are counted, not bytes: these three take six bytes in UTF-8.
    EXPECT_EQ(Len(QStringLiteral("äöü")), 3);
}

TEST(Text, FieldsSplitOnCaseInsensitiveSeparator)
{
    // Neighbouring separators enclose an empty field, and a field number of 0 or past the last
    // gives the same empty string, so the caller can't tell these cases apart by the result.
    struct Case {
        const char *s, *sep;
        int64_t n;
        const char *field;
    } cases[] = {
        {"a|b|c", "|", 1, "a"},         {"a|b|c", "|", 3, "c"}, {"a|b|c", "|", 4, ""},
        {"a|b|c", "|", 0, ""},          {"a||c", "|", 2, ""},   {"abc", "|", 1, "abc"},
        {"oneANDtwo", "and", 2, "two"}, {"a, b", ", ", 2, "b"}, {"|x", "|", 1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NthField(c.s, c.sep, c.n), c.field) << c.s << " #" << c.n;

    // The count is the number of separators plus one, so "a|" has two fields; the empty string is
    // the exception with none.
    struct Count {
        const char *s, *sep;
        int64_t expected;
    } counts[] = {
        {"", "|", 0}, {"abc", "|", 1}, {"a|b|c", "|", 3}, {"a|", "|", 2}, {"xAx", "a", 2}, {"a::b", "::", 2},
    };
    for (const Count &c : counts)
        EXPECT_EQ(CountFields(c.s, c.sep), c.expected) << c.s;
}

TEST(Text, ReplaceFirstOrAllIgnoringCase)
{
    EXPECT_EQ(Replace("aXbxc", "x", "-"), "a-bxc");
    EXPECT_EQ(ReplaceAll("aXbxc", "x", "-"), "a-b-c");
    // Inserted text is not searched again. If it were, replacing "a" by "aa" would never end.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    // An empty search text matches nowhere and leaves the source as it is.
    EXPECT_EQ(Replace("abc", "", "z"), "abc");
    EXPECT_EQ(ReplaceAll("abc", "", "z"), "abc");
    EXPECT_EQ(Replace("abc", "q", "z"), "abc");
}

TEST(Text, TrimAndCase)
{
    EXPECT_EQ(Trim(" \t a b \n"), "a b");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    // A letter is raised after a space or a hyphen and lowered elsewhere; in "2nd" the digit
    // already begins the word, so the n stays small.
    EXPECT_EQ(Titlecase("hELLO wORLD-foo 2nd"), "Hello World-Foo 2nd");
    EXPECT_TRUE(StrEq("Table", "TABLE"));
    EXPECT_FALSE(StrEq("Table", "Tables"));
    // StrComp goes by character code, where capitals come before small letters: "a" is 97 and "B"
    // is 66, hence 1. StrEq above ignores case.
    EXPECT_EQ(StrComp("a", "B"), 1);
    EXPECT_EQ(StrComp("a", "a"), 0);
    EXPECT_EQ(StrComp("A", "a"), -1);
}

TEST(Text, ValReadsTheLeadingNumber)
{
    // Reading stops at the first character that can't continue the number, so "1,234" is 1, and an
    // exponent without digits is dropped, so "1e" is 1. The prefixes &h, &b and &o select base 16,
    // 2 and 8 and may follow a sign. The last row is 2^53 + 1, which a double can't hold and which
    // rounds to 2^53.
    struct Case {
        const char *text;
        double expected;
    } cases[] = {
        {"42", 42},
        {"  -3.5", -3.5},
        {"+7", 7},
        {"\t12abc", 12},
        {"1,234", 1},
        {".5", 0.5},
        {"-.25", -0.25},
        {"1.5e3", 1500},
        {"2E-2", 0.02},
        {"1e", 1},
        {"1e+", 1},
        {"abc", 0},
        {"", 0},
        {"--1", 0},
        {"12 34", 12},
        {"&hFF", 255},
        {"&HffFFff", 16777215},
        {"-&h10", -16},
        {"&b101", 5},
        {"&o17", 15},
        {"&hZZ", 0},
        {"&x1", 0},
        {"0x10", 0},
        {"inf", 0},
        {"9007199254740993", 9007199254740992.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << c.text;
}

TEST(Text, StrWritesIntegersWholeAndOtherNumbersWithSevenDigits)
{
    // A fraction is cut to seven significant digits, so 1234.5678 becomes 1234.568, while
    // 123456789 is whole and keeps all nine. Very large and very small values turn to an exponent
    // of at least two digits.
    struct Case {
        double value;
        const char *expected;
    } cases[] = {
        {0, "0"},
        {42, "42"},
        {-42, "-42"},
        {123456789, "123456789"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333"},
        {-2.0 / 3, "-0.6666667"},
        {1234.5678, "1234.568"},
        {1e20, "1e+20"},
        {1.5e-7, "1.5e-07"},
        {INFINITY, "INF"},
        {NAN, "NAN"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Str(c.value), c.expected) << c.value;
    // The integer overload must not pass through double, which would turn the final 3 into a 2.
    EXPECT_EQ(Str(int64_t(-9007199254740993)), "-9007199254740993");
    EXPECT_EQ(Str(7), "7");
}

TEST(Text, FormatFollowsThePattern)
{
    // A 0 in the pattern holds its place and a # drops out when there is no digit for it, so 0.5
    // with "#.##" is ".5" and 0 with "#" is empty. A comma groups by thousands, and % multiplies
    // by 100 before rounding: 0.256 gives 25.6 and then 26%. Semicolons separate the patterns for
    // positive, negative and zero, and the negative one gets the value without its sign.
    struct Case {
        double value;
        const char *pattern, *expected;
    } cases[] = {
        {12345, "#,###,##0", "12,345"},
        {0, "#,###,##0", "0"},
        {1234567, "#,###", "1,234,567"},
        {1234, "***,**0", "1,234"},
        {0.0123, "0.000", "0.012"},
        {0.4567, "0.000", "0.457"},
        {3, "0.000", "3.000"},
        {-1234.6, "-0", "-1235"},
        {1234.4, "-0", "1234"},
        {-0.2, "-0", "0"},
        {42, "#", "42"},
        {0, "#", ""},
        {1.5, "#.##", "1.5"},
        {0.5, "#.##", ".5"},
        {2, "0.###", "2"},
        {2.25, "0.0#", "2.25"},
        {2.2, "0.0#", "2.2"},
        {-5.5, "#.0", "-5.5"},
        {5, "+0", "+5"},
        {-5, "+0", "-5"},
        {-5, "(0)", "(5)"},
        {5, "(0)", "5"},
        {0.256, "0%", "26%"},
        {7, "$0.00 each", "$7.00 each"},
        {7, "\\#0", "#7"},
        {-3, "0;neg 0;zero", "neg 3"},
        {0, "0;neg 0;zero", "zero"},
        {3, "0;neg 0;zero", "3"},
        {1234.5, ".00", "1234.50"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
    };
    // The sign is decided after rounding: -0.2 with "-0" is "0", not "-0". Both "-" and the
    // parentheses in a pattern appear for negative values only, whereas "+" also shows on positive
    // ones.
    for (const Case &c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

TEST(Text, ChrAscAndEndOfLine)
{
    EXPECT_EQ(Chr(65), "A");
    EXPECT_EQ(Asc("A"), 65u);
    EXPECT_EQ(Asc(""), 0u);
    // This code point lies above 0xFFFF and takes two QChars, 0xD83D and 0xDE00, so Asc has to
    // join both halves instead of returning the first.
    EXPECT_EQ(Asc(Chr(0x1F600)), 0x1F600u);
    EXPECT_EQ(Chr(13) + Chr(10), "\r\n");
    EXPECT_EQ(EndOfLine(), "\n");
}

TEST(Text, EndSentenceClosesWithOnePeriod)
{
    // A period is added only where the text does not end in one, and an empty text stays empty
    // instead of becoming a lone period.
    EXPECT_EQ(endSentence("Error: no such table: t"), "Error: no such table: t.");
    EXPECT_EQ(endSentence("the connection was closed."), "the connection was closed.");
    EXPECT_EQ(endSentence(""), "");
}
