// SQL Query page journeys: batches typed into the editor and run with the Run Query button,
// the result list, the toolbar's transaction state and the history across a restart, with the
// file read back from a second connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "editors/tableviewereditor1.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/ToolItem.h"
#include "query/EditFavorites.h"
#include "support/EventLoopGaps.h"
#include "support/ProcessMemory.h"
#include "support/SqlFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidget>

namespace {

// Measuring the cells of a 300,000-row result on the window's thread stopped it for 9.3 s (on a
// machine at load 40); measured on their own thread there, the longest gap was 20-50 ms (the
// goals are the query_page bench's).
constexpr double kMeasuringGapMs = 3000;

class QueryJourney : public Journey {
protected:
    TABLEBROWSER &openShop(const QString &moreSql = QString())
    {
        file = path(QStringLiteral("shop.sqlite"));
        SqlFixture::run(
            file, QStringLiteral("CREATE TABLE orders(id INTEGER PRIMARY KEY, item TEXT, note TEXT);"
                                 "INSERT INTO orders VALUES (1, 'pen', NULL), (2, 'ink', 'nul'), (3, 'cap', 'x');") +
                      moreSql);
        ui().openFiles.push_back(file);
        launch();
        TABLEBROWSER &window = front();
        menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
        settle();
        return window;
    }

    // Types the lines into the emptied editor, Return between them, and presses Run Query;
    // waits until the button answers again.
    void runBatch(TABLEBROWSER &window, const QStringList &lines)
    {
        platform::TextArea &editor = window.EditField2();
        click(&editor);
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                key(Qt::Key_Return);
            type(lines[i]);
        }
        clickControl(window, runQueryButton());
        settle(100);
        ASSERT_TRUE(waitFor([&] { return window.FindControl(runQueryButton())->isEnabled(); }));
        settle(100);
    }

    static QString outcome(TABLEBROWSER &window) { return window.ControlAs<platform::Label>(queryErrorLine()).Text(); }

    // Types `query` into the emptied editor and saves it as a favourite named `name`.
    void saveFavourite(TABLEBROWSER &window, const QString &name, const QString &query)
    {
        click(&window.EditField2());
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
        type(query);
        answerNextDialog(name, QStringLiteral("OK"));
        ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()),
                                   QStringLiteral("Save query to favorites..."), true));
        settle(200);
        front();
    }

    // The query the favourites popup loads for `name` into the emptied editor.
    QString favouriteQuery(TABLEBROWSER &window, const QString &name)
    {
        click(&window.EditField2());
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
        if (!choosePopupRow(window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()), name, true))
            return QStringLiteral("<no favourite %1>").arg(name);
        settle(200);
        return window.EditField2().Text();
    }

    // A press on row `from` of the list, the mouse moved with the button held and let go on `to`.
    static void pressAndReleaseOn(platform::Listbox &list, int from, int to)
    {
        QTreeWidget *tree = list.tree();
        const auto at = [tree](int row) {
            return QPoint(20, tree->visualItemRect(tree->topLevelItem(row)).center().y());
        };
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at(from));
        QMouseEvent move(QEvent::MouseMove, at(to), tree->viewport()->mapToGlobal(at(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at(to));
        settle(50);
    }

    static QStringList headings(ResultListbox &list)
    {
        QStringList texts;
        for (int c = 0; c < list.ColumnCount(); ++c)
            texts << list.Heading(c);
        return texts;
    }

    static void clickToolItem(platform::ToolItem *item)
    {
        ASSERT_TRUE(item);
        QWidget *button = nullptr;
        for (QToolBar *bar : front().findChildren<QToolBar *>())
            if (QWidget *found = bar->widgetForAction(item->action()))
                button = found;
        ASSERT_TRUE(button);
        click(button);
    }

    QString file;
};

// The tab strip above the editor is a Tab stop: Right shows the next tab's text, Left the
// one before, as clicks on the tabs do.
TEST_F(QueryJourney, TheQueryTabsAreChosenWithTheArrowKeys)
{
    TABLEBROWSER &window = openShop();
    click(&window.EditField2());
    type(QStringLiteral("SELECT 1"));
    QWidget *tabs = window.FindControl(QStringLiteral("TabControlCanvas1"));
    ASSERT_TRUE(tabs);
    // The editor keeps Tab for itself: the walk starts at the history popup above it.
    click(window.FindControl(QStringLiteral("PopupMenu5")));
    key(Qt::Key_Escape);
    ASSERT_TRUE(tabTo(tabs)) << "Tab never reached the query tabs";
    key(Qt::Key_Right);
    settle(50);
    EXPECT_EQ(window.EditField2().Text(), QString()) << "the second tab holds no query yet";
    type(QStringLiteral("x"));
    EXPECT_EQ(window.EditField2().Text(), QString()) << "typing on the strip reached the editor";
    key(Qt::Key_Left);
    settle(50);
    EXPECT_EQ(window.EditField2().Text(), QStringLiteral("SELECT 1"));
}

// A batch whose query statement is not last would run only up to it: it is refused whole and
// the file is left as it was.
TEST_F(QueryJourney, AStatementAfterTheQueryIsNeverSkippedInSilence)
{
    TABLEBROWSER &window = openShop();
    runBatch(window, {QStringLiteral("SELECT * FROM orders;"), QStringLiteral("DELETE FROM orders;")});
    EXPECT_EQ(
        outcome(window),
        QStringLiteral("Last Error Message: The SELECT statement returns rows, so it must be the last statement in a "
                       "batch. None of the batch's 2 statements ran."));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM orders")).size(), 3);
    EXPECT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).ListCount(), 0);

    // The other order is the batch's own form: it runs and shows the rows that are left.
    runBatch(window, {QStringLiteral("DELETE FROM orders WHERE id = 3;"), QStringLiteral("SELECT * FROM orders")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).ListCount(), 2);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM orders")).size(), 2);
    EXPECT_FILE_SOUND(file);
}

