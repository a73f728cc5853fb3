// Column journeys: the content grid's columns moved through the column selector with the
// mouse. A moved column takes its values and the way its text is drawn along: a number column
// stays right-aligned wherever it goes, a text column stays left-aligned, and the file is
// untouched.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "content/ColumnSelector.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"
#include "support/SqlFixture.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QTreeWidget>

namespace {

const QString kItems =
    QStringLiteral("CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT, qty INTEGER, note TEXT);"
                   "INSERT INTO items VALUES (1, 'ab', 7, 'x'), (2, 'cd', 40, 'y'), (3, 'ef', 5, 'z');");

// Where the text of one column sits in the pixels the grid shows: the room left of its
// leftmost ink and right of its rightmost ink, over every row. Ink is any pixel much darker
// than the white or striped ground: an inactive window draws its text grey. The two pixel lines
// at a row's top and bottom are left out: a focused grid without a current row draws its mark
// round all its rows there, across every column.
struct InkRoom {
    int left = -1;
    int right = -1;
    int width = 0;
};

InkRoom inkRoom(listboxcanvasClass &grid, int64_t col)
{
    const QImage shown = grid.grab().toImage();
    const int left = int(grid.xPosFromEditColumn(col));
    const int right = col + 1 < grid.columncount ? int(grid.xPosFromEditColumn(col + 1)) : left + 60;
    int inkLeft = right, inkRight = left - 1;
    for (int64_t row = 0; row < grid.listcount(); ++row) {
        const int top = int(grid.rowtop(row));
        for (int y = top + 3; y < top + int(grid.defaultrowheight) - 3 && y < shown.height(); ++y)
            // The column's edges (grid lines) are left out.
            for (int x = left + 2; x < right - 2 && x < shown.width(); ++x)
                if (shown.pixelColor(x, y).lightness() < 190) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
    }
    if (inkRight < inkLeft)
        return {};
    return {inkLeft - left, right - 1 - inkRight, right - left};
}

bool drawnRight(const InkRoom &room) { return room.left > room.width / 3 && room.right >= 0 && room.right <= 8; }
bool drawnLeft(const InkRoom &room) { return room.left >= 0 && room.left <= 8 && room.right > room.width / 3; }

class ColumnJourney : public Journey {
protected:
    TABLEBROWSER &openItems()
    {
        file = path(QStringLiteral("items.sqlite"));
        SqlFixture::run(file, kItems);
        ui().openFiles.push_back(file);
        launch();
        return front();
    }

    // Opens the column selector with its footer button, drags the row `from` into the gap
    // before row `before` with the mouse, and closes the selector with Okay.
    void moveThroughSelector(TABLEBROWSER &window, int from, int before)
    {
        ui().dialogActions.push_back([from, before](QDialog *dialog) {
            auto *selector = dynamic_cast<ColumnSelector *>(dialog);
            if (!selector) {
                ADD_FAILURE() << "the column selector did not open";
                dialog->reject();
                return;
            }
            QTreeWidget *tree = selector->ControlAs<platform::Listbox>(columnSelectorList()).tree();
            const auto middle = [tree](int row) { return tree->visualItemRect(tree->topLevelItem(row)).center(); };
            const QPoint start(120, middle(from).y());
            const QPoint end(120, middle(before).y() - 5);
            QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, start);
            QTest::mouseMove(tree->viewport(), (start + end) / 2);
            QTest::mouseMove(tree->viewport(), end);
            QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, end);
            pressButton(dialog, QStringLiteral("Okay"));
        });
        clickControl(window, limitColumnsButton());
        settle(200);
    }

    QString file;
};

} // namespace

TEST_F(ColumnJourney, AMovedColumnKeepsItsValuesAndItsAlignment)
{
    TABLEBROWSER &window = openItems();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("items")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t name = gridColumn(grid, QStringLiteral("name"));
    const int64_t qty = gridColumn(grid, QStringLiteral("qty"));
    ASSERT_LT(name, qty);
    EXPECT_TRUE(drawnRight(inkRoom(grid, qty))) << "a number column is drawn from the right";
    EXPECT_TRUE(drawnLeft(inkRoom(grid, name)));

    moveThroughSelector(window, int(qty), int(name));
    ASSERT_EQ(gridColumn(grid, QStringLiteral("qty")), name);
    ASSERT_EQ(gridColumn(grid, QStringLiteral("name")), name + 1);
    const struct {
        int64_t row;
        const char *qty, *name;
    } rows[] = {{0, "7", "ab"}, {1, "40", "cd"}, {2, "5", "ef"}};
    for (const auto &row : rows) {
        EXPECT_EQ(grid.cell(row.row, name), QLatin1String(row.qty));
        EXPECT_EQ(grid.cell(row.row, name + 1), QLatin1String(row.name));
    }
    const InkRoom movedNumber = inkRoom(grid, name);
    const InkRoom movedText = inkRoom(grid, name + 1);
    EXPECT_TRUE(drawnRight(movedNumber)) << "qty, moved left: " << movedNumber.left << " px of room left, "
                                         << movedNumber.right << " right, of " << movedNumber.width;
    EXPECT_TRUE(drawnLeft(movedText)) << "name, moved right: " << movedText.left << " px of room left, "
                                      << movedText.right << " right, of " << movedText.width;
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, name, qty, note FROM items ORDER BY id")),
              QStringList({"1|ab|7|x", "2|cd|40|y", "3|ef|5|z"}));
    EXPECT_FILE_SOUND(file);
}
