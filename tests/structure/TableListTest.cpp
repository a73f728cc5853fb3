// The Structure page's table list in a real main window over a real SQLite file: the refill
// of the list and the two table choosers, the selection, the refresh button, the counts and
// the painting of the heading band, the table rows and the area below them.
#include "mainwindow/TableBrowserMenu.h"
#include "controls/FooterBarCanvas.h"
#include "core/SQLiteDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "resources/Pictures.h"
#include "structure/StructurePage.h"
#include "structure/TableListPaint.h"
#include "support/ControlContents.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"
#include "schema/StructuralTasks.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QString kHostile = QStringLiteral("it's \"odd\" [name]; DROP TABLE a");

void runSql(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    char *error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_close(db);
}

class TableList : public ::testing::Test {
protected:
    void SetUp() override
    {
        TableBrowserMenu::Shared();
        ScriptedUI::instance().reset();
        path = temp.path(QStringLiteral("tables.sqlite"));
        // Created out of order; the hostile name sorts after the plain ones.
        runSql(path,
               QStringLiteral("CREATE TABLE b(x); CREATE TABLE a(y); CREATE TABLE c(z); CREATE VIEW v AS SELECT 1;"
                              "CREATE TABLE \"it's \"\"odd\"\" [name]; DROP TABLE a\"(q);"));
        window = std::make_unique<TABLEBROWSER>();
        window->Show();
    }
    void TearDown() override
    {
        if (window && window->myrealdb)
            window->myrealdb->Close();
    }

    void openFile(const QString &file)
    {
        ScriptedUI::instance().openFiles.push_back(file);
        window->presentthefiledialogue();
        ASSERT_TRUE(window->myrealdb && window->windowopen);
        window->ShowPage(3);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    platform::Listbox &list() { return window->ListBox3(); }
    platform::PopupMenu &popup(const char *name)
    {
        return window->ControlAs<platform::PopupMenu>(QString::fromLatin1(name));
    }

    // Clicks a row of the table list as the user would; with Ctrl the row joins the selection.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTreeWidget *tree = list().tree();
        const QRect rect = tree->visualItemRect(tree->topLevelItem(row));
        ASSERT_FALSE(rect.isEmpty()) << "row " << row << " is not visible";
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, QPoint(100, rect.center().y()));
    }

    // Shows fields of `table` in the structure grid and one index row, as showing a table does.
    void fakeShownTable(const QString &table)
    {
        window->Listbox4().title = table;
        window->Listbox4().addrow(QStringLiteral("field"));
        window->Listbox4().addrow(QStringLiteral("second"));
        window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).AddRow(QStringLiteral("an index"));
    }

    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

} // namespace

TEST_F(TableList, OpeningFillsListAndChoosersInOneSortedOrder)
{
    openFile(path);
    const QStringList names{"a", "b", "c", kHostile};
    EXPECT_EQ(listColumn(list(), 0), (QStringList{"TABLES (4)", "", "", "", "", ""}));
    EXPECT_EQ(listColumn(list(), 1), QStringList({"", ""}) + names);
    EXPECT_EQ(popupRows(popup("PopupMenu1")), QStringList{"Table Name"} + names);
    EXPECT_EQ(popup("PopupMenu1").ListIndex(), 0);
    EXPECT_EQ(popupRows(popup("PopupMenu8")), QStringList{"View All"} + names);
    EXPECT_EQ(popup("PopupMenu8").ListIndex(), -1);
    EXPECT_EQ(list().SelCount(), 0);
    EXPECT_EQ(window->Listbox4().listcount(), 0);
    EXPECT_EQ(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).ListCount(), 0);

    clickRow(5);
    EXPECT_EQ(list().ListIndex(), 5);
    saveScreenshot(window.get(), "structure-table-list");
}

TEST_F(TableList, DatabaseWithoutTablesShowsBareHeadingAndEmptyChoosers)
{
    const QString empty = temp.path(QStringLiteral("empty.sqlite"));
    runSql(empty, QStringLiteral("CREATE VIEW only_a_view AS SELECT 1"));
    openFile(empty);
    EXPECT_EQ(listColumn(list(), 0), (QStringList{"TABLES", ""}));
    EXPECT_EQ(popup("PopupMenu1").ListCount(), 0);
    EXPECT_EQ(popupRows(popup("PopupMenu8")), QStringList{"View All"});
}

