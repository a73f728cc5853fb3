// A server window walked as a user walks it, each step's waits nested on the interface thread
// noted (platform::nestedWaits): such a wait holds every other window until its own reply is in.
// Every step must show none; one that does is printed, door and statement, so that the door that
// still waits so is named. Each step that asks the server something must have sent a statement,
// so that a step that silently did nothing cannot pass for one that waited well.
#include "journeys/ServerJourney.h"

#include "controls/ResultListbox.h"
#include "editors/tableviewereditor1.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/NestedWaits.h"
#include "platform/ui/OffUiThread.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"
#include "platform/ui/Listbox.h"
#include "structure/createindexmodal.h"
#include "prefs/Prefsmodule.h"

#include <iostream>

namespace {

class ServerNestedWaitJourney : public ServerJourney {
protected:
    // One step of the walk: what the user does, and whether it asks the server something (the
    // Triggers page, the autocommit switch and the exports of shown rows do not on a server).
    struct Step {
        const char *door;
        bool asks;
        std::function<void(TABLEBROWSER &)> act;
    };

    // The window's work after a step let run out: no wait runs and the busy wheel stands still.
    static void letRun(TABLEBROWSER &window)
    {
        settle(200);
        EXPECT_TRUE(waitFor([&] { return !platform::anyWaitRuns() && !busyWheelTurns(window); }, 15000));
        settle(100);
    }

    // A popup opened with a click and its row chosen by typing the row's text and Return.
    static bool pick(platform::PopupMenu &popup, const QString &text)
    {
        QComboBox *combo = popup.comboBox();
        QTest::mouseClick(combo, Qt::LeftButton);
        if (!waitFor([combo] { return combo->view()->isVisible(); }, 2000))
            return false;
        settle(100);
        type(text);
        key(Qt::Key_Return);
        settle(50);
        return combo->currentText() == text;
    }

    static void openPage(TABLEBROWSER &window, const QString &page) { menu(window, {QStringLiteral("Tab"), page}); }

    static std::function<void(TABLEBROWSER &)> clicking(const QString &control)
    {
        return [control](TABLEBROWSER &window) { clickControl(window, control); };
    }

    static std::function<void(TABLEBROWSER &)> pressing(platform::ToolItem *Toolbar1::*item)
    {
        return [item](TABLEBROWSER &window) { clickToolItem(window, window.Toolbar11().*item); };
    }

