// The content grid's keys and wheel as a desktop list has them: Ctrl+C copies the selected rows,
// Page Up/Down, Home, End and Ctrl+End move through the rows, and a wheel notch scrolls several
// rows. (Escape in an in-place edit is passed to the field like any other key.)
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "support/SqlFixture.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>

namespace {

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget &widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

class GridKeysJourney : public Journey {
protected:
    TABLEBROWSER &openTables()
    {
        file = path(QStringLiteral("keys.sqlite"));
        return launchOnFileMadeBy(
            file, QStringLiteral("CREATE TABLE genres(id INTEGER PRIMARY KEY, name TEXT);"
                                 "INSERT INTO genres VALUES (1, 'Rock'), (2, 'Jazz'), (3, 'Metal'),"
                                 " (4, 'Alternative & Punk');"
                                 "CREATE TABLE many(id INTEGER PRIMARY KEY, n INTEGER);"
                                 "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 200) "
                                 "INSERT INTO many SELECT i, i * 10 FROM c;"
                                 "CREATE TABLE names(id INTEGER PRIMARY KEY, name TEXT);"
                                 "INSERT INTO names VALUES (1, 'Nick'), (2, NULL), (3, 'nul'), (4, 'ann'), (5, 'Zed'),"
                                 " (6, NULL), (7, 'nuk');"
                                 "CREATE TABLE notes(id INTEGER PRIMARY KEY, v TEXT);"
                                 "INSERT INTO notes VALUES (1, NULL), (2, 'nul'), (3, 'a' || char(10) || 'b'),"
                                 " (4, 'say \"hi\"' || char(9) || 'x');"));
    }

    QStringList messages() const { return ScriptedUI::instance().messages; }

    QString file;
};

TEST_F(GridKeysJourney, CtrlCCopiesTheClickSelectedRows)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("genres")));
    listboxcanvasClass &grid = window.Contentlistbox();
    clickCell(grid, 3, 1);
    clickCell(grid, 1, 1, Qt::ControlModifier);
    settle();
    answerNextDialog(QString(), QStringLiteral("No"));
    key(Qt::Key_C, Qt::ControlModifier);
    settle();
    EXPECT_EQ(ui().clipboard.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))),
              QStringList({QStringLiteral("2\tJazz"), QStringLiteral("4\tAlternative & Punk")}));
}

// Copied rows read back field for field in a spreadsheet: NULL is an empty field, apart from
// the text "nul", and a value holding a line end or a tab is enclosed in double quotes.
TEST_F(GridKeysJourney, CtrlCCopiesNullAsNothingAndEnclosesLineEndsAndTabs)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("notes")));
    listboxcanvasClass &grid = window.Contentlistbox();
    clickCell(grid, 0, 1);
    for (int64_t row = 1; row < 4; ++row)
        clickCell(grid, row, 1, Qt::ControlModifier);
    settle();
    answerNextDialog(QString(), QStringLiteral("No"));
    key(Qt::Key_C, Qt::ControlModifier);
    settle();
    EXPECT_EQ(ui().clipboard, QStringLiteral("1\t\n2\tnul\n3\t\"a\nb\"\n4\t\"say \"\"hi\"\"\tx\""));
}

// A heading click sorts a text column with its NULLs first, and a second one with them last,
// as the sqlite3 program's ORDER BY does, in the column's collation (BINARY: case counts); the
// text "nul" sorts among the texts.
TEST_F(GridKeysJourney, AHeadingSortPutsNullsWhereOrderByDoes)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("names")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const auto ids = [&grid] {
        QStringList shown;
        for (int64_t row = 0; row < grid.listcount(); ++row)
            shown << grid.cell(row, 0);
        return shown;
    };
    for (const char *direction : {"", " DESC"}) {
        clickHeading(grid, gridColumn(grid, QStringLiteral("name")));
        settle(200);
        EXPECT_EQ(
            ids(),
            FileCheck::rows(
                file, QStringLiteral("SELECT id FROM names ORDER BY name%1, id").arg(QString::fromLatin1(direction))))
            << "ORDER BY name" << direction;
    }
}

TEST_F(GridKeysJourney, PagingKeysAndTheWheelMoveAsADesktopListDoes)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("many")));
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_EQ(grid.listcount(), 200);
    clickCell(grid, 0, 1);
    settle();
    const int64_t page = grid.NumRowsListboxCanshow() - 1;
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int64_t row;
    } steps[] = {
        {Qt::Key_PageDown, {}, page}, {Qt::Key_PageDown, {}, 2 * page},
        {Qt::Key_PageUp, {}, page},   {Qt::Key_End, {}, 199},
        {Qt::Key_Home, {}, 0},        {Qt::Key_End, Qt::ControlModifier, 199},
    };
    for (const Step &step : steps) {
        key(step.key, step.modifiers);
        settle();
        EXPECT_EQ(grid.listindex(), step.row) << "after key " << int(step.key);
        EXPECT_LE(grid.scrollposition(), step.row);
        EXPECT_GT(grid.scrollposition() + grid.NumRowsListboxCanshow(), step.row);
    }
    key(Qt::Key_Home);
    settle();
    const QPoint at(40, 60);
    QWheelEvent notch(at, grid.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&grid, &notch);
    settle();
    EXPECT_GT(QApplication::wheelScrollLines(), 1);
    EXPECT_EQ(grid.scrollposition(), QApplication::wheelScrollLines());
}