TEST_F(TableList, WithoutDatabaseRefillAndRefreshChangeNothing)
{
    list().AddRow(QStringList{"kept", "kept too"});
    fakeShownTable(QStringLiteral("t"));
    FooterBarCanvas &refresh = window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas161"));
    const platform::PicturePtr face = refresh.Backdrop();

    window->propagatetablenames();
    QTest::mouseClick(&refresh, Qt::LeftButton, {}, refresh.rect().center());

    EXPECT_EQ(listColumn(list(), 1), QStringList{"kept too"});
    EXPECT_EQ(popupRows(popup("PopupMenu8")), (QStringList{"", "View All"}));
    EXPECT_EQ(window->Listbox4().listcount(), 2);
    EXPECT_EQ(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).ListCount(), 1);
    EXPECT_EQ(refresh.Backdrop(), face);
}

TEST_F(TableList, SelectingATableEmptiesTheDisplayUnlessItIsShownAlready)
{
    openFile(path);
    // The shown table, named in other letter case: choosing it keeps the display.
    fakeShownTable(QStringLiteral("B"));
    clickRow(3);
    EXPECT_EQ(window->Listbox4().listcount(), 2);
    EXPECT_EQ(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).ListCount(), 1);

    // Another table: the display is emptied and that table shown (its one field, no index).
    clickRow(2);
    EXPECT_EQ(window->Listbox4().listcount(), 1);
    EXPECT_EQ(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).ListCount(), 0);

    // The heading row has an empty name, which differs from a shown table's.
    fakeShownTable(QStringLiteral("a"));
    clickRow(0);
    EXPECT_EQ(window->Listbox4().listcount(), 0);
    EXPECT_EQ(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).ListCount(), 0);
}

TEST_F(TableList, RefreshDropsThePendingFieldRowAndReadsNewTables)
{
    openFile(path);
    fakeShownTable(QStringLiteral("a"));
    StructuralTasks::of(*window).structaddingrow = true;
    runSql(path, QStringLiteral("CREATE TABLE aa(n)"));

    FooterBarCanvas &refresh = window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas161"));
    QTest::mouseClick(&refresh, Qt::LeftButton, {}, refresh.rect().center());

    EXPECT_FALSE(StructuralTasks::of(*window).structaddingrow);
    EXPECT_EQ(window->Listbox4().listcount(), 0);
    EXPECT_EQ(window->ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).ListCount(), 0);
    EXPECT_EQ(listColumn(list(), 1), (QStringList{"", "", "a", "aa", "b", "c", kHostile}));
    EXPECT_EQ(list().Cell(0, 0), QStringLiteral("TABLES (5)"));
    EXPECT_EQ(refresh.Backdrop(), refreshtables());
    // The pending row was not added to the table.
    auto columns = window->myrealdb->SQLSelect(QStringLiteral("PRAGMA table_info(a)"));
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->RecordCount(), 1);
}

TEST_F(TableList, CountsFollowTheSelectionAndTheRowsLeft)
{
    openFile(path);
    clickRow(0);
    clickRow(3, Qt::ControlModifier);
    clickRow(4, Qt::ControlModifier);
    EXPECT_EQ(StructurePage::of(*window).counttables(), 3);

    // Two tables dropped: their rows leave the list, the heading counts what is left.
    window->ControlAs<platform::Label>(QStringLiteral("StaticText14")).setText(QStringLiteral("FIELDS (3)"));
    list().RemoveRow(5);
    list().RemoveRow(4);
    StructurePage::of(*window).resetidentitycounts();
    EXPECT_EQ(list().Cell(0, 0), QStringLiteral("TABLES (2)"));
    EXPECT_EQ(window->ControlAs<platform::Label>(QStringLiteral("StaticText14")).Text(), QStringLiteral("FIELDS"));
    EXPECT_EQ(window->ControlAs<platform::Label>(QStringLiteral("StaticText15")).Text(), QStringLiteral("INDEXES"));

    // A local file has no relationships table to list.
    EXPECT_FALSE(StructurePage::of(*window).checkforrelationshipstable());
}