// Batches refused, by the page or by the database, change nothing: in manual-commit mode the
// toolbar offers nothing to commit after each, and quitting closes the window without asking
// to save changes.
TEST_F(QueryJourney, ARefusedBatchLeavesNothingToSaveOnQuit)
{
    TABLEBROWSER &window = openShop();
    Toolbar1 &bar = window.Toolbar11();
    if (bar.CommitButton->Enabled() || bar.BeginButton->Enabled() == false)
        clickToolItem(bar.AutoCommitButton); // to manual commit
    ASSERT_TRUE(bar.BeginButton->Enabled());
    const QStringList batches[] = {
        {QStringLiteral("SELECT * FROM orders;"), QStringLiteral("DELETE FROM orders;")},
        {QStringLiteral("SELECT 1; SELECT 2")},
        {QStringLiteral("DELETE FROM nosuch")},
        {QStringLiteral("UPDATE orders SET nosuch = 1")},
        {QStringLiteral("INSERT INTO orders(id, item) VALUES (1, 'twice')")},
    };
    for (const QStringList &batch : batches) {
        SCOPED_TRACE(batch.join(QLatin1Char(' ')).toStdString());
        runBatch(window, batch);
        EXPECT_TRUE(outcome(window).startsWith(QStringLiteral("Last Error Message: ")))
            << outcome(window).toStdString();
        EXPECT_FALSE(bar.CommitButton->Enabled());
    }
    const QStringList dialogsBefore = ui().modalTitles;
    ASSERT_TRUE(menu(window, {QStringLiteral("File"), QStringLiteral("Quit")}));
    settle(400);
    EXPECT_EQ(ui().modalTitles, dialogsBefore) << "a question was asked on quitting";
    EXPECT_TRUE(mainWindows().empty());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM orders")).size(), 3);
    EXPECT_FILE_SOUND(file);
}

// Writing statements after a query that had rows: the list shows neither the old rows nor the
// old headings. An empty result shows its own headings.
TEST_F(QueryJourney, TheResultListNeverShowsAnotherQuerysHeadings)
{
    TABLEBROWSER &window = openShop();
    runBatch(window, {QStringLiteral("SELECT item AS thing FROM orders")});
    ASSERT_EQ(headings(window.ControlAs<ResultListbox>(queryResultRows())), QStringList({QStringLiteral("thing")}));

    runBatch(window, {QStringLiteral("UPDATE orders SET item = 'pencil' WHERE id = 1; INSERT INTO orders(item) "
                                     "VALUES ('pad');")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).ListCount(), 0);
    EXPECT_FALSE(headings(window.ControlAs<ResultListbox>(queryResultRows())).contains(QStringLiteral("thing")));
    // The rows the two writes changed.
    EXPECT_TRUE(window.ControlAs<platform::Label>(queryFigures()).Text().startsWith(QStringLiteral("Records: 2   ")));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM orders")).size(), 4);

    runBatch(window, {QStringLiteral("SELECT id, note FROM orders WHERE id > 100")});
    EXPECT_EQ(headings(window.ControlAs<ResultListbox>(queryResultRows())),
              QStringList({QStringLiteral("id"), QStringLiteral("note")}));
}

// A trigger typed over several lines is one statement, and a ";" at a line end inside a text
// value ends nothing: the whole batch runs, and nothing before a failure is left half done.
TEST_F(QueryJourney, StatementsEndWhereSQLiteSaysTheyAreComplete)
{
    TABLEBROWSER &window = openShop();
    runBatch(window, {QStringLiteral("CREATE TABLE t2(x);"),
                      QStringLiteral("CREATE TRIGGER t_log AFTER INSERT ON orders BEGIN"),
                      QStringLiteral("INSERT INTO t2 VALUES (new.item);"), QStringLiteral("END;")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_TRUE(FileCheck::schema(file).contains(QStringLiteral("trigger t_log on orders")))
        << FileCheck::schema(file).join(", ").toStdString();

    runBatch(window, {QStringLiteral("INSERT INTO orders(item) VALUES ('a;"), QStringLiteral("b');"),
                      QStringLiteral("SELECT x FROM t2")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT item FROM orders WHERE id = 4")),
              QStringList({QStringLiteral("a;\nb")}));
    ASSERT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).ListCount(), 1);
    EXPECT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).Cell(0, 0), QStringLiteral("a;\nb"));
    EXPECT_FILE_SOUND(file);
}

// The batch's query shows its result however the statements are laid out.
TEST_F(QueryJourney, TheLastQueryShowsItsResultOnTheSameLineAsAWrite)
{
    TABLEBROWSER &window = openShop();
    runBatch(window, {QStringLiteral("DELETE FROM orders WHERE id = 2; SELECT count(*) AS n FROM orders")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_EQ(headings(window.ControlAs<ResultListbox>(queryResultRows())), QStringList({QStringLiteral("n")}));
    ASSERT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).ListCount(), 1);
    EXPECT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).Cell(0, 0), QStringLiteral("2"));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM orders")), QStringList({"1", "3"}));
}