    static std::function<void(TABLEBROWSER &)> choosing(const QString &popup, const QString &row)
    {
        return [popup, row](TABLEBROWSER &window) {
            EXPECT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(popup), row, true)) << row.toStdString();
        };
    }

    std::function<void(TABLEBROWSER &)> exporting(const QString &submenu, bool chooser, const QString &file)
    {
        return [this, submenu, chooser, file](TABLEBROWSER &window) {
            EXPECT_TRUE(exportThroughMenu(window, submenu, QStringLiteral("Comma delimited..."), path(file), chooser));
        };
    }

    // An index on `field` of "orders" made through the index dialog under the name it proposes,
    // the index list showing one index more once the page is shown again.
    std::function<void(TABLEBROWSER &)> indexing(const QString &field)
    {
        return [this, field](TABLEBROWSER &window) {
            // The fields are offered as the page shows them: the table chosen, its page refreshed.
            chooseStructureTable(window, QStringLiteral("orders"));
            clickControl(window, QStringLiteral("Canvas121"));
            EXPECT_TRUE(waitFor([&] { return window.Listbox4().listcount() > 1; }, 10000));
            auto &indexes = window.ControlAs<platform::Listbox>(structureIndexList());
            const int before = indexes.ListCount();
            ui().dialogActions.push_back([field](QDialog *dialog) {
                createindexmodal &shown = createindexmodal::Shared();
                EXPECT_TRUE(choosePopupRow(shown.ControlAs<platform::PopupMenu>(indexFieldPopup()), field));
                settle(100);
                pressButton(dialog, QStringLiteral("Okay"));
            });
            clickControl(window, addIndexButton());
            EXPECT_TRUE(waitFor([&] { return indexes.ListCount() == before + 1; }, 15000))
                << "the index list shows " << indexes.ListCount() << " indexes";
        };
    }

    // The walk, in the order a user takes it; each step starts where the one before left off.
    std::vector<Step> walk()
    {
        const QString orders = QStringLiteral("orders");
        return {
            {"Toolbar: a database chosen", true,
             [](TABLEBROWSER &window) { chooseDatabase(window, QStringLiteral("sales")); }},
            {"Content: a table chosen", true, choosing(tableChooser(), orders)},
            {"Content: a heading clicked to sort", true,
             [](TABLEBROWSER &window) {
                 listboxcanvasClass &grid = window.Contentlistbox();
                 clickHeading(grid, gridColumn(grid, QStringLiteral("item")));
             }},
            {"Content: Search", true,
             [](TABLEBROWSER &window) {
                 EXPECT_TRUE(
                     pick(window.ControlAs<platform::PopupMenu>(searchFieldPopup(), 0), QStringLiteral("item")));
                 settle(200);
                 clickControl(window, searchValueField(), 0);
                 type(QStringLiteral("pen"));
                 EXPECT_TRUE(pressButton(&window, QStringLiteral("Search")));
             }},
            {"Content: Show All", true, [](TABLEBROWSER &window) { pressButton(&window, QStringLiteral("Show All")); }},
            {"Content: Sum columns", false, clicking(sumColumnsButton())},
            {"Content: Refresh Tables", true, clicking(refreshTablesButton())},
            {"Toolbar: another database chosen", true,
             [](TABLEBROWSER &window) { chooseDatabase(window, QStringLiteral("my stock")); }},
            {"Toolbar: the first database chosen again", true,
             [](TABLEBROWSER &window) { chooseDatabase(window, QStringLiteral("sales")); }},
            {"Content: the table chosen again", true, choosing(tableChooser(), orders)},
            {"Structure page shown", false,
             [](TABLEBROWSER &window) { openPage(window, QStringLiteral("Structure")); }},
            {"Structure: a table chosen", true,
             [orders](TABLEBROWSER &window) { chooseStructureTable(window, orders); }},
            {"Structure: Show Create Table", true,
             [](TABLEBROWSER &window) {
                 clickControl(window, QStringLiteral("Canvas35"));
                 EXPECT_TRUE(waitFor([] { return shownWindow<tableviewereditor1>() != nullptr; }, 10000));
                 while (auto *sheet = shownWindow<tableviewereditor1>()) {
                     pressButton(sheet, QStringLiteral("Cancel"));
                     if (!waitFor([&] { return shownWindow<tableviewereditor1>() != sheet; }, 5000))
                         break;
                 }
             }},
            {"Structure: Refresh indexes", true, clicking(QStringLiteral("Canvas121"))},
            {"Structure: Refresh tables", true, clicking(refreshTableListButton())},
            {"Structure: an index made through the index dialog", true, indexing(QStringLiteral("item"))},
            {"Views page shown", false, [](TABLEBROWSER &window) { openPage(window, QStringLiteral("Views")); }},
            {"Views: a view chosen", true, choosing(viewChooser(), QStringLiteral("cheap"))},
            {"Views: Reload Views", true, clicking(reloadViewsButton())},
            {"Triggers page shown", false, [](TABLEBROWSER &window) { openPage(window, QStringLiteral("Triggers")); }},
            {"Triggers: Refresh", false, clicking(refreshTriggersButton())},
            {"Triggers: a table chosen in the filter", false, choosing(triggerTableFilter(), orders)},
            {"SQL page shown", false, [](TABLEBROWSER &window) { openPage(window, QStringLiteral("SQL Query")); }},
            {"SQL: a query run", true,
             [this](TABLEBROWSER &window) {
                 startQuery(window, QStringLiteral("SELECT * FROM orders"));
                 EXPECT_TRUE(waitFor(
                     [&] { return window.ControlAs<ResultListbox>(queryResultRows()).ListCount() == 2; }, 10000));
             }},
            {"Toolbar: autocommit off", false, pressing(&Toolbar1::AutoCommitButton)},
            {"Toolbar: BEGIN", true, pressing(&Toolbar1::BeginButton)},
            {"Toolbar: COMMIT", true, pressing(&Toolbar1::CommitButton)},
            {"Toolbar: BEGIN again", true, pressing(&Toolbar1::BeginButton)},
            {"Toolbar: ROLLBACK", true, pressing(&Toolbar1::RollBackButton)},
            // With none open, the index dialog opens the manual transaction first.
            {"Structure page shown again", false,
             [](TABLEBROWSER &window) { openPage(window, QStringLiteral("Structure")); }},
            {"Structure: an index made in manual-commit mode", true, indexing(QStringLiteral("qty"))},
            {"Toolbar: ROLLBACK of the index", true, pressing(&Toolbar1::RollBackButton)},
            {"Toolbar: autocommit on", false, pressing(&Toolbar1::AutoCommitButton)},
            {"Content page shown again", false,
             [](TABLEBROWSER &window) { openPage(window, QStringLiteral("Content")); }},
            {"Content: the table chosen for the exports", true, choosing(tableChooser(), orders)},
            {"File > Export > Content Record Set Result", false,
             exporting(QStringLiteral("Content Record Set Result"), false, QStringLiteral("grid.csv"))},
            {"File > Export > Custom Query Result", false,
             exporting(QStringLiteral("Custom Query Result"), false, QStringLiteral("query.csv"))},
            {"File > Export Real Studio \"Create db\" code", true,
             [this](TABLEBROWSER &window) {
                 answerNextDialog(QString(), QStringLiteral("OK"));
                 ui().saveFiles.push_back(path(QStringLiteral("code.txt")));
                 menu(window, {QStringLiteral("File"), QStringLiteral("Export Real Studio \"Create db\" code")});
             }},
            {"File > Close Window", false,
             [](TABLEBROWSER &window) {
                 menu(window, {QStringLiteral("File"), QStringLiteral("Close Window")});
             }},
        };
    }
};

} // namespace

