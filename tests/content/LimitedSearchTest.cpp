// The synchronous search fills the content grid straight from the chosen table: its columns
// from the field schema at one common width, the rows filtered and ordered by the two SQL
// fragments, NULL as the empty text, and the record count in the footer.
#include "content/ContentPage.h"
#include "controls/FooterBarCanvas.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "support/WindowOnFile.h"

#include <gtest/gtest.h>

namespace {

class LimitedSearch : public WindowOnFile {
protected:
    QString footer() { return window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas531")).text; }
    QStringList row(int64_t r)
    {
        QStringList cells;
        for (int64_t c = 0; c < grid().columncount; ++c)
            cells << grid().cell(r, c);
        return cells;
    }
};

const char *kScript = "CREATE TABLE \"my t\" (a INTEGER, b TEXT, c TEXT);"
                      "INSERT INTO \"my t\" VALUES (1, 'one', NULL), (2, 'two', 'x'), (3, 'three', 'y');"
                      "CREATE TABLE nine (c1, c2, c3, c4, c5, c6, c7, c8, c9);"
                      "INSERT INTO nine VALUES (1, 2, 3, 4, 5, 6, 7, 8, 9);";

TEST_F(LimitedSearch, FillsTheGridFromTheFragmentsWithOneCommonWidth)
{
    ASSERT_TRUE(openOn(QString::fromUtf8(kScript), QStringLiteral("my t")));
    ContentPage::of(*window).runlimitedsearch(QStringLiteral(" WHERE a > 1"), QStringLiteral(" ORDER BY a DESC"));
    ASSERT_EQ(grid().columncount, 3);
    EXPECT_EQ(grid().heading[0], QStringLiteral("a"));
    EXPECT_EQ(grid().heading[2], QStringLiteral("c"));
    ASSERT_GT(grid().Width(), 3 * 125 + 16); // three columns of 125 would not fill it
    const QString width = QString::number((grid().Width() - 16) / 3);
    EXPECT_EQ(grid().columnwidths, QStringList({width, width, width}).join(u','));
    ASSERT_EQ(grid().listcount(), 2);
    EXPECT_EQ(row(0), QStringList({QStringLiteral("3"), QStringLiteral("three"), QStringLiteral("y")}));
    EXPECT_EQ(row(1), QStringList({QStringLiteral("2"), QStringLiteral("two"), QStringLiteral("x")}));
    EXPECT_EQ(footer(), QStringLiteral("2 Records"));

    // A NULL is the empty text, not the grid's NULL marker.
    ContentPage::of(*window).runlimitedsearch(QStringLiteral(" WHERE a = 1"), QString());
    ASSERT_EQ(grid().listcount(), 1);
    EXPECT_EQ(grid().cell(0, 2), QString());
    EXPECT_FALSE(grid().cellisnull(0, 2));
    EXPECT_EQ(footer(), QStringLiteral("1 Records"));

    // No row: headings stay, the grid is empty and the footer keeps its text.
    ContentPage::of(*window).runlimitedsearch(QStringLiteral(" WHERE a > 99"), QString());
    EXPECT_EQ(grid().columncount, 3);
    EXPECT_EQ(grid().listcount(), 0);
    EXPECT_EQ(footer(), QStringLiteral("1 Records"));
}

TEST_F(LimitedSearch, ManyColumnsTakeTheirFixedWidthAndCountsAreGrouped)
{
    QString script = QString::fromUtf8(kScript) +
                     QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n "
                                    "WHERE i < 2500) INSERT INTO nine SELECT i,0,0,0,0,0,0,0,0 FROM n;");
    ASSERT_TRUE(openOn(script, QStringLiteral("nine")));
    ContentPage::of(*window).runlimitedsearch(QString(), QString());
    ASSERT_EQ(grid().columncount, 9);
    ASSERT_LE(grid().Width(), 9 * 125 + 16); // nine columns of 125 fill this grid
    EXPECT_EQ(grid().columnwidths, QStringLiteral("125,125,125,125,125,125,125,125,125"));
    EXPECT_EQ(grid().listcount(), 2500);
    EXPECT_EQ(footer(), QStringLiteral("2,500 Records"));
}

} // namespace