// In manual-commit mode a batch that commits leaves the toolbar showing no open transaction.
TEST_F(QueryJourney, TheToolbarShowsTheConnectionsTransactionStateAfterABatch)
{
    TABLEBROWSER &window = openShop();
    Toolbar1 &bar = window.Toolbar11();
    if (bar.CommitButton->Enabled() || bar.BeginButton->Enabled() == false)
        clickToolItem(bar.AutoCommitButton); // to manual commit
    ASSERT_TRUE(bar.BeginButton->Enabled());

    runBatch(window, {QStringLiteral("DELETE FROM orders WHERE id = 3")});
    ASSERT_TRUE(bar.CommitButton->Enabled()) << "the delete opened a transaction";

    runBatch(window, {QStringLiteral("INSERT INTO orders(item) VALUES ('pad');"), QStringLiteral("COMMIT")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_FALSE(bar.CommitButton->Enabled());
    EXPECT_FALSE(bar.RollBackButton->Enabled());
    EXPECT_TRUE(bar.BeginButton->Enabled());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM orders")).size(), 3);
}

// A NULL and a text that reads "nul" are told apart: only the NULL is drawn and viewed as NULL.
TEST_F(QueryJourney, OnlyARealNullShowsAsNull)
{
    TABLEBROWSER &window = openShop();
    runBatch(window, {QStringLiteral("SELECT note FROM orders ORDER BY id")});
    ResultListbox &list = window.ControlAs<ResultListbox>(queryResultRows());
    ASSERT_EQ(list.ListCount(), 3);
    EXPECT_TRUE(list.CellIsNull(0, 0));
    EXPECT_FALSE(list.CellIsNull(1, 0));
    EXPECT_EQ(list.Cell(1, 0), QStringLiteral("nul"));

    const auto viewerShowsText = [&](int row) {
        clickListRow(list, row);
        doubleClickListRow(list, row);
        settle(200);
        tableviewereditor1 *viewer = tableviewereditor1::Current();
        EXPECT_TRUE(viewer);
        const bool showsText = viewer && viewer->EditField1().isVisible();
        const QString text = viewer ? viewer->EditField1().Text() : QString();
        if (viewer)
            pressButton(viewer, QStringLiteral("Cancel"));
        settle(100);
        return showsText ? text : QStringLiteral("<NULL marker>");
    };
    EXPECT_EQ(viewerShowsText(0), QStringLiteral("<NULL marker>"));
    EXPECT_EQ(viewerShowsText(1), QStringLiteral("nul"));
}

// History entries and favourites come back after a restart exactly as they were typed.
TEST_F(QueryJourney, TheHistoryAndFavouritesComeBackAfterARestartAsTyped)
{
    TABLEBROWSER &window = openShop();
    const QString typed = QStringLiteral("select 'C:\\reports\\new' as p, '\\r' as q");
    runBatch(window, {typed});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    ASSERT_EQ(window.ControlAs<platform::PopupMenu>(queryHistoryPopup()).List(1), typed);
    // The editor's text, two lines, saved as a favourite under a name typed into the question.
    click(&window.EditField2());
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Return);
    type(QStringLiteral("-- \\n stays"));
    const QString favourite = window.EditField2().Text();
    answerNextDialog(QStringLiteral("reports"), QStringLiteral("OK"));
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()),
                               QStringLiteral("Save query to favorites..."), true));
    settle(200);

    ui().openFiles.push_back(file);
    quitAndRestart();
    TABLEBROWSER &again = front();
    ASSERT_GE(again.ControlAs<platform::PopupMenu>(queryHistoryPopup()).ListCount(), 2);
    EXPECT_EQ(again.ControlAs<platform::PopupMenu>(queryHistoryPopup()).List(1), typed);
    menu(again, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
    settle();
    ASSERT_TRUE(
        choosePopupRow(again.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()), QStringLiteral("reports"), true));
    settle(200);
    EXPECT_EQ(again.EditField2().Text(), favourite);
    EXPECT_TRUE(favourite.contains(u'\n')) << "the favourite has two lines";
}

// A favourite named like a command row is a favourite: choosing it loads its query and opens
// no editor or question.
TEST_F(QueryJourney, AFavouriteNamedLikeACommandRowLoadsItsOwnQuery)
{
    TABLEBROWSER &window = openShop();
    click(&window.EditField2());
    type(QStringLiteral("SELECT 42"));
    answerNextDialog(QStringLiteral("Edit favorites..."), QStringLiteral("OK"));
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()),
                               QStringLiteral("Save query to favorites..."), true));
    settle(200);
    front();
    platform::PopupMenu &favourites = window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup());
    ASSERT_EQ(favourites.ListCount(), 5);
    ASSERT_EQ(favourites.List(4), QStringLiteral("Edit favorites..."));
    click(&window.EditField2());
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    const int dialogsBefore = int(dialogTexts.size());
    ASSERT_TRUE(choosePopupRowAt(favourites, 4, true));
    settle(300);
    EXPECT_EQ(window.EditField2().Text(), QStringLiteral("SELECT 42"));
    EXPECT_EQ(int(dialogTexts.size()), dialogsBefore) << "no editor or question opened";
    EXPECT_EQ(modalDialog(), nullptr);
}