// The guard: no step of the walk waits nested on the interface thread; the close's goodbye was
// the last that did.
TEST_F(ServerNestedWaitJourney, NoStepOfTheWalkWaitsNestedOnTheInterfaceThread)
{
    SqlFixture::run(salesPath, QStringLiteral("CREATE VIEW cheap AS SELECT item FROM orders;"
                                              "CREATE TRIGGER keep AFTER INSERT ON orders BEGIN SELECT 1; END;"));
    launch({local});
    Prefsmodule::loadrecsimmediately = true;
    platform::clearNestedWaits();
    QPointer<TABLEBROWSER> window = connectThroughMenu([this](platform::Window &form) { typeForm(form, QString()); });
    ASSERT_TRUE(window);
    letRun(*window);
    EXPECT_TRUE(platform::nestedWaits().isEmpty())
        << "the connect waited nested for " << platform::nestedWaits().join(QStringLiteral(" | ")).toStdString();
    for (const QString &wait : platform::nestedWaits())
        std::cout << "nested wait: connect | " << wait.toStdString() << '\n';
    for (const Step &step : walk()) {
        SCOPED_TRACE(step.door);
        ASSERT_TRUE(window) << "the window closed before this step";
        activate(*window);
        platform::clearNestedWaits();
        server.clearRequests();
        step.act(*window);
        if (window)
            letRun(*window);
        const QStringList waits = platform::nestedWaits();
        EXPECT_TRUE(waits.isEmpty()) << "waited nested on the interface thread for "
                                     << waits.join(QStringLiteral(" | ")).toStdString();
        for (const QString &wait : waits)
            std::cout << "nested wait: " << step.door << " | " << wait.toStdString() << '\n';
        if (step.asks) {
            EXPECT_FALSE(server.sqlTexts().isEmpty()) << "the step asked the server nothing";
        }
        // An answer meant for a window that never came must not answer the next step's.
        ui().dialogActions.clear();
    }
    EXPECT_FALSE(window) << "the window did not close";
}
