// The views page's text rules on their own: the SELECT of a stored view, how values show,
// sums, the even and natural column widths and the status line.
#include "contentrows/ContentCellText.h"
#include "views/ViewValueFormat.h"

#include <gtest/gtest.h>

using namespace ViewValueFormat;

TEST(ViewValueFormat, SelectOfViewStartsAfterTheAsKeyword)
{
    const struct {
        const char *create;
        const char *select;
    } cases[] = {
        {"CREATE VIEW sales AS SELECT a FROM t", "SELECT a FROM t"},
        {"create view v as select a\nfrom t\r\nwhere 1", "select a\rfrom t\rwhere 1"},
        // White space of any kind and length around AS.
        {"CREATE VIEW v AS\nSELECT 1", "SELECT 1"},
        {"CREATE VIEW v AS  SELECT 1", "SELECT 1"},
        {"CREATE VIEW v\tAS\r\n  SELECT 1", "SELECT 1"},
        // Never inside a quoted name, a column list, a comment; a WITH query is a query too.
        {"CREATE VIEW \"x as select\" AS SELECT 1", "SELECT 1"},
        {"CREATE VIEW [as] AS SELECT 2", "SELECT 2"},
        {"CREATE VIEW v(\"as\", b) AS SELECT 1, 2", "SELECT 1, 2"},
        {"CREATE VIEW v /* as select */ AS SELECT 3", "SELECT 3"},
        {"CREATE VIEW v AS WITH c AS (SELECT 1) SELECT * FROM c", "WITH c AS (SELECT 1) SELECT * FROM c"},
        // A no-break space is part of a name to SQLite, so the AS after it is the name's.
        {"CREATE VIEW per\u00A0AS AS SELECT 4", "SELECT 4"},
        {"CREATE VIEW v AS -- the shelves\nSELECT 5", "-- the shelves\rSELECT 5"},
    };
    for (const auto &each : cases)
        EXPECT_EQ(selectOfView(QString::fromUtf8(each.create)).value_or(QStringLiteral("<none>")),
                  QString::fromUtf8(each.select))
            << each.create;
    EXPECT_FALSE(selectOfView(QStringLiteral("CREATE VIEW v AS  ")).has_value());
    EXPECT_FALSE(selectOfView(QStringLiteral("CREATE VIEW \"as\"")).has_value());
}

TEST(ViewValueFormat, BooleanWordsFollowTheSetting)
{
    struct Case {
        const char *text;
        const char *setting;
        const char *shown;
    };
    const Case cases[] = {
        {"1", "TRUE,FALSE", "True"},
        {"true", "TRUE,FALSE", "True"},
        {"TRUE", "TRUE,FALSE", "True"},
        {"0", "TRUE,FALSE", "False"},
        {"yes", "TRUE,FALSE", "False"},
        {"-1", "TRUE,FALSE", "False"},
        {"1", "1,0", "1"},
        {"true", "1,0", "1"},
        {"0", "1,0", "0"},
        {"yes", "1,0", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ContentCellText::booleanText(QString::fromLatin1(c.text), QString::fromLatin1(c.setting)),
                  QString::fromLatin1(c.shown))
            << c.text << " " << c.setting;
}

TEST(ViewValueFormat, EvenColumnWidths)
{
    EXPECT_EQ(evenColumnWidth(516, 4), QStringLiteral("125"));
    EXPECT_EQ(evenColumnWidth(1070, 4), QStringLiteral("263"));
    EXPECT_EQ(evenColumnWidth(1070, 3), QStringLiteral("351"));
    EXPECT_EQ(evenColumnWidth(1070, 9), QStringLiteral("125"));
    EXPECT_EQ(evenColumnWidth(125 + 16 + 1, 1), QStringLiteral("126"));
}

TEST(ViewValueFormat, StatusLineGroupsTheCount)
{
    EXPECT_EQ(statusText(1234, 12000, 340000), QStringLiteral("Records: 1,234   0.012s/0.340s"));
    EXPECT_EQ(statusText(1234567, 12345, 2000000), QStringLiteral("Records: 1,234,567   0.012s/2.000s"));
    EXPECT_EQ(statusText(0, 0, 0), QStringLiteral("Records: 0   0.000s/0.000s"));
}

TEST(ViewValueFormat, NaturalWidthStopsAtWideCells)
{
    const auto widthOf = [](std::vector<int> cells, int heading) {
        return naturalColumnWidth(heading, int(cells.size()), [&](int row) { return cells[size_t(row)]; });
    };
    EXPECT_EQ(widthOf({10, 20}, 600), 613);
    EXPECT_EQ(widthOf({120, 30}, 40), 133);
    // The 700-pixel cell stops the walk at 500, wide enough for a long text's first words.
    EXPECT_EQ(widthOf({90, 700, 300}, 50), 513);
    EXPECT_EQ(widthOf({700}, 600), 613);
    EXPECT_EQ(widthOf({}, 50), 63);
}