// The favourites editor's Update keeps the query's line breaks as typed.
TEST_F(QueryJourney, TheFavouritesEditorKeepsAMultiLineQueryAsWritten)
{
    TABLEBROWSER &window = openShop();
    click(&window.EditField2());
    type(QStringLiteral("SELECT 1"));
    answerNextDialog(QStringLiteral("two lines"), QStringLiteral("OK"));
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()),
                               QStringLiteral("Save query to favorites..."), true));
    settle(200);
    ui().dialogActions.push_back([](QDialog *dialog) {
        auto *editor = dynamic_cast<EditFavorites *>(dialog);
        ASSERT_TRUE(editor);
        editor->activateWindow();
        clickListRow(editor->ControlAs<platform::Listbox>(favouritesList()), 0);
        settle(100);
        clickControl(*editor, favouriteQueryField());
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("SELECT a"));
        key(Qt::Key_Return);
        type(QStringLiteral("FROM orders"));
        pressButton(editor, QStringLiteral("Update"));
        settle(100);
        pressButton(editor, QStringLiteral("Close"));
    });
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()),
                               QStringLiteral("Edit favorites..."), true));
    settle(300);
    front();
    click(&window.EditField2());
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()),
                               QStringLiteral("two lines"), true));
    settle(200);
    EXPECT_EQ(window.EditField2().Text(), QStringLiteral("SELECT a\nFROM orders"));
}

// The favourites editor's text box shows the highlighted favourite's own query, after a press
// released on another name and after a deletion, and Update changes only that favourite.
TEST_F(QueryJourney, TheFavouritesEditorShowsAndUpdatesOnlyTheHighlightedFavourite)
{
    TABLEBROWSER &window = openShop();
    saveFavourite(window, QStringLiteral("genres"), QStringLiteral("SELECT 'genres'"));
    saveFavourite(window, QStringLiteral("albums"), QStringLiteral("SELECT 'albums'"));
    saveFavourite(window, QStringLiteral("tracks"), QStringLiteral("SELECT 'tracks'"));
    QStringList seen;
    ui().dialogActions.push_back([&seen](QDialog *dialog) {
        auto *editor = dynamic_cast<EditFavorites *>(dialog);
        ASSERT_TRUE(editor);
        editor->activateWindow();
        platform::Listbox &list = editor->ControlAs<platform::Listbox>(favouritesList());
        const auto shown = [&] {
            const int row = list.ListIndex();
            return (row < 0 ? QStringLiteral("<none>") : list.Cell(row, 0)) + QStringLiteral(": ") +
                   editor->EditField1().Text();
        };
        pressAndReleaseOn(list, listRowWithText(list, QStringLiteral("genres")),
                          listRowWithText(list, QStringLiteral("albums")));
        seen << shown();
        clickControl(*editor, deleteFavouriteButton()); // deletes the highlighted favourite
        settle(100);
        seen << shown();
        clickListRow(list, listRowWithText(list, QStringLiteral("tracks")));
        settle(50);
        seen << shown();
        pressButton(editor, QStringLiteral("Update"));
        settle(100);
        clickListRow(list, listRowWithText(list, QStringLiteral("genres")));
        settle(50);
        clickControl(*editor, favouriteQueryField());
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("SELECT 'new genres'"));
        pressButton(editor, QStringLiteral("Update"));
        settle(100);
        pressButton(editor, QStringLiteral("Close"));
    });
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()),
                               QStringLiteral("Edit favorites..."), true));
    settle(300);
    front();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0], QStringLiteral("albums: SELECT 'albums'"));
    EXPECT_FALSE(seen[1].contains(QStringLiteral("albums"))) << seen[1].toStdString();
    EXPECT_EQ(seen[2], QStringLiteral("tracks: SELECT 'tracks'"));
    EXPECT_EQ(favouriteQuery(window, QStringLiteral("genres")), QStringLiteral("SELECT 'new genres'"));
    EXPECT_EQ(favouriteQuery(window, QStringLiteral("tracks")), QStringLiteral("SELECT 'tracks'"));
    EXPECT_EQ(window.ControlAs<platform::PopupMenu>(favouriteQueriesPopup()).ListCount(), 6) << "albums is gone";
}

// While a long query runs, another page is used: the window keeps answering (no event-loop gap
// near the query's length), the table chosen shows once the query has ended, and the page
// works as before.
TEST_F(QueryJourney, NoPageWaitsForARunningQuery)
{
    TABLEBROWSER &window = openShop(QStringLiteral("CREATE TABLE other(a, b);"));
    platform::TextArea &editor = window.EditField2();
    click(&editor);
    type(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 50000000) "
                        "SELECT count(*) FROM c"));
    EventLoopGaps gaps;
    QWidget *runButton = window.FindControl(runQueryButton());
    clickControl(window, runQueryButton());
    gaps.start();
    settle(300);
    ASSERT_FALSE(runButton->isEnabled()) << "the query ended before the other page was used";

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    settle(100);
    chooseStructureTable(window, QStringLiteral("orders"));
    const bool stillRunning = !runButton->isEnabled();
    const double gapWhileUsed = gaps.stopMs();
    EXPECT_TRUE(stillRunning) << "the query ended before the other page was used";
    // A page that waits for the query waits its seconds.
    EXPECT_LT(gapWhileUsed, 3000) << "the window waited for the query";

    ASSERT_TRUE(waitFor([&] { return runButton->isEnabled(); }, 300000));
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    ASSERT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).ListCount(), 1);
    EXPECT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).Cell(0, 0), QStringLiteral("50000000"));
    auto &fieldsHeading = window.ControlAs<platform::Label>(QStringLiteral("StaticText14"));
    EXPECT_TRUE(waitFor([&] { return fieldsHeading.Text().startsWith(QStringLiteral("FIELDS (3)")); }))
        << "the table chosen meanwhile does not show: " << fieldsHeading.Text().toStdString();

    chooseStructureTable(window, QStringLiteral("other"));
    EXPECT_TRUE(window.ControlAs<platform::Label>(QStringLiteral("StaticText14"))
                    .Text()
                    .startsWith(QStringLiteral("FIELDS (2)")))
        << window.ControlAs<platform::Label>(QStringLiteral("StaticText14")).Text().toStdString();
    chooseStructureTable(window, QStringLiteral("orders"));
    EXPECT_TRUE(window.ControlAs<platform::Label>(QStringLiteral("StaticText14"))
                    .Text()
                    .startsWith(QStringLiteral("FIELDS (3)")))
        << window.ControlAs<platform::Label>(QStringLiteral("StaticText14")).Text().toStdString();
}