// A key that moves the current row out of view paints the grid once, with the row current: on
// a large table each full paint is most of what the key costs.
TEST_F(GridKeysJourney, AKeyThatScrollsPaintsTheRowsOnce)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("many")));
    listboxcanvasClass &grid = window.Contentlistbox();
    clickCell(grid, 0, 1);
    settle();
    PaintCount paints(grid);
    const int64_t page = grid.NumRowsListboxCanshow() - 1;
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int64_t row;
    } steps[] = {{Qt::Key_End, Qt::ControlModifier, 199},
                 {Qt::Key_Home, {}, 0},
                 {Qt::Key_PageDown, {}, page},
                 {Qt::Key_PageDown, {}, 2 * page},
                 {Qt::Key_Down, {}, 2 * page + 1}};
    for (const auto &step : steps) {
        paints.count = 0;
        key(step.key, step.modifiers);
        settle();
        EXPECT_EQ(grid.listindex(), step.row) << "after key " << int(step.key);
        EXPECT_EQ(paints.count, 1) << "paints of the grid after key " << int(step.key);
    }
}

} // namespace

// A grid without a current row, reached by Tab with all rows shown and after a search that
// finds one row: it shows its focus; the first Down (or Home) makes the first row current,
// Right frames its first cell and F2 edits that cell.
TEST_F(GridKeysJourney, TheFirstKeysStartAtTheFirstRow)
{
    struct Case {
        const char *what;
        Qt::Key first;
        QString search; // the name searched for; empty: all rows shown
        int rows;
    };
    const Case cases[] = {
        {"all rows, Down", Qt::Key_Down, QString(), 4},
        {"all rows, Home", Qt::Key_Home, QString(), 4},
        {"one row found, Down", Qt::Key_Down, QStringLiteral("Jazz"), 1},
    };
    TABLEBROWSER &window = openTables();
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("genres")));
    const QString tip = toolTipOverControl(window, addRecordButton());
    EXPECT_TRUE(tip.contains(QStringLiteral("Add a record"))) << tip.toStdString();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(chooseTable(window, QStringLiteral("names")));
        ASSERT_TRUE(chooseTable(window, QStringLiteral("genres")));
        if (!c.search.isEmpty()) {
            ASSERT_TRUE(
                choosePopupRow(window.ControlAs<platform::PopupMenu>(searchFieldPopup(), 0), QStringLiteral("name")));
            click(window.FindControl(searchValueField(), 0));
            type(c.search);
            ASSERT_TRUE(pressButton(&window, QStringLiteral("Search")));
        }
        ASSERT_TRUE(waitFor([&] { return grid.listcount() == c.rows; })) << grid.listcount();
        settle(200);
        ASSERT_FALSE(grid.hascurrentrow());
        ASSERT_TRUE(tabTo(&grid));
        settle(100);
        // The mark round the rows: a black line with a white one inside it.
        const QImage shown = grid.grab().toImage();
        const QPoint corner = QPoint(1, 17) * shown.devicePixelRatio();
        EXPECT_EQ(shown.pixelColor(corner), QColor(Qt::black)) << "the focused grid shows no mark";
        EXPECT_EQ(shown.pixelColor(corner + QPoint(1, 1) * shown.devicePixelRatio()), QColor(Qt::white));

        key(c.first);
        settle(100);
        EXPECT_EQ(grid.listindex(), 0);
        EXPECT_TRUE(grid.hascurrentrow());
        key(Qt::Key_Right);
        settle(100);
        EXPECT_EQ(grid.editcolumn, 0);
        EXPECT_EQ(grid.listindex(), 0);
        key(Qt::Key_F2);
        ASSERT_TRUE(waitFor([&] { return grid.activecell && grid.activecell->Visible(); }, 3000))
            << "F2 opened no edit field";
        key(Qt::Key_Escape);
        settle(100);
        if (!c.search.isEmpty())
            ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
    }

    // The footer's "+" is reached by Tab and pressed by Space; its tooltip names it. One key
    // takes the focus to the search value field.
    ASSERT_TRUE(chooseTable(window, QStringLiteral("genres")));
    QWidget *add = window.FindControl(addRecordButton());
    ASSERT_TRUE(add);
    ASSERT_TRUE(tabTo(add));
    const int64_t before = grid.listcount();
    key(Qt::Key_Space);
    EXPECT_TRUE(waitFor([&] { return grid.listcount() == before + 1; }, 3000)) << "Space added no record row";
    key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    settle(100);
    QWidget *value = window.FindControl(searchValueField(), 0);
    ASSERT_TRUE(value);
    EXPECT_TRUE(QApplication::focusWidget() &&
                (QApplication::focusWidget() == value || value->isAncestorOf(QApplication::focusWidget())));
}
