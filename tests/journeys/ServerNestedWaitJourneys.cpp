// A server window walked as a user walks it, each step's waits nested on the interface thread
// noted (platform::nestedWaits): such a wait holds every other window until its own reply is in.
// Every step must show none; one that does is printed, door and statement, so that the door that
// still waits so is named. Each step that asks the server something must have sent a statement,
// so that a step that silently did nothing cannot pass for one that waited well. The Content
// page's doors that write its edited row before they go on are walked each with a row pending,
// and so is the close: the row's write must reach the server once.
#include "journeys/FileCheck.h"
#include "journeys/ServerJourney.h"

#include "controls/ResultListbox.h"
#include "editors/tableviewereditor1.h"
#include "grid/ColumnClass.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/NestedWaits.h"
#include "platform/ui/OffUiThread.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Window.h"
#include "platform/ui/Listbox.h"
#include "structure/createindexmodal.h"
#include "prefs/Prefsmodule.h"

#include <QtCore/QPointer>

#include <algorithm>
#include <iostream>

namespace {

class ServerNestedWaitJourney : public ServerJourney {
protected:
    // One step of the walk: what the user does, and whether it asks the server something (the
    // Triggers page, the autocommit switch and the exports of shown rows do not on a server).
    // A door that writes the Content page's edited row first names the statement that writes it,
    // which must reach the server once, and leaves the row pending in `prepare`, before the step
    // is watched.
    struct Step {
        const char *door;
        bool asks;
        std::function<void(TABLEBROWSER &)> act;
        QString writes = {};
        std::function<void(TABLEBROWSER &)> prepare = {};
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

    // The statement that writes `typed` into the qty cell of "orders"' first row, "pen".
    static QString qtyWrite(int typed)
    {
        return QStringLiteral("UPDATE orders SET \"qty\" = %1 WHERE rowid = 1").arg(typed);
    }

    // The grid row showing "pen", wherever a sort has put it.
    static int64_t penRow(const listboxcanvasClass &grid)
    {
        for (int64_t row = 0; row < grid.listcount(); ++row)
            if (grid.cell(row, gridColumn(grid, QStringLiteral("item"))) == QLatin1String("pen"))
                return row;
        return -1;
    }

    // The value lists a door before left open are closed with Escape, the top one first.
    static void closeOpenLists()
    {
        for (int tries = 0; QApplication::activePopupWidget() && tries < 5; ++tries) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            settle(100);
        }
    }

    // The rows of "orders" as the walk began, shown, and `typed` typed over pen's qty, the edit
    // left open: the row is pending, nothing of it written.
    std::function<void(TABLEBROWSER &)> edited(int typed)
    {
        return [this, typed](TABLEBROWSER &window) {
            closeOpenLists();
            SqlFixture::run(salesPath, QStringLiteral("INSERT OR REPLACE INTO orders VALUES (1, 'pen', 3), "
                                                      "(2, 'ink', NULL);"));
            EXPECT_TRUE(chooseTable(window, QStringLiteral("orders")));
            listboxcanvasClass &grid = window.Contentlistbox();
            EXPECT_TRUE(waitFor([&] { return grid.listcount() == 2; }, 5000));
            typeOverCell(grid, penRow(grid), QStringLiteral("qty"), QString::number(typed));
        };
    }

    // As edited, then `more` done with the row still pending.
    std::function<void(TABLEBROWSER &)> edited(int typed, std::function<void(listboxcanvasClass &)> more)
    {
        return [edit = edited(typed), more](TABLEBROWSER &window) {
            edit(window);
            listboxcanvasClass &grid = window.Contentlistbox();
            more(grid);
            settle(100);
            EXPECT_TRUE(grid.recordwasedited && grid.editrow == penRow(grid));
        };
    }

    // A door that writes the edited row first, `typed` left pending in pen's qty beforehand.
    Step pendingDoor(const char *door, int typed, std::function<void(TABLEBROWSER &)> act)
    {
        return {door, true, std::move(act), qtyWrite(typed), edited(typed)};
    }

    static std::function<void(TABLEBROWSER &)> pressingKey(Qt::Key pressed)
    {
        return [pressed](TABLEBROWSER &window) { QTest::keyClick(&window.Contentlistbox(), pressed); };
    }

