// The texts the content load gives values and status lines; pure functions, no window.
#include "tasks/CompletionTimerThreadRB.h"
#include "tasks/ContentCellText.h"

#include <gtest/gtest.h>

using namespace ContentCellText;

namespace {
// One row of the table below: the value's text, the same value as a double, and the text expected
// for the pair. Text that holds no number, such as "" or "abc", is paired with 0 and shows as "0".
struct NumericCase {
    const char *v;
    // Kept in step with v by hand. A double can't hold 9007199254740993, so that row passes only
    // if the digits are taken from v.
    double number;
    const char *shown;
};

// Decimal text stays as it is, whole numbers come from the number, exponent form is written out.
const NumericCase numericCases[] = {
    {"3.14", 3.14, "3.14"},
    {"0.50", 0.5, "0.50"},
    {".5", 0.5, ".5"},
    {"-2.5", -2.5, "-2.5"},
    {"42", 42, "42"},
    {"5.", 5, "5"},
    {"-7", -7, "-7"},
    {"1.2345e+2", 123.45, "123.45"},
    {"1.25e+2", 125, "125"},
    {"1.25e+1", 12.5, "12.5"},
    {"1.5e+10", 1.5e10, "15000000000"},
    {"1.5E+3", 1500, "1500"},
    {"-1.5e+2", -150, "-150"},
    {"1.5e-1", 0.15, ".15"},
    {"1.2345e-2", 0.012345, ".012345"},
    {"1.5e-3", 0.0015, ".0015"},
    {"-1.5e-3", -0.0015, "-.0015"},
    {"1.5e-05", 0.000015, ".000015"},
    {"1.0e-05", 0.00001, ".00001"},
    {"", 0, "0"},
    {"abc", 0, "0"},
    {"12.", 12, "12"},
    {"+7", 7, "7"},
    // Integers come from their own digits: no rounding above 2^53.
    {"9007199254740993", 9007199254740993.0, "9007199254740993"},
    {"-9223372036854775808", -9223372036854775808.0, "-9223372036854775808"},
    // Reals keep the full precision their text carries.
    {"0.30000000000000004", 0.30000000000000004, "0.30000000000000004"},
    // A whole REAL as SQLite writes it shows no fraction; a written-out fraction stays.
    {"15000000000.0", 1.5e10, "15000000000"},
    {"-3.0", -3, "-3"},
    {"3.05", 3.05, "3.05"},
    {"3.00", 3, "3.00"},
};
} // namespace

// Exponent form is written out by moving the point: "1.2345e-2" becomes ".012345", without a zero
// before the point, while plain "0.50" keeps both its zeros.
TEST(ContentCellText, NumericValuesShowAsPlainDecimals)
{
    for (const NumericCase &c : numericCases) {
        // All rows share one check, so the trace names the row that failed.
        SCOPED_TRACE(c.v);
        EXPECT_EQ(numericText(QString::fromLatin1(c.v), c.number), QString::fromLatin1(c.shown));
    }
}

// The format picks the pair of words and the value picks one of the two. Both formats spelling out
// true and false, in either case, give "True" and "False".
TEST(ContentCellText, BooleanValuesFollowTheSetting)
{
    const char *trueValues[] = {"1", "True", "true", "TRUE"};
    // Being nonzero or non-empty is not enough to count as true: "2", "T" and "yes" are false.
    const char *falseValues[] = {"0", "False", "T", "yes", "2", ""};
    for (const char *format : {"TRUE,FALSE", "True,False"}) {
        for (const char *v : trueValues)
            EXPECT_EQ(booleanText(QString::fromLatin1(v), QString::fromLatin1(format)), QStringLiteral("True")) << v;
        for (const char *v : falseValues)
            EXPECT_EQ(booleanText(QString::fromLatin1(v), QString::fromLatin1(format)), QStringLiteral("False")) << v;
    }
    // A format that is not recognised, here "anything", gives digits just as "1,0" does.
    for (const char *format : {"1,0", "anything"}) {
        for (const char *v : trueValues)
            EXPECT_EQ(booleanText(QString::fromLatin1(v), QString::fromLatin1(format)), QStringLiteral("1")) << v;
        for (const char *v : falseValues)
            EXPECT_EQ(booleanText(QString::fromLatin1(v), QString::fromLatin1(format)), QStringLiteral("0")) << v;
    }
}

