// New record rows of the content grid on a real file in a real window: pressing Add while a new
// row is pending inserts it and opens the next one at once, a CURRENT_TIME default is filled
// with the time of day on both ways a row opens, and Revert Current Row on a new row brings
// back that row's own starting values.
#include "journeys/ControlRoles.h"
#include "recordwrites/RecordWrites.h"
#include "recordwrites/NewRecordRow.h"
#include "contentrows/CONTENTCOMPLETIONTIMER.h"
#include "contentrows/ContentLoadState.h"
#include "controls/FooterBarCanvas.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PushButton.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/WindowOnFile.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>
#include <gtest/gtest.h>

namespace {

class NewRecordRows : public WindowOnFile {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(openOn(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT, at TEXT DEFAULT "
                                          "CURRENT_TIME, n INTEGER DEFAULT 7);"),
                           QStringLiteral("notes")));
        window->mySuperDb->setAUTOCOMMIT(true);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void pressAdd() { window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas6")).push(); }
    QStringList rowCells(int64_t row)
    {
        QStringList cells;
        for (int64_t c = 0; c < grid().columncount; ++c)
            cells << grid().cell(row, c);
        return cells;
    }
    // Types into the open edit field, as the user does (it opens with its text selected).
    void typeIntoOpenCell(const QString &text)
    {
        ASSERT_TRUE(grid().activecell);
        QTest::keyClicks(grid().activecell->textEdit(), text);
        QApplication::processEvents();
    }
    QString stored(const QString &sql) { return SqlFixture::value(path, sql); }
};

const QRegularExpression kTimeOfDay(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));

// The row the user is typing into is inserted by the second press, and the re-read of it
// opens the next new row straight away, so presses add one record after another.
TEST_F(NewRecordRows, AddWhileANewRowIsPendingInsertsItAndOpensTheNext)
{
    pressAdd();
    ASSERT_EQ(grid().listcount(), 1);
    grid().setcell(0, column("body"), QStringLiteral("first"));
    pressAdd();

    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) || ':' || body || ':' || n FROM notes")),
              QStringLiteral("1:first:7"));
    ASSERT_EQ(grid().listcount(), 2);
    EXPECT_EQ(grid().cell(0, column("body")), QStringLiteral("first"));
    EXPECT_FALSE(grid().cell(0, column("id")).isEmpty()) << "the committed row shows its stored id";
    EXPECT_FALSE(RecordWrites::of(*window).readdingarecord);
    EXPECT_TRUE(RecordWrites::of(*window).addingarecord);
    EXPECT_TRUE(grid().recordwasedited);
    EXPECT_EQ(grid().editrow, 1);
    EXPECT_EQ(grid().listindex(), 1);
    EXPECT_EQ(grid().selectedrows.Ubound(), 1);
    EXPECT_EQ(grid().selectedrows[1], 1);
    EXPECT_TRUE(grid().activecell && grid().activecell->Visible()) << "the edit field is open on the next row";
    EXPECT_EQ(grid().cell(1, column("n")), QStringLiteral("7"));
    EXPECT_TRUE(kTimeOfDay.match(grid().cell(1, column("at"))).hasMatch())
        << grid().cell(1, column("at")).toStdString();
    saveScreenshot(window.get(), QStringLiteral("content_next_new_row"));

    pressAdd();
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM notes")), QStringLiteral("2"));
    EXPECT_EQ(grid().listcount(), 3);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();
}

// Add pressed again before the re-read of the row it committed came asks for the next new row:
// a content load ending meanwhile (Show All) opens it once its rows are in, as Add does.
TEST_F(NewRecordRows, ALoadEndingWhileANewRecordIsAskedForOpensItsRow)
{
    SqlFixture::run(path, QStringLiteral("INSERT INTO notes (body) VALUES ('kept');"));
    RecordWrites::of(*window).readdingarecord = true;
    window->ControlAs<platform::PushButton>(ControlRoles::showAllButton()).Push();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ContentLoadState::of(*window).CLTaskTimer && ContentLoadState::of(*window).CLTaskTimer->finished;
        },
        10000));

    ASSERT_EQ(grid().listcount(), 2);
    EXPECT_EQ(grid().cell(0, column("body")), QStringLiteral("kept"));
    EXPECT_FALSE(RecordWrites::of(*window).readdingarecord);
    EXPECT_TRUE(RecordWrites::of(*window).addingarecord);
    EXPECT_EQ(grid().editrow, 1);
    EXPECT_EQ(grid().cell(1, column("n")), QStringLiteral("7"));
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM notes")), QStringLiteral("1")) << "nothing written yet";
}

