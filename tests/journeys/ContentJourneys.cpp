// Content page journeys: a file opened at launch, a table chosen, cells edited with the
// mouse and the keyboard, and the file read back from a second connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "support/SqlFixture.h"

#include <QtTest/QTest>

namespace {

class ContentJourney : public Journey {
protected:
    // A shop file chosen in the open dialog that the launch shows.
    TABLEBROWSER &openShop()
    {
        file = path(QStringLiteral("shop.sqlite"));
        SqlFixture::run(file, QStringLiteral("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT, age INTEGER);"
                                             "INSERT INTO people VALUES (1, 'Ann', 31), (2, 'Bob', NULL), (3, 'Cy', 7);"
                                             "CREATE INDEX people_name ON people(name);"));
        // The start-up dialog of a launch without files picks it.
        ui().openFiles.push_back(file);
        launch();
        return front();
    }

    QString file;
};

TEST_F(ContentJourney, AChosenTableShowsAsTheFileHoldsIt)
{
    TABLEBROWSER &window = openShop();
    EXPECT_EQ(window.windowTitle(), file);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("people")));
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_EQ(grid.listcount(), 3);
    const int64_t name = gridColumn(grid, QStringLiteral("name"));
    const int64_t age = gridColumn(grid, QStringLiteral("age"));
    EXPECT_EQ(grid.cell(0, name), QStringLiteral("Ann"));
    EXPECT_EQ(grid.cell(1, age), QStringLiteral("nul"));
    EXPECT_TRUE(grid.cellisnull(1, age));
}

TEST_F(ContentJourney, ANumberTypedInPlaceAndCommittedByClickingAnotherRowReachesTheFile)
{
    TABLEBROWSER &window = openShop();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("people")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t age = gridColumn(grid, QStringLiteral("age"));
    doubleClickCell(grid, 0, age);
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("32"));
    clickCell(grid, 2, gridColumn(grid, QStringLiteral("name")));
    settle(200);
    EXPECT_EQ(
        FileCheck::typedRows(file, QStringLiteral("people")),
        QStringList({QStringLiteral("1:integer|Ann:text|32:integer"), QStringLiteral("2:integer|Bob:text|<null>:null"),
                     QStringLiteral("3:integer|Cy:text|7:integer")}));
    EXPECT_EQ(gridRow(grid, 0), QStringList({QStringLiteral("1"), QStringLiteral("Ann"), QStringLiteral("32")}));
    EXPECT_FILE_SOUND(file);
    EXPECT_EQ(FileCheck::schema(file),
              QStringList({QStringLiteral("index people_name on people"), QStringLiteral("table people on people")}));
}

} // namespace
