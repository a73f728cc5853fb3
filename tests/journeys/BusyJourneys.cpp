// A window whose connection is busy with a long query of the SQL Query page: the other pages are
// used meanwhile as a user uses them (a table chosen and shown, a view shown, an index added, a
// table renamed, the commit mode switched). The window must answer through each action (a
// timer that asks for every turn of the event loop notes the longest time it handled nothing),
// and once the query has ended each action has either been carried out or was refused with the
// busy message, with nothing half done: the pages show what the file holds, read from a second
// connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "core/AfterTheQuery.h"
#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/ToolItem.h"
#include "structure/createindexmodal.h"
#include "support/EventLoopGaps.h"
#include "support/SqlFixture.h"
#include "facadework/CompletionTimerThreadRB.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

namespace {

const QString kBusyMessage =
    QStringLiteral("The database is busy: a query is still running. Try again when it has finished.");

// Counting this far takes SQLite tens of seconds: long enough for every action below.
const QString kLongQuery = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                          "WHERE x < 80000000) SELECT count(*) FROM c");

// A window that answers while the query runs stops only for a busy machine's moments; one that
// waits for the query stops for its tens of seconds.
constexpr double kAnsweringGapMs = 3000;

class BusyJourney : public Journey {
protected:
    TABLEBROWSER &openShop()
    {
        file = path(QStringLiteral("shop.sqlite"));
        SqlFixture::run(file, QStringLiteral("CREATE TABLE orders(id INTEGER PRIMARY KEY, item TEXT);"
                                             "INSERT INTO orders VALUES (1, 'pen'), (2, 'ink');"
                                             "CREATE TABLE stock(label TEXT, amount INTEGER);"
                                             "INSERT INTO stock VALUES ('x', 1), ('y', 2), ('z', 3);"
                                             "CREATE VIEW cheap AS SELECT item FROM orders;"
                                             "CREATE VIEW few AS SELECT label, amount FROM stock WHERE amount < 3;"));
        launch({file});
        settle(300);
        return front();
    }

    bool queryRunning(TABLEBROWSER &window) const { return !window.FindControl(runQueryButton())->isEnabled(); }

    // Runs the user's action and lets the event loop turn until the program has answered it (a
    // task started, a work that waits for the query, a message, or what `answered` shows); the
    // longest gap
    // of the event loop meanwhile, in milliseconds. The probe ticks once before the action, so an
    // action that waits inside its own gesture counts as the gap it is, and one that waits for
    // the query on the window's thread stops the loop from coming round until the query ends.
    double longestGap(
        const std::function<void()> &act, const std::function<bool()> &answered = [] { return false; })
    {
        EventLoopGaps gaps;
        gaps.start();
        waitFor([&] { return gaps.turns() > 0; }, 3000);
        const int tasks = CompletionTimerThreadRB::pendingCount();
        const int waiting = AfterTheQuery::waitingOn(front());
        const qsizetype told = ui().messages.size();
        act();
        waitFor(
            [&] {
                return CompletionTimerThreadRB::pendingCount() > tasks || AfterTheQuery::waitingOn(front()) > waiting ||
                       ui().messages.size() > told || answered();
            },
            3000);
        return gaps.stopMs();
    }

    // The page of `window` whose control `control` is, shown with the Tab menu's item `page`.
    void showPage(TABLEBROWSER &window, const QString &page, const QString &control)
    {
        menu(window, {QStringLiteral("Tab"), page});
        EXPECT_TRUE(waitFor([&] { return window.FindControl(control)->isVisible(); }, 3000))
            << "the page " << page.toStdString() << " did not show";
    }

