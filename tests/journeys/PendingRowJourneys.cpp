// The content grid's pending row: reverting it (the row, or the cell being edited through the
// opened Edit menu), a refused new row, Show All over an edit, and a rollback pressed on
// another page. The grid always ends up showing what the file holds, checked from a second
// connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ToolItem.h"
#include "support/SqlFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

namespace {

const QString kTables = QStringLiteral(
    "CREATE TABLE genres(id INTEGER PRIMARY KEY, name TEXT);"
    "INSERT INTO genres VALUES (1, 'Rock'), (2, 'Jazz'), (3, 'Metal'), (4, 'Alternative & Punk'), (5, 'Blues'),"
    " (6, 'Latin');"
    "CREATE TABLE codes(id INTEGER PRIMARY KEY, code INTEGER UNIQUE);"
    "INSERT INTO codes VALUES (1, 10), (2, 20);");

class PendingRowJourney : public Journey {
protected:
    TABLEBROWSER &openTables()
    {
        file = path(QStringLiteral("pending.sqlite"));
        return launchOnFileMadeBy(file, kTables);
    }

    // Opens `menuTitle` of the window's menu bar with a click, as a user does (the menu takes
    // the keyboard while it is open), and clicks its item `item`.
    static void chooseFromOpenedMenu(TABLEBROWSER &window, const QString &menuTitle, const QString &item)
    {
        QMenuBar *bar = window.findChild<QMenuBar *>();
        ASSERT_TRUE(bar);
        QAction *title = nullptr;
        for (QAction *action : bar->actions())
            if (QString(action->text()).remove(QLatin1Char('&')) == menuTitle)
                title = action;
        ASSERT_TRUE(title);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu *menu = nullptr;
        ASSERT_TRUE(waitFor(
            [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }, 3000));
        for (QAction *action : menu->actions())
            if (QString(action->text()).remove(QLatin1Char('&')) == item) {
                ASSERT_TRUE(action->isEnabled()) << item.toStdString() << " is disabled";
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                settle(100);
                return;
            }
        ADD_FAILURE() << "no item " << item.toStdString();
    }

    QStringList messages() const { return ScriptedUI::instance().messages; }

    QString file;
};

// Revert Current Row restores the row it names, also when that row was reached with Return.
TEST_F(PendingRowJourney, RevertCurrentRowRestoresTheRowItNames)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("genres")));
    listboxcanvasClass &grid = window.Contentlistbox();
    typeOverCell(grid, 3, QStringLiteral("name"), QStringLiteral("Punk"));
    key(Qt::Key_Return);
    settle(200);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("Soul"));
    ASSERT_TRUE(menu(window, {QStringLiteral("Edit"), QStringLiteral("Revert Current Row")}));
    settle(200);
    EXPECT_EQ(gridRow(grid, 4), QStringList({QStringLiteral("5"), QStringLiteral("Blues")}));
    EXPECT_EQ(gridRow(grid, 3), QStringList({QStringLiteral("4"), QStringLiteral("Punk")}));
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    settle(200);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT quote(name) FROM genres WHERE id IN (4, 5) ORDER BY id")),
              QStringList({QStringLiteral("'Punk'"), QStringLiteral("'Blues'")}));
}

// Revert Current Cell, chosen from the opened Edit menu, puts back the cell being edited.
TEST_F(PendingRowJourney, RevertCurrentCellFromTheOpenedMenuRevertsTheEditedCell)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("genres")));
    listboxcanvasClass &grid = window.Contentlistbox();
    typeOverCell(grid, 1, QStringLiteral("name"), QStringLiteral("Swing"));
    chooseFromOpenedMenu(window, QStringLiteral("Edit"), QStringLiteral("Revert Current Cell"));
    EXPECT_EQ(grid.cell(1, gridColumn(grid, QStringLiteral("name"))), QStringLiteral("Jazz"));
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    settle(200);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT quote(name) FROM genres WHERE id = 2")),
              QStringList({QStringLiteral("'Jazz'")}));
}

// A new row the database refuses leaves the grid at once: nothing of it stays pending, so
// leaving the row or choosing another table says nothing more.
TEST_F(PendingRowJourney, ARefusedNewRowLeavesNoPhantom)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("codes")));
    listboxcanvasClass &grid = window.Contentlistbox();
    clickControl(window, addRecordButton());
    settle(200);
    key(Qt::Key_Tab);
    type(QStringLiteral("20"));
    key(Qt::Key_Return);
    settle(200);
    EXPECT_EQ(messages(), QStringList({QStringLiteral("You have an sql error: UNIQUE constraint failed: codes.code")}));
    EXPECT_EQ(grid.listcount(), 2);
    ui().reset();
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("code")));
    settle(200);
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 2; }));
    ASSERT_TRUE(chooseTable(window, QStringLiteral("genres")));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("codes")),
              QStringList({QStringLiteral("1:integer|10:integer"), QStringLiteral("2:integer|20:integer")}));
    EXPECT_FILE_SOUND(file);
}

// Show All over an edit still being typed writes it first, as choosing another table does.
TEST_F(PendingRowJourney, ShowAllSettlesATypedEdit)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("codes")));
    listboxcanvasClass &grid = window.Contentlistbox();
    typeOverCell(grid, 0, QStringLiteral("code"), QStringLiteral("11"));
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 2; }));
    settle(200);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("codes")),
              QStringList({QStringLiteral("1:integer|11:integer"), QStringLiteral("2:integer|20:integer")}));
    EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("code"))), QStringLiteral("11"));
}

// A rollback pressed on another page takes the content grid back to what the file holds.
TEST_F(PendingRowJourney, ARollbackOnAnotherPageShowsTheFilesRowsOnTheContentPage)
{
    TABLEBROWSER &window = openTables();
    Toolbar1 &bar = window.Toolbar11();
    auto toolButton = [&](platform::ToolItem *item) -> QWidget * {
        for (QToolBar *toolbar : window.findChildren<QToolBar *>())
            if (QWidget *found = toolbar->widgetForAction(item->action()))
                return found;
        return nullptr;
    };
    if (!bar.BeginButton->Enabled())
        click(toolButton(bar.AutoCommitButton)); // to manual commit
    settle(200);
    ASSERT_TRUE(bar.BeginButton->Enabled());
    ASSERT_TRUE(chooseTable(window, QStringLiteral("genres")));
    listboxcanvasClass &grid = window.Contentlistbox();
    typeOverCell(grid, 0, QStringLiteral("name"), QStringLiteral("Stone"));
    key(Qt::Key_Return);
    settle(200);
    ASSERT_TRUE(bar.RollBackButton->Enabled()) << "the edit opened a transaction";
    ASSERT_TRUE(menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")}));
    settle(200);
    click(toolButton(bar.RollBackButton));
    settle(200);
    ASSERT_TRUE(waitFor([&] {
        return grid.listcount() == 6 &&
               grid.cell(0, gridColumn(grid, QStringLiteral("name"))) == QStringLiteral("Rock");
    })) << "the content grid shows "
        << grid.cell(0, gridColumn(grid, QStringLiteral("name"))).toStdString();
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT quote(name) FROM genres WHERE id = 1")),
              QStringList({QStringLiteral("'Rock'")}));
}

} // namespace
