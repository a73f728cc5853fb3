// Sorting a list by a click on a column heading, with real clicks on the heading: only a list
// with a CompareRows handler sorts; the handler decides where it answers (even one that never
// answers "equal") and the cells' texts elsewhere; a second click reverses the order, and the
// selection goes with its row.
#include "platform/ui/Listbox.h"
#include "platform/ui/Window.h"

#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct ListboxSort : ::testing::Test {
    Window window;
    Listbox *list = nullptr;

    void SetUp() override
    {
        window.setContentSize(300, 200);
        list = &window.NewControl<Listbox>(QStringLiteral("ListBox1"));
        list->setBounds(0, 0, 300, 200);
        list->setColumnCount(2);
        list->setHasHeading(true);
        list->setHeadings({QStringLiteral("name"), QStringLiteral("size")});
        const char *rows[][2] = {{"pear", "10"}, {"Apple", "9"}, {"fig", "100"}, {"date", "9"}};
        for (const auto &row : rows) {
            list->AddRow(QString::fromLatin1(row[0]));
            list->setCell(list->LastIndex(), 1, QString::fromLatin1(row[1]));
        }
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { window.Close(); }

    void clickHeading(int column)
    {
        QHeaderView *header = list->tree()->header();
        const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    QStringList column(int c) const
    {
        QStringList cells;
        for (int row = 0; row < list->ListCount(); ++row)
            cells << list->Cell(row, c);
        return cells;
    }
};

TEST_F(ListboxSort, HeadingClicksSortByTextAndThenReverse)
{
    // Without a comparison handler the rows keep their places: other data may follow them.
    clickHeading(0);
    EXPECT_EQ(column(0), (QStringList{"pear", "Apple", "fig", "date"}));
    // A handler that never answers leaves every pair to the texts.
    list->CompareRows = [](Listbox &, int, int, int, int &) { return false; };
    list->setListIndex(2); // fig
    clickHeading(0);
    EXPECT_EQ(column(0), (QStringList{"Apple", "date", "fig", "pear"}));
    EXPECT_EQ(list->Cell(list->ListIndex(), 0), QStringLiteral("fig"));
    clickHeading(0);
    EXPECT_EQ(column(0), (QStringList{"pear", "fig", "date", "Apple"}));
    // Numbers then compare as texts.
    clickHeading(1);
    EXPECT_EQ(column(1), (QStringList{"10", "100", "9", "9"}));
}

TEST_F(ListboxSort, CompareRowsDecidesWhereItAnswersAndEqualRowsKeepTheirOrder)
{
    // Numbers by value, answering only "greater" or "not greater", as the result lists do.
    list->CompareRows = [](Listbox &sender, int row1, int row2, int column, int &result) {
        if (column != 1)
            return false;
        result = sender.Cell(row1, 1).toDouble() > sender.Cell(row2, 1).toDouble() ? 1 : -1;
        return true;
    };
    clickHeading(1);
    EXPECT_EQ(column(1), (QStringList{"9", "9", "10", "100"}));
    EXPECT_EQ(column(0), (QStringList{"Apple", "date", "pear", "fig"}));
    clickHeading(1);
    EXPECT_EQ(column(1), (QStringList{"100", "10", "9", "9"}));
    // A refilled list starts unsorted: the next click sorts ascending again.
    list->DeleteAllRows();
    list->AddRow(QStringLiteral("b"));
    list->AddRow(QStringLiteral("a"));
    clickHeading(0);
    EXPECT_EQ(column(0), (QStringList{"a", "b"}));
}

} // namespace