    QStringList tablesInFile() const
    {
        return FileCheck::rows(file,
                               QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    }

    QString file;
};

// Every action waits in the background for the query or is turned away at once; afterwards each
// shows what the file holds.
TEST_F(BusyJourney, EveryPageAnswersWhileAQueryRunsAndFinishesOrRefusesItsWholeAction)
{
    TABLEBROWSER &window = openShop();
    // The window as a user has it before the query: a table shown, a view shown, a table chosen
    // on the Structure page.
    ASSERT_TRUE(chooseTable(window, QStringLiteral("orders")));
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    settle();
    auto &views = window.ControlAs<platform::PopupMenu>(viewChooser());
    auto &viewRows = window.ControlAs<ResultListbox>(viewResultRows());
    ASSERT_TRUE(choosePopupRow(views, QStringLiteral("cheap")));
    ASSERT_TRUE(waitFor([&] { return viewRows.ListCount() == 2; }));
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    settle();
    chooseStructureTable(window, QStringLiteral("stock"));
    Toolbar1 &bar = window.Toolbar11();
    ASSERT_FALSE(bar.BeginButton->Enabled()) << "a new profile opens files in autocommit mode";

    startQuery(window, kLongQuery);
    ASSERT_TRUE(waitFor([&] { return queryRunning(window); }, 3000)) << "the query did not start";
    ui().messages.clear();

    std::vector<std::pair<const char *, double>> gaps;
    gaps.emplace_back("choosing and showing a table on the Content page", longestGap([&] {
                          showPage(window, QStringLiteral("Content"), tableChooser());
                          choosePopupRow(window.ControlAs<platform::PopupMenu>(tableChooser()),
                                         QStringLiteral("stock"));
                          pressButton(&window, QStringLiteral("Show All"));
                      }));
    gaps.emplace_back("showing a view", longestGap([&] {
                          showPage(window, QStringLiteral("Views"), viewChooser());
                          choosePopupRow(views, QStringLiteral("few"));
                      }));
    bool indexDialogShown = false;
    gaps.emplace_back("adding an index", longestGap([&] {
                          showPage(window, QStringLiteral("Structure"), addIndexButton());
                          ui().dialogActions.push_back([&](QDialog *dialog) {
                              indexDialogShown = true;
                              createindexmodal &shown = createindexmodal::Shared();
                              choosePopupRow(shown.ControlAs<platform::PopupMenu>(indexFieldPopup()),
                                             QStringLiteral("amount"));
                              const qsizetype told = ui().messages.size();
                              const int tasks = CompletionTimerThreadRB::pendingCount();
                              const int waiting = AfterTheQuery::waitingOn(window);
                              pressButton(dialog, QStringLiteral("Okay"));
                              // Taken up (made, set to wait for the query) or refused.
                              waitFor(
                                  [&] {
                                      return !dialog->isVisible() || ui().messages.size() > told ||
                                             CompletionTimerThreadRB::pendingCount() > tasks ||
                                             AfterTheQuery::waitingOn(window) > waiting;
                                  },
                                  3000);
                              // Refused: the dialog stays for another try, and is cancelled here.
                              if (dialog->isVisible())
                                  pressButton(dialog, QStringLiteral("Cancel"));
                          });
                          click(&window.ControlAs<FooterBarCanvas>(addIndexButton()));
                      }));
    gaps.emplace_back("renaming a table", longestGap([&] {
                          platform::Listbox &tables = window.ListBox3();
                          doubleClickListRow(tables, listRowWithText(tables, QStringLiteral("orders"), 1));
                          // The name opens for typing in place.
                          waitFor([] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }, 3000);
                          key(Qt::Key_A, Qt::ControlModifier);
                          type(QStringLiteral("purchases"));
                          key(Qt::Key_Return);
                      }));
    gaps.emplace_back("switching to manual commit", longestGap([&] { clickToolItem(window, bar.AutoCommitButton); },
                                                               [&] { return bar.BeginButton->Enabled(); }));
    const bool ranThroughout = queryRunning(window);
    for (const auto &[action, gap] : gaps)
        EXPECT_LT(gap, kAnsweringGapMs) << "the window waited for the query while " << action;
    ASSERT_TRUE(ranThroughout) << "the query ended before every action was done: make it longer";
    EXPECT_TRUE(indexDialogShown);