// A large result streams into the list: its first rows show while the query still runs, and the
// window keeps answering while the rows arrive.
TEST_F(QueryJourney, TheFirstRowsShowWhileTheQueryRuns)
{
    TABLEBROWSER &window = openShop();
    platform::TextArea &editor = window.EditField2();
    click(&editor);
    type(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 20000000) "
                        "SELECT x, 'row ' || x AS label FROM c WHERE x <= 200000 OR x % 5000000 = 0"));
    QWidget *runButton = window.FindControl(runQueryButton());
    ResultListbox &list = window.ControlAs<ResultListbox>(queryResultRows());
    EventLoopGaps gaps;
    clickControl(window, runQueryButton());
    gaps.start();
    ASSERT_TRUE(waitFor([&] { return list.ListCount() > 0 || runButton->isEnabled(); }, 300000));
    EXPECT_FALSE(runButton->isEnabled()) << "no row showed before the query ended";
    ASSERT_TRUE(waitFor([&] { return runButton->isEnabled(); }, 300000));
    // A list that takes the rows on the window's thread stops it for the query's seconds.
    EXPECT_LT(gaps.stopMs(), 3000) << "the window stopped answering while the rows arrived";
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    ASSERT_EQ(list.ListCount(), 200004);
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("row 1"));
    EXPECT_EQ(list.Cell(200003, 0), QStringLiteral("20000000"));
    EXPECT_TRUE(
        window.ControlAs<platform::Label>(queryFigures()).Text().startsWith(QStringLiteral("Records: 200,004")) ||
        window.ControlAs<platform::Label>(queryFigures()).Text().startsWith(QStringLiteral("Records: 200004")))
        << window.ControlAs<platform::Label>(queryFigures()).Text().toStdString();
}

// A large result arrives in packed rows: the first rows show while the query still runs, the
// window keeps answering, the list holds little more than the result's text (one item object
// per row held several times that), and it shows exactly the rows a second connection reads.
TEST_F(QueryJourney, ALargeResultStreamsInCompactRowsAndMatchesTheFile)
{
    constexpr int kRows = 300000;
    constexpr int kColumns = 6;
    const QString table =
        QStringLiteral("CREATE TABLE big(name TEXT, city TEXT, age INTEGER, note TEXT, score INTEGER, tag TEXT);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO big SELECT 'Person ' || i, 'City ' || (i % 97), i % 90, "
                       "CASE WHEN i % 5 = 0 THEN NULL ELSE 'note ' || i END, i * 7, 't' || (i % 13) FROM n;");
    TABLEBROWSER &window = openShop(table.arg(kRows));
    platform::TextArea &editor = window.EditField2();
    click(&editor);
    type(QStringLiteral("SELECT * FROM big"));
    QWidget *runButton = window.FindControl(runQueryButton());
    auto &list = window.ControlAs<ResultListbox>(queryResultRows());
    settle(200);
    const int64_t residentBefore = ProcessMemory::residentBytes();
    ProcessMemory::resetPeak();
    EventLoopGaps gaps;
    gaps.start();
    clickControl(window, runQueryButton());
    ASSERT_TRUE(waitFor([&] { return list.ListCount() > 0 || runButton->isEnabled(); }, 300000));
    EXPECT_FALSE(runButton->isEnabled()) << "no row showed before the query ended";
    ASSERT_TRUE(waitFor([&] { return runButton->isEnabled(); }, 300000));
    const double longestGap = gaps.stopMs();
    const double bytesPerCell = double(ProcessMemory::peakBytes() - residentBefore) / (double(kRows) * kColumns);
    EXPECT_LT(longestGap, 3000) << "the window stopped answering while the rows arrived";
    EXPECT_LT(bytesPerCell, 100) << "the list holds far more than the result's text";

    const QStringList expected = FileCheck::rows(file, QStringLiteral("SELECT * FROM big"));
    ASSERT_EQ(list.ListCount(), int(expected.size()));
    ASSERT_EQ(list.ColumnCount(), kColumns);
    EXPECT_EQ(list.Heading(3), QStringLiteral("note"));
    int differing = 0;
    for (int row = 0; row < list.ListCount() && differing < 5; ++row) {
        QStringList shown;
        for (int c = 0; c < kColumns; ++c)
            shown << (list.CellIsNull(row, c) ? QStringLiteral("<null>") : list.Cell(row, c));
        const QString line = shown.join(QLatin1Char('|'));
        if (line != expected[row]) {
            ++differing;
            ADD_FAILURE() << "row " << row << ": " << line.toStdString() << " for " << expected[row].toStdString();
        }
    }
    EXPECT_TRUE(
        window.ControlAs<platform::Label>(queryFigures()).Text().startsWith(QStringLiteral("Records: 300,000")) ||
        window.ControlAs<platform::Label>(queryFigures()).Text().startsWith(QStringLiteral("Records: 300000")))
        << window.ControlAs<platform::Label>(queryFigures()).Text().toStdString();
}