    // A press on the popup `name` (of search row `index`), its list left to open.
    static std::function<void(TABLEBROWSER &)> pressingPopup(const QString &name, int index = -1)
    {
        return [name, index](TABLEBROWSER &window) {
            auto *popup = dynamic_cast<platform::PopupMenu *>(window.FindControl(name, index));
            ASSERT_TRUE(popup) << name.toStdString();
            click(popup->comboBox());
        };
    }

    // A point of the window's own surface beside the grid, where no control lies.
    static QPoint besideTheGrid(TABLEBROWSER &window)
    {
        QWidget *surface = window.contentArea();
        const QRect gridArea = window.Contentlistbox().geometry();
        for (int y = gridArea.top(); y < surface->height(); y += 4)
            for (int x = 2; x < surface->width(); x += 4)
                if (surface->childAt(x, y) == nullptr && !gridArea.contains(x, y))
                    return {x, y};
        return {-1, -1};
    }

    // The heading of the item column dragged onto that of qty, the last, as a heading is dragged.
    static void itemColumnDraggedLast(TABLEBROWSER &window)
    {
        listboxcanvasClass &grid = window.Contentlistbox();
        const auto centre = [&grid](int64_t c) {
            const int64_t left = grid.xPosFromEditColumn(c);
            const int64_t right = c + 1 < grid.columncount ? grid.xPosFromEditColumn(c + 1) : left + 20;
            return int(left + std::max<int64_t>(3, (right - left) / 2));
        };
        const int from = centre(gridColumn(grid, QStringLiteral("item")));
        const int to = centre(gridColumn(grid, QStringLiteral("qty")));
        QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(from, 8));
        for (int step = 0; step <= 30; ++step) {
            QTest::mouseMove(&grid, QPoint(from + (to - from) * step / 30, 8));
            pause(20);
        }
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(to, 8));
    }

    // A value chosen from the popup cell of "flags"' first row: the choice edits the row and
    // writes it first.
    Step popupCellChoice()
    {
        return {"Content: a popup cell's value chosen", true,
                [](TABLEBROWSER &window) {
                    listboxcanvasClass &grid = window.Contentlistbox();
                    const int64_t done = gridColumn(grid, QStringLiteral("done"));
                    const int64_t right = grid.xPosFromEditColumn(done) + grid.column[done]->widthactual;
                    ScriptedUI::instance().popupChoices.push_back(QStringLiteral("TRUE"));
                    click(&grid, QPoint(int(right - 5), int(grid.rowtop(0) + grid.defaultrowheight / 2)));
                },
                QStringLiteral("UPDATE flags SET \"done\" = 1 WHERE rowid = 1"),
                [this](TABLEBROWSER &window) {
                    closeOpenLists();
                    EXPECT_TRUE(chooseTable(window, QStringLiteral("flags")));
                    listboxcanvasClass &grid = window.Contentlistbox();
                    EXPECT_TRUE(waitFor([&] { return grid.listcount() == 1; }, 5000));
                    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
                }};
    }

    // The Content page's doors that write its edited row before they go on, each used with a row
    // pending; Left, Right and F2 on the row chosen with Down come before the sort moves pen.
    // Each starts from the rows as the walk began; the close comes last.
    std::vector<Step> pendingRowDoors()
    {
        const auto thenDown = [](listboxcanvasClass &grid) {
            clickCell(grid, 0, gridColumn(grid, QStringLiteral("item")));
            settle(100);
            QTest::keyClick(&grid, Qt::Key_Down);
            settle(100);
            EXPECT_EQ(grid.listindex(), 1) << "Down did not choose the other row";
        };
        const auto bothSelected = [](listboxcanvasClass &grid) {
            clickCell(grid, 1, gridColumn(grid, QStringLiteral("item")), Qt::ShiftModifier);
        };
        return {
            pendingDoor("Content: a press on another row", 11,
                        [](TABLEBROWSER &window) {
                            listboxcanvasClass &grid = window.Contentlistbox();
                            clickCell(grid, 1 - penRow(grid), gridColumn(grid, QStringLiteral("item")));
                        }),
            {"Content: Right on another row", true, pressingKey(Qt::Key_Right), qtyWrite(12), edited(12, thenDown)},
            {"Content: Left on another row", true, pressingKey(Qt::Key_Left), qtyWrite(13), edited(13, thenDown)},
            {"Content: F2 on another row", true, pressingKey(Qt::Key_F2), qtyWrite(14), edited(14, thenDown)},
            pendingDoor("Content: a press below the rows", 15,
                        [](TABLEBROWSER &window) {
                            listboxcanvasClass &grid = window.Contentlistbox();
                            click(&grid, QPoint(40, int(grid.rowtop(grid.listcount()) + 3 * grid.defaultrowheight)));
                        }),
            pendingDoor("Content: a press beside the grid", 16,
                        [](TABLEBROWSER &window) {
                            const QPoint at = besideTheGrid(window);
                            ASSERT_GE(at.x(), 0) << "no free point beside the grid";
                            click(window.contentArea(), at);
                        }),
            pendingDoor("Content: a search row added", 17,
                        [](TABLEBROWSER &window) { clickControl(window, addSearchRowButton(), 0); }),
            pendingDoor("Content: the search field list", 18, pressingPopup(searchFieldPopup(), 0)),
            pendingDoor("Content: the search operator list", 19, pressingPopup(searchOperatorPopup(), 0)),
            pendingDoor("Content: the search value picker", 20,
                        [](TABLEBROWSER &window) { clickControl(window, searchValuePicker(), 0); }),
            pendingDoor("Content: the search button", 28, clicking(searchButton())),
            pendingDoor("Content: Show All", 29, clicking(showAllButton())),
            pendingDoor("Content: Last XXX", 30, clicking(lastRowsButton())),
            pendingDoor("Content: Refresh Tables", 21, clicking(refreshTablesButton())),
            pendingDoor("Content: the table chooser", 22, pressingPopup(tableChooser())),
            pendingDoor("Content: a heading clicked to sort", 23,
                        [](TABLEBROWSER &window) {
                            listboxcanvasClass &grid = window.Contentlistbox();
                            clickHeading(grid, gridColumn(grid, QStringLiteral("item")));
                        }),
            pendingDoor("Content: a column moved by its heading", 24, itemColumnDraggedLast),
            popupCellChoice(),
            {"Content: Delete Selected Records", true, clicking(deleteSelectedButton()), qtyWrite(25),
             edited(25, bothSelected)},
            {"Content: the Delete key", true,
             [this](TABLEBROWSER &window) {
                 answerNextDialog(QString(), QStringLiteral("DELETE"));
                 window.Contentlistbox().setFocus();
                 key(Qt::Key_Delete);
             },
             qtyWrite(26), edited(26, bothSelected)},
            pendingDoor("File > Close Window with an edited row", 27,
                        [](TABLEBROWSER &window) {
                            menu(window, {QStringLiteral("File"), QStringLiteral("Close Window")});
                        }),
        };
    }

    // Each of `steps` taken in `window` in turn: none may wait nested, one that asks the server
    // must have sent a statement, and one that writes the edited row must have written it once.
    void walkThrough(QPointer<TABLEBROWSER> &window, const std::vector<Step> &steps)
    {
        for (const Step &step : steps) {
            SCOPED_TRACE(step.door);
            ASSERT_TRUE(window) << "the window closed before this step";
            activate(*window);
            if (step.prepare) {
                step.prepare(*window);
                letRun(*window);
            }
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
            if (!step.writes.isEmpty()) {
                EXPECT_EQ(server.sqlTexts().count(step.writes), 1)
                    << server.sqlTexts().join(QLatin1Char('\n')).toStdString();
            }
            // An answer meant for a window that never came must not answer the next step's.
            ui().dialogActions.clear();
        }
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
    walkThrough(window, walk());
    EXPECT_FALSE(window) << "the window did not close";
}

// The Content page's doors that write its edited row first, each used with a row pending, and at
// last the window closed with one: none waits nested, and each row reaches the server once.
TEST_F(ServerNestedWaitJourney, NoDoorThatWritesTheEditedRowFirstWaitsNested)
{
    SqlFixture::run(salesPath,
                    QStringLiteral("CREATE TABLE flags(name TEXT, done BOOLEAN); INSERT INTO flags VALUES ('a', 0);"));
    launch({local});
    Prefsmodule::loadrecsimmediately = true;
    QPointer<TABLEBROWSER> window =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
    ASSERT_TRUE(window);
    letRun(*window);
    walkThrough(window, pendingRowDoors());
    EXPECT_FALSE(window) << "the window did not close";
    EXPECT_EQ(FileCheck::rows(salesPath, QStringLiteral("SELECT qty FROM orders WHERE id = 1")), QStringList{"27"});
}