    ASSERT_TRUE(waitFor([&] { return !queryRunning(window); }, 600000));
    settle(500);
    EXPECT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).Cell(0, 0), QStringLiteral("80000000"));
    const bool toldBusy = ui().messages.contains(kBusyMessage);

    // The table chosen meanwhile shows its rows once the query has ended.
    EXPECT_TRUE(waitFor([&] { return shownStatus(window).startsWith(QStringLiteral("Records:")); }))
        << shownStatus(window).toStdString();
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t label = gridColumn(grid, QStringLiteral("label"));
    const int64_t amount = gridColumn(grid, QStringLiteral("amount"));
    QStringList shownStock;
    for (int64_t row = 0; row < grid.listcount(); ++row) {
        const QStringList cells = gridRow(grid, row);
        shownStock << cells.value(label) + QLatin1Char('|') + cells.value(amount);
    }
    EXPECT_EQ(shownStock, FileCheck::rows(file, QStringLiteral("SELECT label, amount FROM stock ORDER BY rowid")));

    // The view chosen meanwhile shows its rows.
    EXPECT_TRUE(waitFor([&] { return viewRows.ListCount() == 2 && viewRows.Heading(0) == QStringLiteral("label"); }))
        << viewRows.ListCount();
    EXPECT_EQ(viewRows.Cell(1, 0), QStringLiteral("y"));

    // The index and the rename: made, and shown as made, or refused with the user told.
    const QStringList indexes =
        FileCheck::rows(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                                             "'stock'"));
    platform::Listbox &indexList = window.ControlAs<platform::Listbox>(structureIndexList());
    if (indexes.isEmpty())
        EXPECT_TRUE(toldBusy) << "the index was neither made nor refused";
    else
        EXPECT_GE(listRowWithText(indexList, indexes.front(), 0), 0) << "the index made is not listed";
    const QStringList tables = tablesInFile();
    platform::Listbox &tableList = window.ListBox3();
    if (tables.contains(QStringLiteral("purchases"))) {
        EXPECT_EQ(tables, QStringList({QStringLiteral("purchases"), QStringLiteral("stock")}));
        EXPECT_GE(listRowWithText(tableList, QStringLiteral("purchases"), 1), 0);
        EXPECT_EQ(listRowWithText(tableList, QStringLiteral("orders"), 1), -1);
    } else {
        EXPECT_TRUE(toldBusy) << "the rename was neither made nor refused";
        EXPECT_EQ(tables, QStringList({QStringLiteral("orders"), QStringLiteral("stock")}));
        EXPECT_GE(listRowWithText(tableList, QStringLiteral("orders"), 1), 0) << "the list shows a rename not made";
        EXPECT_EQ(listRowWithText(tableList, QStringLiteral("purchases"), 1), -1) << "the list shows a rename not made";
    }
    // The table chosen on the Structure page meanwhile shows its fields.
    EXPECT_TRUE(waitFor([&] { return window.Listbox4().listcount() == 2; })) << "the fields of the table chosen";
    if (window.Listbox4().listcount() == 2) {
        EXPECT_EQ(gridRow(window.Listbox4(), 1).value(0), QStringLiteral("item"));
    }
    EXPECT_FILE_SOUND(file);

    // The commit mode switched meanwhile holds: the toolbar offers Begin, and a write waits in a
    // transaction that the file does not show yet.
    EXPECT_TRUE(bar.BeginButton->Enabled());
    const QString ordersNow = tables.contains(QStringLiteral("purchases")) ? QStringLiteral("purchases")
                                                                           : QStringLiteral("orders");
    startQuery(window, QStringLiteral("INSERT INTO ") + ordersNow + QStringLiteral(" VALUES (3, 'cap')"));
    ASSERT_TRUE(waitFor([&] { return !queryRunning(window); }));
    settle(200);
    EXPECT_TRUE(bar.CommitButton->Enabled()) << "the write did not open a transaction";
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM ") + ordersNow),
              QStringList({QStringLiteral("2")}));
}

} // namespace