// "Resize column widths" on a large result keeps the window answering, and each column comes out
// as wide as measuring every row makes it: the widest note stands near the end of the rows.
TEST_F(QueryJourney, FittingTheColumnsOfALargeResultKeepsTheWindowAnswering)
{
    constexpr int kRows = 300000;
    const QString table =
        QStringLiteral("CREATE TABLE big(name TEXT, n INTEGER, note TEXT);"
                       "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                       "INSERT INTO big SELECT 'Person ' || i, i * 7, CASE WHEN i = %1 - 5 THEN 'the widest note' "
                       "WHEN i % 3 = 0 THEN NULL ELSE 'n' END FROM k;");
    TABLEBROWSER &window = openShop(table.arg(kRows));
    runBatch(window, {QStringLiteral("SELECT * FROM big")});
    ResultListbox &list = window.ControlAs<ResultListbox>(queryResultRows());
    ASSERT_EQ(list.ListCount(), kRows);
    const QString before = list.ColumnWidths();
    EventLoopGaps gaps;
    gaps.start();
    // The press arrives through the event loop, as a user's does.
    QTimer::singleShot(50, &window, [&] { clickControl(window, fitQueryColumnsButton()); });
    ASSERT_TRUE(waitFor([&] { return list.ColumnWidths() != before; }, 60000)) << "the columns were not fitted";
    settle(50);
    const double gap = gaps.stopMs();
    EXPECT_LT(gap, kMeasuringGapMs) << "the window waited " << gap << " ms for the cells to be measured";

    platform::Picture scratch(1, 1);
    platform::Graphics &g = scratch.Graphics();
    g.TextFont = QStringLiteral("System");
    g.TextSize = list.TextSize();
    QStringList everyRow;
    for (int c = 0; c < list.ColumnCount(); ++c) {
        int widest = int(g.StringWidth(list.Heading(c)));
        for (int r = 0; r < list.ListCount(); ++r)
            widest = std::max(widest, int(g.StringWidth(list.Cell(r, c))));
        everyRow << QString::number(widest + 13);
    }
    EXPECT_EQ(list.ColumnWidths(), everyRow.join(QLatin1Char(',')));
}

// A click on a heading of a large result sorts it while the window keeps answering: by value
// for a numeric column, by text for the others, the other way round on a second click, the
// rows as a second connection orders them.
TEST_F(QueryJourney, ALargeResultSortsByItsHeadingsWhileTheWindowAnswers)
{
    constexpr int kRows = 200000;
    const QString table = QStringLiteral("CREATE TABLE big(name TEXT, n INTEGER);"
                                         "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                                         "INSERT INTO big SELECT 'Person ' || i, (i * 7919) % %1 FROM k;");
    TABLEBROWSER &window = openShop(table.arg(kRows));
    runBatch(window, {QStringLiteral("SELECT * FROM big")});
    ResultListbox &list = window.ControlAs<ResultListbox>(queryResultRows());
    ASSERT_EQ(list.ListCount(), kRows);
    QHeaderView *heading = list.view()->horizontalHeader();
    ASSERT_TRUE(heading->isVisible());
    const auto shownRows = [&list] {
        QStringList rows;
        for (int r = 0; r < list.ListCount(); ++r)
            rows << list.Cell(r, 0) + QLatin1Char('|') + list.Cell(r, 1);
        return rows;
    };
    const struct {
        int column;
        Qt::SortOrder way;
        const char *order;
    } sorts[] = {{1, Qt::AscendingOrder, "n"},
                 {1, Qt::DescendingOrder, "n DESC"},
                 {0, Qt::AscendingOrder, "name COLLATE NOCASE"}};
    for (const auto &sort : sorts) {
        SCOPED_TRACE(sort.order);
        EventLoopGaps gaps;
        gaps.start();
        // Sorting these rows on the window's thread stops it for only 0.15-0.9 s, no more than a
        // busy machine may: what tells is whether the window came round while the sort ran.
        int turnsWhileSorting = 0;
        QTimer sortingProbe;
        sortingProbe.setInterval(0);
        QObject::connect(&sortingProbe, &QTimer::timeout, [&] { turnsWhileSorting += list.Sorting() ? 1 : 0; });
        sortingProbe.start();
        const QPoint middle(heading->sectionViewportPosition(sort.column) + heading->sectionSize(sort.column) / 2,
                            heading->height() / 2);
        // The click arrives through the event loop, as a user's does.
        QTimer::singleShot(50, heading,
                           [heading, middle] { QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, middle); });
        ASSERT_TRUE(waitFor(
            [&] {
                return !list.Sorting() && heading->isSortIndicatorShown() &&
                       heading->sortIndicatorSection() == sort.column && heading->sortIndicatorOrder() == sort.way;
            },
            60000));
        settle(50);
        sortingProbe.stop();
        const double gap = gaps.stopMs();
        // A sort on the window's thread gives no turn at all; a quiet fast machine gives one or two.
        EXPECT_GT(turnsWhileSorting, 0) << "the window did not come round while the rows were sorted";
        EXPECT_LT(gap, kMeasuringGapMs) << "the window waited for the sort";
        EXPECT_EQ(shownRows(), FileCheck::rows(file, QStringLiteral("SELECT * FROM big ORDER BY ") + sort.order));
    }
}

} // namespace

namespace {

// The SQL Query page asks SQLite what a statement is, and the page's batch follows what it says.
class QueryStatementJourney : public QueryJourney {
protected:
    // The toolbar in manual-commit mode, no transaction open.
    Toolbar1 &toManualCommit(TABLEBROWSER &window)
    {
        Toolbar1 &bar = window.Toolbar11();
        if (bar.CommitButton->Enabled() || !bar.BeginButton->Enabled())
            clickToolItem(bar.AutoCommitButton);
        EXPECT_TRUE(bar.BeginButton->Enabled());
        return bar;
    }

    QStringList note(int id) const
    {
        return FileCheck::rows(file, QStringLiteral("SELECT note FROM orders WHERE id = %1").arg(id));
    }

