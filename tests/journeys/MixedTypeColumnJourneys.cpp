// A number column of a file another application wrote holds texts among its numbers (a missing
// price written as 'n/a', a quantity typed as '12abc'): the Content grid shows each value as the
// value it is, when the table is shown and when a row is read back after a write; a text is
// never shown as the number it begins with, or as 0.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"

namespace {

const char kPrices[] = "CREATE TABLE prices(id INTEGER PRIMARY KEY, amount NUMERIC, qty INTEGER, note TEXT);"
                       "INSERT INTO prices VALUES (1, 'n/a', 'twelve', 'a'), (2, 12.5, 7, 'b'),"
                       " (3, '12abc', '12abc', 'c');";

class MixedTypeColumnJourney : public Journey {};

} // namespace

TEST_F(MixedTypeColumnJourney, TextsInANumberColumnShowAsTheTextsTheyAre)
{
    const QString file = path(QStringLiteral("prices.sqlite"));
    TABLEBROWSER &window = openMadeBySqlite3(file, kPrices);
    ASSERT_EQ(FileCheck::rows(file, QStringLiteral("SELECT typeof(amount), typeof(qty) FROM prices ORDER BY id")),
              QStringList({"text|text", "real|integer", "text|text"}));
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("prices")));
    EXPECT_EQ(gridColumnCells(grid, QStringLiteral("amount")), QStringList({"n/a", "12.5", "12abc"}));
    EXPECT_EQ(gridColumnCells(grid, QStringLiteral("qty")), QStringList({"twelve", "7", "12abc"}));

    // A write of another cell reads its row back: the texts stay texts, in the grid and the file.
    typeOverCell(grid, 0, QStringLiteral("note"), QStringLiteral("edited"));
    key(Qt::Key_Return);
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT amount, qty, note FROM prices WHERE id = 1")),
              QStringList({"n/a|twelve|edited"}));
    EXPECT_EQ(gridColumnCells(grid, QStringLiteral("amount")).value(0), QStringLiteral("n/a"));
    EXPECT_EQ(gridColumnCells(grid, QStringLiteral("qty")).value(0), QStringLiteral("twelve"));
    EXPECT_FILE_SOUND(file);
}
