// The text forms of the preferences file, checked as pure functions.
#include "prefs/PrefsFormat.h"
#include "prefs/PrefsLayout.h"
#include "prefs/Prefsmodule.h"

#include <gtest/gtest.h>

using namespace Prefsmodule;

// Tables of input and expected result pin the steps a preferences line goes through: it is cut at
// its colon, its value becomes a number, a version number picks the reading function, and a query
// is folded into one line and back. The tables lean on each other. A version line without its
// blank leaves .1.3 in the first one, the version table turns that into 13, and the reader table
// sends so low a number to loadpreferences145.
TEST(PrefsFormat, LineValueSkipsOneCharacterAfterTheFirstColonAndTrims)
{
    struct Case {
        const char *line;
        // An empty optional means the line has no colon at all; a colon with nothing after it
        // gives an empty string instead.
        std::optional<QString> value;
    } cases[] = {
        {"Query limit: 500", QStringLiteral("500")},
        {"Last Directory: /a/b:c", QStringLiteral("/a/b:c")}, // further colons belong to the value
        {"Encoding:   UTF8  ", QStringLiteral("UTF8")},
        {"Version:4.1.3", QStringLiteral(".1.3")}, // no blank: the first character is lost
        {"Recent Items: ", QString()},
        {"Ding:", QString()},
        {"no colon here", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(linevalue(QString::fromUtf8(c.line)), c.value) << c.line;
}

TEST(PrefsFormat, NumbersAreLeadingDecimalsTruncatedTowardZero)
{
    // Reading stops at the first character that cannot continue the number, so 12abc gives 12 and
    // abc12 gives 0. A value past the range is held at INT64_MAX and does not wrap.
    struct Case {
        const char *text;
        int64_t number;
    } cases[] = {
        {"500", 500}, {"-1280", -1280}, {"10.9", 10},  {"-10.9", -10}, {"4430.7", 4430},
        {"NA", 0},    {"", 0},          {"12abc", 12}, {"abc12", 0},   {"1e400", INT64_MAX},
    };
    for (const Case &c : cases)
        EXPECT_EQ(numbervalue(QString::fromUtf8(c.text)), c.number) << c.text;
}

TEST(PrefsFormat, VersionNumberRemovesDotsAndNeverSendsANewerFileToTheOldestReader)
{
    // Without its dots 4.2 is 42, which would rank below 145, so it is raised to 413. 4.1.10 needs
    // no raise, as 4110 is already higher.
    struct Case {
        const char *text;
        int64_t number;
    } cases[] = {
        {"4.1.3", 413}, {"4.1.2", 412}, {"4.1.1", 411}, {"4.1.10", 4110},
        {"1.4.5", 145}, {"3.1.4", 314}, {"abc", 0},     {".1.3", 13}, // a version line missing its blank
        {"4.2", 413},   {"5", 413},     {"4.10", 413},                // later than 4.1.3 but reading lower
    };
    for (const Case &c : cases)
        EXPECT_EQ(versionnumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

TEST(PrefsFormat, ReaderIsChosenByVersionNumber)
{
    // The rows stand on both sides of each limit, such as 195 and 196, so a limit moved by one
    // fails here.
    struct Case {
        int64_t version;
        PrefsReader reader;
    } cases[] = {
        {-5, loadpreferences145},  {0, loadpreferences145},    {145, loadpreferences145}, {146, loadpreferences146},
        {195, loadpreferences146}, {196, loadpreferences196},  {205, loadpreferences196}, {206, loadpreferences206},
        {217, loadpreferences206}, {218, loadpreferences218},  {219, loadpreferences304}, {313, loadpreferences304},
        {314, loadpreferences314}, {410, loadpreferences314},  {411, loadpreferences411}, {412, loadpreferences413},
        {413, loadpreferences413}, {4110, loadpreferences413},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readerforversion(c.version), c.reader) << c.version;
}

TEST(PrefsFormat, DecimalPlacesFormat)
{
    // A positive count gives that many # marks after the point, while -2 gives the bare point and
    // -1 is passed through as text.
    struct Case {
        int64_t places;
        const char *format;
    } cases[] = {{-1, "-1"}, {0, "0"}, {3, "0.###"}, {1, "0.#"}, {-2, "0."}};
    for (const Case &c : cases)
        EXPECT_EQ(decimalplacesformat(c.places), QString::fromLatin1(c.format)) << c.places;
}

TEST(PrefsFormat, QueriesKeepToOneLineAndComeBackExactlyAsWritten)
{
    const QString texts[] = {
        QStringLiteral("select 'C:\\reports' as p"),
        QStringLiteral("a\nb\r\nc\rd"),
        QStringLiteral("fav|select 1;\nselect 2 | 3;"),
        QStringLiteral("\tindented\t"),
        QStringLiteral("  blanks at both ends  "),
        QStringLiteral("\\r is not a line break; \\n neither; \\\\ two; \\u0041 not an A"),
        QStringLiteral("Unicode: \u00e9t\u00e9 \u65e5\u672c \U0001F600 \u00a0nbsp\u00a0"),
        QStringLiteral("\u2028line separator\x01control"),
        QString(),
    };
    for (const QString &text : texts) {
        const QString line = escapequery(text);
        EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\r')) << line.toStdString();
        // A blank or tab left bare at either end would be lost on the next read, so it has to be
        // stored as an escape.
        EXPECT_EQ(line, line.trimmed()) << "reading trims the value";
        EXPECT_EQ(unescapequery(line), text) << line.toStdString();
    }
    // Files written before the escapes read their "\r" pairs as line breaks, as they always did.
    EXPECT_EQ(unescapelegacyquery(QStringLiteral("fav|select 1;\\rselect 2;")),
              QStringLiteral("fav|select 1;\nselect 2;"));
    // Each line-end character becomes one blank, so the pair gives two.
    EXPECT_EQ(singleline(QStringLiteral("a\r\nb")), QStringLiteral("a  b"));
}