TEST(ContentCellText, TimeShowsWhatFollowsTheFirstBlank)
{
    EXPECT_EQ(timeText(QStringLiteral("2017-03-05 14:30:00")), QStringLiteral("14:30:00"));
    EXPECT_EQ(timeText(QStringLiteral("14:30:00")), QStringLiteral("14:30:00"));
    // Only the first blank splits the text, so later ones stay in the result; text without a blank
    // comes back whole.
    EXPECT_EQ(timeText(QStringLiteral("a b c")), QStringLiteral("b c"));
    EXPECT_EQ(timeText(QString()), QString());
}

TEST(ContentCellText, StatementIsShownWithoutTheFirstRowidColumn)
{
    EXPECT_EQ(withoutRowidColumn(QStringLiteral("Select rowid,* from t")), QStringLiteral("Select * from t"));
    EXPECT_EQ(withoutRowidColumn(QStringLiteral("Select a from t")), QStringLiteral("Select a from t"));
    // One "rowid," is removed, not each one, so a rowid column the statement names itself is still
    // shown.
    EXPECT_EQ(withoutRowidColumn(QStringLiteral("Select rowid,rowid,x from t")),
              QStringLiteral("Select rowid,x from t"));
}

TEST(ContentCellText, StatusLinesGroupCountsAndShowSeconds)
{
    // The last four arguments are two start and end pairs in microseconds: 12300 - 0 gives 0.012s,
    // and 1456700 - 1000000 = 456700 is rounded up to 0.457s.
    EXPECT_EQ(recordsStatusText(12345, 0, 12300, 1000000, 1456700), QStringLiteral("Records: 12,345   0.012s/0.457s"));
    EXPECT_EQ(recordsStatusText(0, 5, 5, 7, 7), QStringLiteral("Records: 0   0.000s/0.000s"));
    EXPECT_EQ(rowsReturnedText(1234567), QStringLiteral("Rows returned: 1,234,567"));
    EXPECT_EQ(progressPercent(0, 5001), 0);
    // 5000 of 5001 is 99.98 percent and is cut to 99, so 100 appears only when the count reaches
    // the total.
    EXPECT_EQ(progressPercent(5000, 5001), 99);
    EXPECT_EQ(progressPercent(5001, 5001), 100);
}

// The lookup goes by the popup's names, not by internet names: "KOI8-R" yields no valid encoding,
// though another row expects it as a result. "utf8" shows that case is ignored.
TEST(ContentCellText, EncodingNamesOfThePopupAreKnown)
{
    struct {
        const char *name;
        const char *internetName; // "" for none
    } const cases[] = {
        {"UTF8", "UTF-8"},
        {"utf8", "UTF-8"},
        {"Win Korean", "JOHAB"},
        {"K018-R", "KOI8-R"},
        {"ISO Latin 2", "ISO-8859-2"},
        {"Win Latin 1", "windows-1252"},
        {"KOI8-R", ""},
        {"-", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const platform::TextEncoding encoding = CompletionTimerThreadRB::getencoding(QString::fromLatin1(c.name));
        if (*c.internetName == 0) {
            EXPECT_FALSE(encoding.IsValid());
        } else {
            // Checked apart from the comparison below, which alone could not rule out two invalid
            // encodings that compare equal.
            EXPECT_TRUE(encoding.IsValid());
            EXPECT_TRUE(encoding == platform::TextEncoding(QString::fromLatin1(c.internetName)));
        }
    }
}

// The record count after rows went or came: the grouped number changed, the times kept.
TEST(ContentCellText, RecordsCountChangedKeepsTheRestOfTheStatus)
{
    // The count is parsed, changed and grouped anew, so its length may change: 999 + 1 gives
    // "1,000". It stops at zero, as 2 - 5 shows, and a status that doesn't start with "Records: "
    // comes back untouched.
    const struct {
        const char *status;
        int64_t delta;
        const char *expected;
    } cases[] = {
        {"Records: 1,000,000   0.012s/0.457s", -104792, "Records: 895,208   0.012s/0.457s"},
        {"Records: 3   0.001s/0.000s", -1, "Records: 2   0.001s/0.000s"},
        {"Records: 2", -5, "Records: 0"},
        {"Records: 999", 1, "Records: 1,000"},
        {"Rows returned: 40", -1, "Rows returned: 40"},
        {"", -1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(recordsCountChanged(QString::fromLatin1(c.status), c.delta), QString::fromLatin1(c.expected))
            << c.status;
}
