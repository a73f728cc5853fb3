// SQL Query page journeys: batches typed into the editor and run with the Run Query button,
// the result list, the toolbar's transaction state and the history and favourites across a
// restart, with the file read back from a second connection.
#include "journeys/QueryJourney.h"

namespace {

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

} // namespace