// Both ways a new row opens keep its starting values for Revert Current Row: the Add press on
// its own, and the re-read after a pending new row was committed.
TEST_F(NewRecordRows, RevertOnANewRowBringsBackItsStartingValues)
{
    struct Case {
        const char *name;
        int presses;
        int64_t row;
    };
    for (const Case &c : {Case{"opened by Add", 1, 0}, Case{"opened after a commit", 2, 1}}) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.presses; ++i)
            pressAdd();
        ASSERT_EQ(grid().editrow, c.row);
        const QStringList start = rowCells(c.row);
        ASSERT_EQ(grid().editcolumn, 0);
        typeIntoOpenCell(QStringLiteral("999"));
        grid().setcell(c.row, column("n"), QStringLiteral("12"));
        ASSERT_NE(rowCells(c.row), start);

        window->HandleMenuItem(QStringLiteral("EditRevertCurrentRow"));
        EXPECT_EQ(rowCells(c.row), start);
        EXPECT_FALSE(grid().recordwasedited);

        // Start the second case from a table holding exactly what was committed.
        RecordWrites::of(*window).addingarecord = false;
        ASSERT_TRUE(SqlFixture::showTable(*window, QStringLiteral("notes")));
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM notes WHERE n = 12 OR id = 999")), QStringLiteral("0"));
}

} // namespace

namespace {

// A wide table shown first leaves the grid knowing its columns once reached its edge; the
// narrow table shown after it fits wholly.
class TabInANewRow : public WindowOnFile {
protected:
    void SetUp() override
    {
        QString wide = QStringLiteral("CREATE TABLE wide (");
        for (int c = 1; c <= 24; ++c)
            wide += QStringLiteral("%1column_number_%2 TEXT").arg(c > 1 ? QStringLiteral(", ") : QString()).arg(c);
        wide += QStringLiteral(");");
        ASSERT_TRUE(openOn(wide + QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT, n INTEGER);"),
                           QStringLiteral("wide")));
        ASSERT_TRUE(SqlFixture::showTable(*window, QStringLiteral("notes")));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

TEST_F(TabInANewRow, TabMovesToTheNextCellWithoutScrollingWhileItIsInView)
{
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas6")).push();
    ASSERT_EQ(grid().editrow, 0);
    ASSERT_EQ(grid().editcolumn, 0);
    for (int64_t next = 1; next < grid().columncount; ++next) {
        ASSERT_TRUE(grid().activecell);
        QTest::keyClick(grid().activecell->textEdit(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(grid().editcolumn, next);
        EXPECT_EQ(window->ControlAs<VaziScrollbarClass>(ControlRoles::gridHorizontalScrollBar()).Value(), 0)
            << "every column of the table is in view";
        EXPECT_EQ(grid().scrollpositionX(), 0);
    }
    saveScreenshot(window.get(), QStringLiteral("content_tab_in_new_row"));
}

} // namespace

// A new row shows the value each column's default stands for, as the database would store it.
TEST(NewRecordRowDefaults, ADefaultShowsTheValueItStandsFor)
{
    struct Case {
        const char *defaultValue;
        const char *shown;
        bool isnull;
    };
    const Case cases[] = {
        {"", "", false},
        {"'n/a'", "n/a", false},
        {"'it''s'", "it's", false},
        {"''", "", false},
        {"'a' || 'b'", "'a' || 'b'", false}, // an expression, not one literal
        {"NULL", "", true},
        {"null", "", true},
        {"0", "0", false},
        {"-1.5", "-1.5", false},
        {"CURRENT_TIME", "12:34:56", false},
        {"current_timestamp", "current_timestamp", false},
        {"CURRENT_DATE", "CURRENT_DATE", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.defaultValue);
        const NewRecordRow::DefaultShown shown =
            NewRecordRow::defaultCell(QString::fromLatin1(c.defaultValue), QStringLiteral("12:34:56"));
        EXPECT_EQ(shown.text, QString::fromLatin1(c.shown));
        EXPECT_EQ(shown.isnull, c.isnull);
    }
}
