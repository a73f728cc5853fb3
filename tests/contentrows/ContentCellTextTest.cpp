// The texts the content load gives values and status lines; pure functions, no window.
#include "facadework/CompletionTimerThreadRB.h"
#include "contentrows/ContentCellText.h"

#include <gtest/gtest.h>

using namespace ContentCellText;

// Feeds fixed inputs to the text functions and compares the whole result, separators and blanks
// included. The tests share no state and can run in any order; where a table of cases is looped
// over, the input is added to the failure message to identify the case.
TEST(ContentCellText, BooleanValuesFollowTheSetting)
{
    const char *trueValues[] = {"1", "True", "true", "TRUE"};
    // Only "1" and the word true in these letter cases count as true, so "T", "yes" and even the
    // nonzero "2" come out false.
    const char *falseValues[] = {"0", "False", "T", "yes", "2", ""};
    for (const char *format : {"TRUE,FALSE", "True,False"}) {
        for (const char *v : trueValues)
            EXPECT_EQ(booleanText(QString::fromLatin1(v), QString::fromLatin1(format)), QStringLiteral("True")) << v;
        for (const char *v : falseValues)
            EXPECT_EQ(booleanText(QString::fromLatin1(v), QString::fromLatin1(format)), QStringLiteral("False")) << v;
    }
    // A setting that is not the true/false pair gives digits, even an unknown one such as
    // "anything".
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
    // Only the first blank splits the text, so later blanks stay; a text without a blank comes
    // back whole.
    EXPECT_EQ(timeText(QStringLiteral("a b c")), QStringLiteral("b c"));
    EXPECT_EQ(timeText(QString()), QString());
}

TEST(ContentCellText, StatementIsShownWithoutTheFirstRowidColumn)
{
    EXPECT_EQ(withoutRowidColumn(QStringLiteral("Select rowid,* from t")), QStringLiteral("Select * from t"));
    EXPECT_EQ(withoutRowidColumn(QStringLiteral("Select a from t")), QStringLiteral("Select a from t"));
    // Just one "rowid," is removed, so a second one remains as a column of the statement.
    EXPECT_EQ(withoutRowidColumn(QStringLiteral("Select rowid,rowid,x from t")),
              QStringLiteral("Select rowid,x from t"));
}

TEST(ContentCellText, StatusLinesGroupCountsAndShowSeconds)
{
    // The times are start and end pairs in microseconds: 12300 - 0 shows as 0.012s, and 1456700 -
    // 1000000 = 456700 is rounded to 0.457s.
    EXPECT_EQ(recordsStatusText(12345, 0, 12300, 1000000, 1456700), QStringLiteral("Records: 12,345   0.012s/0.457s"));
    EXPECT_EQ(recordsStatusText(0, 5, 5, 7, 7), QStringLiteral("Records: 0   0.000s/0.000s"));
    EXPECT_EQ(rowsReturnedText(1234567), QStringLiteral("Rows returned: 1,234,567"));
    EXPECT_EQ(progressPercent(0, 5001), 0);
    // 5000 of 5001 is 99.98 percent; it is cut to 99, so 100 appears only when all the work is
    // done.
    EXPECT_EQ(progressPercent(5000, 5001), 99);
    EXPECT_EQ(progressPercent(5001, 5001), 100);
}

TEST(ContentCellText, EncodingNamesOfThePopupAreKnown)
{
    // Names are matched as listed here, not as internet names: "K018-R", with the digits zero and
    // one, is found, while the real name "KOI8-R" is not.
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
        // An empty expected name means the lookup must give an invalid encoding, not fall back to
        // a default one.
        if (*c.internetName == 0) {
            EXPECT_FALSE(encoding.IsValid());
        } else {
            EXPECT_TRUE(encoding.IsValid());
            EXPECT_TRUE(encoding == platform::TextEncoding(QString::fromLatin1(c.internetName)));
        }
    }
}

// The record count after rows went or came: the grouped number changed, the times kept.
TEST(ContentCellText, RecordsCountChangedKeepsTheRestOfTheStatus)
{
    // The count is read back from its grouped form and written again: 1,000,000 - 104,792 gives
    // 895,208, and 999 + 1 gains a separator. 2 - 5 stops at 0, and a text that does not begin
    // with "Records: " is returned unchanged.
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