    // Starts a query that runs for many seconds and waits until it is under way.
    void startLongQuery(TABLEBROWSER &window, const QString &sql = longCount())
    {
        startQuery(window, sql);
        settle(300);
        ASSERT_FALSE(window.FindControl(runQueryButton())->isEnabled()) << "the query ended at once";
    }

    static QString longCount()
    {
        return QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 50000000) "
                              "SELECT count(*) FROM c");
    }
};

// A writing statement opens the manual transaction whatever stands before it: a comment, a
// WITH clause. Nothing is in the file before COMMIT, and ROLLBACK takes it back.
TEST_F(QueryStatementJourney, EveryWritingStatementOpensTheManualTransaction)
{
    TABLEBROWSER &window = openShop();
    Toolbar1 &bar = toManualCommit(window);

    runBatch(window, {QStringLiteral("/* fix */ UPDATE orders SET note = (SELECT 'q') WHERE id = 3")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_TRUE(bar.CommitButton->Enabled()) << "no transaction was opened for the update";
    EXPECT_TRUE(bar.RollBackButton->Enabled());
    EXPECT_EQ(note(3), QStringList({QStringLiteral("x")})) << "the update reached the file before COMMIT";
    clickToolItem(bar.RollBackButton);
    settle(200);
    EXPECT_FALSE(bar.CommitButton->Enabled());
    EXPECT_EQ(note(3), QStringList({QStringLiteral("x")}));

    runBatch(window,
             {QStringLiteral("-- the ink's note"),
              QStringLiteral("WITH n(v) AS (SELECT 'w') UPDATE orders SET note = (SELECT v FROM n) WHERE id = 2")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    ASSERT_TRUE(bar.CommitButton->Enabled()) << "no transaction was opened for the WITH update";
    EXPECT_EQ(note(2), QStringList({QStringLiteral("nul")}));
    clickToolItem(bar.CommitButton);
    settle(200);
    EXPECT_EQ(note(2), QStringList({QStringLiteral("w")}));
    EXPECT_FALSE(bar.CommitButton->Enabled());
    EXPECT_FILE_SOUND(file);
}

// Statements SQLite accepts run, alone or in a batch: a comment before a statement, a WITH query
// after an INSERT, ATTACH, SAVEPOINT and VALUES. A statement returning rows still ends a batch.
TEST_F(QueryStatementJourney, EveryStatementSQLiteAcceptsRuns)
{
    const QString other = path(QStringLiteral("other.sqlite"));
    SqlFixture::run(other, QStringLiteral("CREATE TABLE kept(k); INSERT INTO kept VALUES ('far');"));
    TABLEBROWSER &window = openShop();
    toManualCommit(window);
    auto &result = window.ControlAs<ResultListbox>(queryResultRows());

    runBatch(window, {QStringLiteral("ATTACH '%1' AS other").arg(other)});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    runBatch(window, {QStringLiteral("SELECT k FROM other.kept")});
    ASSERT_EQ(result.ListCount(), 1);
    EXPECT_EQ(result.Cell(0, 0), QStringLiteral("far"));

    runBatch(window, {QStringLiteral("-- a pad"), QStringLiteral("INSERT INTO orders(id, item) VALUES (4, 'pad');"),
                      QStringLiteral("WITH x AS (SELECT count(*) AS n FROM orders) SELECT n FROM x")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    ASSERT_EQ(result.ListCount(), 1);
    EXPECT_EQ(result.Cell(0, 0), QStringLiteral("4"));

    runBatch(window, {QStringLiteral("VALUES (1, 'a'), (2, 'b')")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_EQ(result.ListCount(), 2);

    runBatch(window, {QStringLiteral("COMMIT")});
    runBatch(window, {QStringLiteral("SAVEPOINT tidy")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    runBatch(window, {QStringLiteral("DELETE FROM orders WHERE id = 4;"), QStringLiteral("RELEASE tidy")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM orders")).size(), 3);

    runBatch(window, {QStringLiteral("VALUES (1);"), QStringLiteral("DELETE FROM orders")});
    EXPECT_EQ(
        outcome(window),
        QStringLiteral("Last Error Message: The VALUES statement returns rows, so it must be the last statement in a "
                       "batch. None of the batch's 2 statements ran."));
    runBatch(window,
             {QStringLiteral("INSERT INTO orders(id) VALUES (9) RETURNING id;"), QStringLiteral("DELETE FROM orders")});
    EXPECT_EQ(
        outcome(window),
        QStringLiteral("Last Error Message: The INSERT \u2026 RETURNING statement returns rows, so it must be the "
                       "last statement in a batch. None of the batch's 2 statements ran."));
    runBatch(window, {QStringLiteral("DELETE FROM orders;"), QStringLiteral("FROB orders")});
    EXPECT_TRUE(outcome(window).startsWith(QStringLiteral("Last Error Message: SQL Command number 2 failed: ")))
        << outcome(window).toStdString();
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM orders")).size(), 3);
    EXPECT_FILE_SOUND(file);
}

// Closing the window while a query runs ends the query at once: the window is gone at once,
// and a write the query had not finished is not in the file.
TEST_F(QueryStatementJourney, ClosingTheWindowInterruptsTheRunningQuery)
{
    TABLEBROWSER &window = openShop();
    toManualCommit(window);
    startLongQuery(window, QStringLiteral("INSERT INTO orders(item) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                                          "SELECT x + 1 FROM c WHERE x < 50000000) SELECT 'n' || x FROM c"));
    const QStringList dialogsBefore = ui().modalTitles;
    QElapsedTimer closing;
    closing.start();
    ASSERT_TRUE(menu(window, {QStringLiteral("File"), QStringLiteral("Quit")}));
    ASSERT_TRUE(waitFor([] { return mainWindows().empty(); }, 20000));
    RecordProperty("closeMilliseconds", int(closing.elapsed()));
    // A close that waits for the query waits its tens of seconds.
    EXPECT_LT(closing.elapsed(), 3000) << "the close waited for the query";
    // Nothing is left on screen.
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
    EXPECT_EQ(ui().modalTitles, dialogsBefore) << "a question was asked on quitting";
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM orders")).size(), 3);
    EXPECT_FILE_SOUND(file);
}

// A cell edited while a query holds the connection is refused once, and the cell shows what the
// file holds; nothing else is said about it, then or later.
TEST_F(QueryStatementJourney, AnEditWhileAQueryRunsIsRefusedOnce)
{
    TABLEBROWSER &window = openShop();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("orders")));
    startLongQuery(window);
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    settle(100);
    listboxcanvasClass &grid = window.Contentlistbox();
    const QStringList before = ui().messages;
    const qsizetype soundsBefore = ui().sounds.size();
    typeOverCell(grid, 0, QStringLiteral("item"), QStringLiteral("pencil"));
    key(Qt::Key_Return);
    settle(200);
    clickCell(grid, 1, gridColumn(grid, QStringLiteral("item")));
    settle(200);
    EXPECT_EQ(ui().messages.mid(before.size()), QStringList({SuperDatabaseClass::busyMessage()}));
    EXPECT_EQ(ui().sounds.size(), soundsBefore) << "the refused edit sounded as written";
    // The same through the add button, which writes a pending edit first.
    typeOverCell(grid, 0, QStringLiteral("item"), QStringLiteral("pencil"));
    clickControl(window, QStringLiteral("Canvas6"));
    settle(200);
    EXPECT_EQ(ui().sounds.size(), soundsBefore) << "the refused edit sounded as written";
    EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("item"))), QStringLiteral("pen"));
    EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("item"))), QStringLiteral("pen"));

    menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
    ASSERT_TRUE(waitFor([&] { return window.FindControl(runQueryButton())->isEnabled(); }, 300000));
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    settle(200);
    EXPECT_EQ(ui().messages.mid(before.size()), QStringList({SuperDatabaseClass::busyMessage()}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT item FROM orders WHERE id = 1")),
              QStringList({QStringLiteral("pen")}));
}

// A table created or dropped on the SQL page joins or leaves the Content page's chooser and the
// Structure page's list; a COMMIT pressed on the SQL page leaves the content grid showing the file.
TEST_F(QueryStatementJourney, ThePagesFollowWhatTheQueryPageChanged)
{
    TABLEBROWSER &window = openShop();
    auto &chooser = window.ControlAs<platform::PopupMenu>(tableChooser());
    const auto listed = [&](const QString &table) {
        bool inChooser = false;
        for (int row = 0; row < chooser.ListCount(); ++row)
            inChooser = inChooser || chooser.List(row) == table;
        const bool inStructure = listRowWithText(window.ListBox3(), table, 1) >= 0;
        EXPECT_EQ(inChooser, inStructure) << table.toStdString();
        return inChooser;
    };
    runBatch(window, {QStringLiteral("CREATE TABLE extra(a);")});
    EXPECT_TRUE(listed(QStringLiteral("extra")));
    runBatch(window, {QStringLiteral("DROP TABLE extra;")});
    EXPECT_FALSE(listed(QStringLiteral("extra")));

    Toolbar1 &bar = toManualCommit(window);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("orders")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t item = gridColumn(grid, QStringLiteral("item"));
    ASSERT_EQ(grid.cell(0, item), QStringLiteral("pen"));
    menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
    runBatch(window, {QStringLiteral("UPDATE orders SET item = 'pencil' WHERE id = 1")});
    clickToolItem(bar.CommitButton);
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT item FROM orders WHERE id = 1")),
              QStringList({QStringLiteral("pencil")}));
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 3 && grid.cell(0, item) == QStringLiteral("pencil"); }))
        << grid.cell(0, item).toStdString();
}

// A writing statement reports the rows it changed, statement numbers count statements only, and
// a press refused while a query runs is told in one sentence.
TEST_F(QueryStatementJourney, TheFiguresAndMessagesSayWhatHappened)
{
    TABLEBROWSER &window = openShop();
    runBatch(window, {QStringLiteral("UPDATE orders SET note = 'y' WHERE id > 1")});
    EXPECT_TRUE(window.ControlAs<platform::Label>(queryFigures()).Text().startsWith(QStringLiteral("Records: 2   ")))
        << window.ControlAs<platform::Label>(queryFigures()).Text().toStdString();
    runBatch(window, {QStringLiteral(";"), QStringLiteral(";"), QStringLiteral("UPDATE orders SET nosuch = 1")});
    EXPECT_TRUE(outcome(window).startsWith(QStringLiteral("Last Error Message: SQL Command number 1 failed: ")))
        << outcome(window).toStdString();

    Toolbar1 &bar = toManualCommit(window);
    startLongQuery(window);
    const QStringList before = ui().messages;
    clickToolItem(bar.BeginButton);
    settle(100);
    const QStringList said = ui().messages.mid(before.size());
    EXPECT_EQ(said, QStringList({SuperDatabaseClass::busyMessage()}));
    for (const QString &message : said)
        EXPECT_FALSE(message.endsWith(QStringLiteral(".."))) << message.toStdString();
    // The query is not waited out: the window's close at the end interrupts it at once
    // (ClosingTheWindowInterruptsTheRunningQuery).
}

} // namespace