TEST_F(TableList, PaintingDrawsTheHeadingBandIconsAndSelection)
{
    openFile(path);
    const QColor band = TableListPaint::bandColour;
    struct Case {
        int row, column;
        bool selected;
        QPoint probe;
        bool expectBand;
    };
    // Probes away from the text and the icon see the band; the icon's centre and a selected
    // cell do not.
    const Case cases[] = {
        {0, 1, false, {140, 2}, true},  {1, 0, false, {1, 18}, true},   {2, 1, false, {140, 10}, true},
        {2, 0, false, {12, 10}, false}, {3, 1, true, {140, 10}, false},
    };
    for (const Case &c : cases) {
        list().setSelected(c.row, c.selected);
        QImage cell(c.column == 0 ? 24 : 151, 20, QImage::Format_ARGB32_Premultiplied);
        cell.fill(Qt::transparent);
        platform::Graphics g(&cell);
        EXPECT_TRUE(list().CellBackgroundPaint(list(), g, c.row, c.column));
        g.Flush();
        const QColor seen = cell.pixelColor(c.probe);
        EXPECT_EQ(seen == band, c.expectBand) << "row " << c.row << " column " << c.column;
    }
    // The heading's text is drawn by the background pass, so the text pass draws nothing there.
    QImage cell(151, 20, QImage::Format_ARGB32_Premultiplied);
    platform::Graphics g(&cell);
    EXPECT_TRUE(list().CellTextPaint(list(), g, 0, 1, 2, 14));
    EXPECT_EQ(TableListPaint::nameColour(true, false), QColor(Qt::white));
    // Greyed in a window behind another, but still read on the band (the colour journeys measure it).
    EXPECT_EQ(TableListPaint::nameColour(false, true), QColor(0x59, 0x59, 0x59));
    EXPECT_EQ(TableListPaint::nameColour(false, false), QColor(Qt::black));

    // The area below the last row shows the band colour too.
    QApplication::processEvents();
    const QImage shot = list().tree()->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() - 5), band);
}

// The heading's four pieces (two rows by two columns, each its own cell image) meet in one
// text, as the band drawn whole shows it, however high the rows and wide the icon column a
// larger font makes them: no text shows twice a few pixels apart.
TEST(TableListHeading, ThePiecesMeetInOneTextAtEveryRowHeight)
{
    const QString heading = TableListPaint::countedHeading(16);
    struct Case {
        int rowHeight, firstColumn;
        double textScale;
    };
    const Case cases[] = {{20, 24, 1}, {25, 30, 1.5}, {31, 36, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rowHeight);
        const int width = 180;
        QImage pieces(width, 2 * c.rowHeight, QImage::Format_ARGB32_Premultiplied);
        pieces.fill(Qt::transparent);
        QPainter joined(&pieces);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column) {
                const QRect place(column == 0 ? 0 : c.firstColumn, row * c.rowHeight,
                                  column == 0 ? c.firstColumn : width - c.firstColumn, c.rowHeight);
                QImage cell(place.size(), QImage::Format_ARGB32_Premultiplied);
                cell.fill(Qt::transparent);
                platform::Graphics g(&cell);
                g.TextScale = c.textScale;
                TableListPaint::paintHeadingPiece(g, heading, row, column, c.firstColumn);
                g.Flush();
                joined.drawImage(place.topLeft(), cell);
            }
        joined.end();
        // The text drawn once on the band of both rows, 3 pixels in, three fifths down.
        QImage whole(width, 2 * c.rowHeight, QImage::Format_ARGB32_Premultiplied);
        whole.fill(TableListPaint::bandColour);
        {
            platform::Graphics g(&whole);
            g.TextScale = c.textScale;
            g.TextSize = 12;
            g.Bold = true;
            g.ForeColor = TableListPaint::headingTextColour;
            g.DrawString(heading, 3, (2 * c.rowHeight * 3 + 2) / 5);
            g.Flush();
        }
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < width; ++x)
                differing += pieces.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0) << "the pieces do not meet in one text";
    }
}
