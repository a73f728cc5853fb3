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
#include "platform/ui/ToolItem.h"
#include "support/SqlFixture.h"

#include <QtTest/QTest>
#include <sqlite3.h>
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

// New rows the file refuses, on a file made by the sqlite3 program: a UNIQUE column, a STRICT
// table's type, a trigger calling a function of the application that made the file, and
// another program's lock.
const QByteArray kRefusingTables = "CREATE TABLE codes(id INTEGER PRIMARY KEY, code INTEGER UNIQUE);\n"
                                   "INSERT INTO codes VALUES (1, 10), (2, 20);\n"
                                   "CREATE TABLE prices(id INTEGER PRIMARY KEY, amount INTEGER) STRICT;\n"
                                   "INSERT INTO prices VALUES (1, 5);\n"
                                   "CREATE TABLE notes(id INTEGER PRIMARY KEY, title TEXT, slug TEXT);\n"
                                   "INSERT INTO notes VALUES (1, 'One', 'one');\n"
                                   "CREATE TRIGGER notes_slug AFTER INSERT ON notes BEGIN\n"
                                   "  UPDATE notes SET slug = app_slugify(new.title) WHERE id = new.id;\nEND;\n";

// A refused new row stays in the grid with what was typed, marked, its cause shown over it,
// until the user changes it (then it is written) or takes it back (then it goes); the file
// never holds a part of it.
TEST_F(PendingRowJourney, ARefusedNewRowStaysPendingWithItsCause)
{
    file = path(QStringLiteral("refusing.db"));
    TABLEBROWSER &window = openMadeBySqlite3(file, kRefusingTables);
    listboxcanvasClass &grid = window.Contentlistbox();
    struct Case {
        const char *table, *column, *typed, *cause, *retyped; // retyped: nothing, the row is taken back
        bool locked;
    };
    const Case cases[] = {
        {"codes", "code", "20", "UNIQUE constraint failed: codes.code", "30", false},
        {"prices", "amount", "five", "cannot store TEXT value in INTEGER column prices.amount", "7", false},
        {"notes", "title", "Two", "no such function: app_slugify", nullptr, false},
        {"codes", "code", "40", "database is locked", "40", true},
    };
    for (const Case &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        const QStringList before = FileCheck::typedRows(file, table);
        ASSERT_TRUE(chooseTable(window, table));
        const int64_t count = grid.listcount();
        ui().reset();
        ::sqlite3 *other = nullptr;
        if (c.locked) {
            ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        pressFooterButton(window, addRecordButton());
        key(Qt::Key_Tab);
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return !messages().isEmpty(); }, 20000)) << c.table;
        settle(100);
        EXPECT_TRUE(messages().value(0).contains(QString::fromLatin1(c.cause))) << messages().join(u'\n').toStdString();
        EXPECT_EQ(FileCheck::typedRows(file, table), before) << c.table;
        // The typed row stays, marked with the cause, and leaving it keeps it.
        ASSERT_EQ(grid.listcount(), count + 1) << c.table;
        const int64_t added = count;
        EXPECT_EQ(grid.cell(added, gridColumn(grid, column)), QString::fromLatin1(c.typed)) << c.table;
        EXPECT_EQ(grid.refusedrow, added) << c.table;
        EXPECT_EQ(grid.refusedcause, messages().value(0)) << c.table;
        QTest::mouseMove(&grid, QPoint(grid.Width() / 2, int(grid.rowtop(0) + grid.defaultrowheight / 2)));
        QTest::mouseMove(&grid, QPoint(grid.Width() / 2, int(grid.rowtop(added) + grid.defaultrowheight / 2)));
        settle();
        EXPECT_EQ(grid.toolTip(), messages().value(0)) << c.table;
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        ui().reset();
        if (c.retyped) {
            typeOverCell(grid, added, column, QString::fromLatin1(c.retyped));
            key(Qt::Key_Return);
            settle(300);
            EXPECT_EQ(messages(), QStringList()) << c.table;
            EXPECT_EQ(grid.refusedrow, -1) << c.table;
            EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = '%3'")
                                                .arg(table, column, QString::fromLatin1(c.retyped))),
                      QStringList({QStringLiteral("1")}))
                << c.table;
        } else {
            doubleClickCell(grid, added, gridColumn(grid, column));
            settle();
            ASSERT_TRUE(menu(window, {QStringLiteral("Edit"), QStringLiteral("Revert Current Row")}));
            settle(200);
            EXPECT_EQ(grid.listcount(), count) << c.table;
            EXPECT_EQ(grid.refusedrow, -1) << c.table;
            clickCell(grid, 0, gridColumn(grid, column));
            settle(200);
            EXPECT_EQ(messages(), QStringList()) << c.table;
            EXPECT_EQ(FileCheck::typedRows(file, table), before) << c.table;
        }
    }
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
