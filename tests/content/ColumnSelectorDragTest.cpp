// The column selector's row drag with a real mouse: a row dragged in its list moves the
// content grid's column with its cells, heading and model entry, so that row n still stands
// for grid column n; Okay then hides exactly the unticked column, Cancel keeps the move.
#include "content/ContentPage.h"
#include "content/ColumnSelector.h"
#include "core/FieldSchemaClass.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "prefs/Prefsmodule.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"

#include <QtTest/QTest>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

void makeFixture(const QString &path)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    const char *sql = "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, price REAL, qty INT, note TEXT);"
                      "INSERT INTO items VALUES (1, 'bolt', 0.5, 40, 'steel'), (2, 'nut', 0.25, 90, 'brass');";
    char *error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_close(db);
}

class ColumnSelectorDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        Prefsmodule::limitqueryresult = false;
        path = temp.path(QStringLiteral("items.sqlite"));
        makeFixture(path);
        window = std::make_unique<TABLEBROWSER>();
        window->Open();
        window->myrealdb = std::make_shared<SQLiteDatabaseClass>();
        window->myrealdb->DatabaseFile = path;
        ASSERT_TRUE(window->myrealdb->Connect());
        window->mySuperDb->setAUTOCOMMIT(true);
        loadItems();
        // Opened as the footer button opens it, but shown without waiting.
        Module1::pwindow = window.get();
        selector = &ColumnSelector::Shared();
        selector->Open();
        selector->parentlistbox = &grid();
        selector->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(selector));
    }
    void TearDown() override
    {
        if (selector && !selector->IsClosed())
            selector->Close();
        window->myrealdb->Close();
    }

    // Chooses the table and loads all its rows into the content grid.
    void loadItems()
    {
        auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
        chooser.DeleteAllRows();
        chooser.AddRow(QStringLiteral("Table Name"));
        chooser.AddRow(QStringLiteral("items"));
        chooser.setListIndex(1);
        ContentPage::of(*window).loadnewtablefieldnames(QStringLiteral("items"));
        window->ControlAs<platform::TextField>(QStringLiteral("EditField4")).setText(QStringLiteral("0"));
        window->ControlAs<platform::TextField>(QStringLiteral("EditField3")).setText(QString());
        ContentPage::of(*window).loadlimitedrecordset(QString(), QString(), false);
    }

    listboxcanvasClass &grid() { return window->Contentlistbox(); }
    platform::Listbox &list() { return selector->ListBox1(); }

    // Drags a list row by its name cell to the gap before (dy < 0) or after a target row.
    void dragRow(int row, int targetRow, int dy)
    {
        QTreeWidget *tree = list().tree();
        const auto middle = [tree](int r) { return tree->visualItemRect(tree->topLevelItem(r)).center(); };
        const QPoint from(120, middle(row).y());
        const QPoint to(120, middle(targetRow).y() + dy);
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(tree->viewport(), (from + to) / 2);
        QTest::mouseMove(tree->viewport(), to);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, to);
    }

    // The list's rows, the grid's headings and the model's names, each in its own order.
    QStringList listNames()
    {
        QStringList names;
        for (int row = 0; row < list().ListCount(); ++row)
            names << list().Cell(row, 1);
        return names;
    }
    QStringList gridHeadings()
    {
        QStringList names;
        for (int64_t c = 0; c < grid().columncount; ++c)
            names << grid().heading[c];
        return names;
    }
    QStringList modelNames()
    {
        QStringList names;
        for (int64_t i = 1; i <= grid().myfieldschema->idxfield.Ubound(); ++i)
            names << grid().myfieldschema->idxfield[i]->name;
        return names;
    }
    QStringList firstRowCells()
    {
        QStringList cells;
        for (int64_t c = 0; c < grid().columncount; ++c)
            cells << grid().cell(0, c);
        return cells;
    }

    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
    ColumnSelector *selector = nullptr;
};

} // namespace

TEST_F(ColumnSelectorDrag, DraggingARowMovesTheGridColumnAndOkayHidesTheMovedOne)
{
    ASSERT_EQ(gridHeadings(), QStringList({"id", "name", "price", "qty", "note"}));
    ASSERT_EQ(firstRowCells().at(3), QStringLiteral("40"));
    dragRow(3, 1, -5); // qty, into the gap before name
    EXPECT_EQ(selector->clickedrow, 3);
    const QStringList moved{"id", "qty", "name", "price", "note"};
    EXPECT_EQ(listNames(), moved);
    EXPECT_EQ(gridHeadings(), moved);
    EXPECT_EQ(modelNames(), moved);
    EXPECT_EQ(firstRowCells().at(1), QStringLiteral("40"));
    saveScreenshot(selector, QStringLiteral("column-selector-after-drag"));

    list().setCellCheck(1, 0, false);
    selector->PushButton3().Push();
    EXPECT_TRUE(selector->IsClosed());
    for (int64_t i = 1; i <= 5; ++i)
        EXPECT_EQ(grid().myfieldschema->idxfield[i]->hide, i == 2) << i;
}

TEST_F(ColumnSelectorDrag, AKeyRowMovesTooAndCancelKeepsTheMove)
{
    // The press on the key row is consumed (a beep, no tick change), yet the row can move.
    dragRow(0, 4, 5); // id, below note
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);
    const QStringList moved{"name", "price", "qty", "note", "id"};
    EXPECT_EQ(listNames(), moved);
    EXPECT_EQ(gridHeadings(), moved);
    EXPECT_EQ(modelNames(), moved);
    EXPECT_TRUE(list().CellCheck(4, 0));
    EXPECT_EQ(list().RowTag(4).toString(), QStringLiteral("primary"));

    list().setCellCheck(0, 0, false);
    selector->PushButton4().Push();
    EXPECT_EQ(gridHeadings(), moved);
    EXPECT_FALSE(grid().limitingfields);
    for (int64_t i = 1; i <= 5; ++i)
        EXPECT_FALSE(grid().myfieldschema->idxfield[i]->hide) << i;
}
