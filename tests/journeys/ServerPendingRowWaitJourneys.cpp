// The presses that write the Content page's edited row before they go on, on a slow server, in
// two windows at once (SlowChoices.h): a press on another row, below the rows, on a heading, a
// heading dragged onto another, Left, Right and F2 on the row chosen with Down, a press on the
// window beside the grid, on the search rows' controls, on Refresh Tables, on the table chooser
// and on Delete Selected Records; and the loads that empty the grid: Search (its button, or
// Return in a search value), Get with the row limit, Show All, Last XXX and Sort Records. Each
// window's press goes on when its own write's reply is in, not once the other window's has come;
// what each typed reaches its server once. A press given back after its write does what it does
// at once on a local file: keys typed meanwhile land where it took them, and a refused write is
// told as on a file, with nothing written twice.
#include "journeys/FileCheck.h"
#include "journeys/SlowChoices.h"

#include "grid/ColumnClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/NestedWaits.h"

#include <string>

namespace {

class ServerPendingRowWaitJourney : public SlowChoiceJourney {
protected:
    void SetUp() override
    {
        SlowChoiceJourney::SetUp();
        // A second row to press on, sorted before the first, and a second table to choose.
        SqlFixture::run(stockPath, QStringLiteral("INSERT INTO items VALUES ('0B', 6);"
                                                  "CREATE TABLE bins(bin TEXT);"));
        SqlFixture::run(salesPath, QStringLiteral("CREATE TABLE clients(name TEXT);"));
        // A table with a popup cell in each database.
        for (const auto &[file, table] : {std::pair{salesPath, "flags"}, std::pair{stockPath, "marks"}})
            SqlFixture::run(file,
                            QStringLiteral("CREATE TABLE %1(name TEXT, done BOOLEAN); INSERT INTO %1 VALUES ('a', 0);")
                                .arg(QLatin1String(table)));
    }

    static QString numberColumn(const QString &table)
    {
        return table == QLatin1String("orders") ? QStringLiteral("qty") : QStringLiteral("shelf");
    }

    static QString textColumn(const QString &table)
    {
        return table == QLatin1String("orders") ? QStringLiteral("item") : QStringLiteral("code");
    }

    // The statement that writes `typed` into the first row's number cell.
    static std::function<QString(const QString &)> writing(int typed)
    {
        return [typed](const QString &table) {
            return QStringLiteral("UPDATE %1 SET \"%2\" = %3 WHERE rowid = 1")
                .arg(table, numberColumn(table))
                .arg(typed);
        };
    }

    // The value lists left open by the row before are closed with Escape, the top one first.
    static void closeOpenLists()
    {
        for (int tries = 0; QApplication::activePopupWidget() && tries < 5; ++tries) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            settle(100);
        }
        // A list the other window's list took the screen from keeps the focus: Escape there too.
        if (auto *list = qobject_cast<QAbstractItemView *>(QApplication::focusWidget())) {
            QTest::keyClick(list, Qt::Key_Escape);
            settle(100);
        }
    }

    // The table shown, then `typed` typed over its first row's number cell, the edit left open.
    std::function<void(TABLEBROWSER &, const QString &)> edited(int typed)
    {
        return [this, typed](TABLEBROWSER &window, const QString &table) {
            closeOpenLists();
            EXPECT_TRUE(chooseTable(window, table));
            EXPECT_TRUE(waitFor([&] { return window.Contentlistbox().listcount() == 2; }, 5000));
            typeOverCell(window.Contentlistbox(), 0, numberColumn(table), QString::number(typed));
        };
    }

    // As edited, then the edit field closed by a press on the row's text cell and Down pressed:
    // the second row is current, the first still pending.
    std::function<void(TABLEBROWSER &, const QString &)> editedThenDown(int typed)
    {
        return [this, typed](TABLEBROWSER &window, const QString &table) {
            edited(typed)(window, table);
            listboxcanvasClass &grid = window.Contentlistbox();
            clickCell(grid, 0, gridColumn(grid, textColumn(table)));
            settle(100);
            QTest::keyClick(&grid, Qt::Key_Down);
            settle(100);
            EXPECT_TRUE(grid.recordwasedited && grid.editrow == 0 && grid.listindex() == 1);
        };
    }

    // The key `pressed` typed into the grid.
    static std::function<bool(TABLEBROWSER &, const QString &)> pressingKey(Qt::Key pressed)
    {
        return [pressed](TABLEBROWSER &window, const QString &) {
            QTest::keyClick(&window.Contentlistbox(), pressed);
            return true;
        };
    }

    // The first row shows `typed` as the server stored it, read back after the write.
    static bool showsWritten(TABLEBROWSER &window, const QString &table, int typed)
    {
        const listboxcanvasClass &grid = window.Contentlistbox();
        for (int64_t row = 0; row < grid.listcount(); ++row)
            if (grid.cell(row, gridColumn(grid, textColumn(table))) ==
                (table == QLatin1String("orders") ? QLatin1String("pen") : QLatin1String("A7")))
                return grid.cell(row, gridColumn(grid, numberColumn(table))) == QString::number(typed);
        return false;
    }

    // The edit is over: no row of the grid is pending.
    static bool nothingPending(TABLEBROWSER &window)
    {
        const listboxcanvasClass &grid = window.Contentlistbox();
        return !grid.recordwasedited && grid.editrow == -1;
    }

    // The value list of the popup `name` (of search row 0 when `index` is 0) shows.
    static bool listOpen(TABLEBROWSER &window, const QString &name, int index = -1)
    {
        auto *popup = dynamic_cast<platform::PopupMenu *>(window.FindControl(name, index));
        return popup && popup->comboBox()->view()->isVisible();
    }

    // A press on the popup `name`, its list left to open.
    static std::function<bool(TABLEBROWSER &, const QString &)> pressingPopup(const QString &name, int index = -1)
    {
        return [name, index](TABLEBROWSER &window, const QString &) {
            auto *popup = dynamic_cast<platform::PopupMenu *>(window.FindControl(name, index));
            if (!popup)
                return false;
            click(popup->comboBox());
            return true;
        };
    }

    // A point of the window's own surface beside the grid, where no control lies.
    static QPoint besideTheGrid(TABLEBROWSER &window)
    {
        QWidget *surface = window.contentArea();
        const listboxcanvasClass &grid = window.Contentlistbox();
        const QRect gridArea = grid.geometry();
        for (int y = gridArea.top(); y < surface->height(); y += 4)
            for (int x = 2; x < surface->width(); x += 4)
                if (surface->childAt(x, y) == nullptr && !gridArea.contains(x, y))
                    return {x, y};
        return {-1, -1};
    }

    std::vector<SlowChoice> doors()
    {
        const QStringList content{QStringLiteral("Tab"), QStringLiteral("Content")};
        const QString orders = QStringLiteral("orders");
        const QString items = QStringLiteral("items");
        return {
            {"press on another row", content,
             [](TABLEBROWSER &window, const QString &table) {
                 listboxcanvasClass &grid = window.Contentlistbox();
                 clickCell(grid, 1, gridColumn(grid, textColumn(table)));
                 return true;
             },
             orders, items, writing(11),
             [](TABLEBROWSER &window, const QString &table) {
                 return showsWritten(window, table, 11) && window.Contentlistbox().listindex() == 1 &&
                        window.Contentlistbox().editrow == 1;
             },
             QString(), edited(11)},
            // The keys that make the row chosen with Down current, the edited one left behind.
            {"Right on another row", content, pressingKey(Qt::Key_Right), orders, items, writing(25),
             [](TABLEBROWSER &window, const QString &table) {
                 const listboxcanvasClass &grid = window.Contentlistbox();
                 return showsWritten(window, table, 25) && grid.editrow == 1 &&
                        grid.editcolumn == gridColumn(grid, numberColumn(table));
             },
             QString(), editedThenDown(25)},
            {"Left on another row", content, pressingKey(Qt::Key_Left), orders, items, writing(26),
             [](TABLEBROWSER &window, const QString &table) {
                 return showsWritten(window, table, 26) && window.Contentlistbox().editrow == 1;
             },
             QString(), editedThenDown(26)},
            {"F2 on another row", content, pressingKey(Qt::Key_F2), orders, items, writing(27),
             [](TABLEBROWSER &window, const QString &table) {
                 const listboxcanvasClass &grid = window.Contentlistbox();
                 return showsWritten(window, table, 27) && grid.editrow == 1 && grid.activecell &&
                        grid.activecell->Visible();
             },
             QString(), editedThenDown(27)},
            {"press below the rows", content,
             [](TABLEBROWSER &window, const QString &) {
                 listboxcanvasClass &grid = window.Contentlistbox();
                 click(&grid, QPoint(40, int(grid.rowtop(grid.listcount()) + 3 * grid.defaultrowheight)));
                 return true;
             },
             orders, items, writing(12),
             [](TABLEBROWSER &window, const QString &table) {
                 return showsWritten(window, table, 12) && nothingPending(window);
             },
             QString(), edited(12)},
            {"press beside the grid", content,
             [](TABLEBROWSER &window, const QString &) {
                 const QPoint at = besideTheGrid(window);
                 if (at.x() < 0)
                     return false;
                 click(window.contentArea(), at);
                 return true;
             },
             orders, items, writing(13), [](TABLEBROWSER &window, const QString &) { return nothingPending(window); },
             QString(), edited(13)},
            {"add a search row", content,
             [](TABLEBROWSER &window, const QString &) {
                 clickControl(window, addSearchRowButton(), 0);
                 return true;
             },
             orders, items, writing(14),
             [](TABLEBROWSER &window, const QString &) {
                 return nothingPending(window) && window.FindControl(searchFieldPopup(), 1) != nullptr;
             },
             QString(), edited(14)},
            {"distinct value picker", content,
             [](TABLEBROWSER &window, const QString &) {
                 clickControl(window, searchValuePicker(), 0);
                 return true;
             },
             orders, items, writing(23), [](TABLEBROWSER &window, const QString &) { return nothingPending(window); },
             QString(), edited(23)},
            {"Refresh Tables", content,
             [](TABLEBROWSER &window, const QString &) {
                 clickControl(window, refreshTablesButton());
                 return true;
             },
             orders, items, writing(17),
             [](TABLEBROWSER &window, const QString &) {
                 return nothingPending(window) && window.Contentlistbox().listcount() == 0;
             },
             QString(), edited(17)},
            // Last: the rows stay in the order the sort gave them.
            {"heading sort", content,
             [](TABLEBROWSER &window, const QString &table) {
                 listboxcanvasClass &grid = window.Contentlistbox();
                 clickHeading(grid, gridColumn(grid, textColumn(table)));
                 return true;
             },
             orders, items, writing(19),
             [](TABLEBROWSER &window, const QString &table) {
                 const listboxcanvasClass &grid = window.Contentlistbox();
                 const QString first = table == QLatin1String("orders") ? QStringLiteral("ink") : QStringLiteral("0B");
                 return showsWritten(window, table, 19) && grid.listcount() == 2 &&
                        grid.cell(0, gridColumn(grid, textColumn(table))) == first;
             },
             QString(), edited(19)},
            // Last again: the text column dragged onto the number column, the last, stays there.
            {"column move", content,
             [](TABLEBROWSER &window, const QString &table) {
                 listboxcanvasClass &grid = window.Contentlistbox();
                 const auto centre = [&grid](int64_t c) {
                     const int64_t left = grid.xPosFromEditColumn(c);
                     const int64_t right = c + 1 < grid.columncount ? grid.xPosFromEditColumn(c + 1) : left + 20;
                     return int(left + std::max<int64_t>(3, (right - left) / 2));
                 };
                 const int from = centre(gridColumn(grid, textColumn(table)));
                 const int to = centre(gridColumn(grid, numberColumn(table)));
                 QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(from, 8));
                 // Held a moment before it moves, as a heading is dragged.
                 for (int step = 0; step <= 30; ++step) {
                     QTest::mouseMove(&grid, QPoint(from + (to - from) * step / 30, 8));
                     pause(20);
                 }
                 QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(to, 8));
                 return true;
             },
             orders, items, writing(24),
             [](TABLEBROWSER &window, const QString &table) {
                 const listboxcanvasClass &grid = window.Contentlistbox();
                 return showsWritten(window, table, 24) && grid.columncount > 1 &&
                        grid.heading[grid.columncount - 1] == textColumn(table);
             },
             QString(), edited(24)},
        };
    }

    // The doors that open a value list once the row is written, and the one that takes the rows
    // away: each in windows of its own, so that no list left open by another row takes the keys
    // its edit is typed with, and no row is missing for the rows after it.
    std::vector<SlowChoice> doorsOfTheirOwn()
    {
        const QStringList content{QStringLiteral("Tab"), QStringLiteral("Content")};
        const QString orders = QStringLiteral("orders");
        const QString items = QStringLiteral("items");
        return {
            {"search field popup", content, pressingPopup(searchFieldPopup(), 0), orders, items, writing(15),
             [](TABLEBROWSER &window, const QString &) {
                 return nothingPending(window) && listOpen(window, searchFieldPopup(), 0);
             },
             QString(), edited(15)},
            {"search operator popup", content, pressingPopup(searchOperatorPopup(), 0), orders, items, writing(16),
             [](TABLEBROWSER &window, const QString &) {
                 return nothingPending(window) && listOpen(window, searchOperatorPopup(), 0);
             },
             QString(), edited(16)},
            {"table chooser", content, pressingPopup(tableChooser()), orders, items, writing(18),
             [](TABLEBROWSER &window, const QString &) {
                 return nothingPending(window) && listOpen(window, tableChooser());
             },
             QString(), edited(18)},
            // A value chosen from a popup cell's list is written, then the rows are read again:
            // the choice comes from the list, not as input of the window.
            {"popup cell choice", content,
             [](TABLEBROWSER &window, const QString &) {
                 listboxcanvasClass &grid = window.Contentlistbox();
                 const int64_t done = gridColumn(grid, QStringLiteral("done"));
                 const int64_t right = grid.xPosFromEditColumn(done) + grid.column[done]->widthactual;
                 ScriptedUI::instance().popupChoices.push_back(QStringLiteral("TRUE"));
                 click(&grid, QPoint(int(right - 5), int(grid.rowtop(0) + grid.defaultrowheight / 2)));
                 return true;
             },
             QStringLiteral("flags"), QStringLiteral("marks"),
             [](const QString &table) {
                 return QStringLiteral("UPDATE %1 SET \"done\" = 1 WHERE rowid = 1").arg(table);
             },
             [this](TABLEBROWSER &window, const QString &table) {
                 const listboxcanvasClass &grid = window.Contentlistbox();
                 // The page has gone on to read the rows again, which it does once the write is in.
                 return grid.listcount() == 1 &&
                        server.sqlTexts().contains(QStringLiteral("Select rowid,* from ") + table);
             },
             QString(),
             [this](TABLEBROWSER &window, const QString &table) {
                 EXPECT_TRUE(chooseTable(window, table));
                 listboxcanvasClass &grid = window.Contentlistbox();
                 EXPECT_TRUE(waitFor([&] { return grid.listcount() == 1; }, 5000));
                 clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
                 settle(100);
             }},
            // Both rows selected, the edited one first, then deleted.
            {"delete selected rows", content,
             [](TABLEBROWSER &window, const QString &) {
                 clickControl(window, deleteSelectedButton());
                 return true;
             },
             orders, items, writing(20),
             [](TABLEBROWSER &window, const QString &) { return window.Contentlistbox().listcount() == 0; }, QString(),
             [this](TABLEBROWSER &window, const QString &table) {
                 edited(20)(window, table);
                 listboxcanvasClass &grid = window.Contentlistbox();
                 clickCell(grid, 1, gridColumn(grid, textColumn(table)), Qt::ShiftModifier);
                 settle(100);
             }},
            // The same with the Delete key on the grid: its question comes once the row is written.
            {"delete key", content,
             [this](TABLEBROWSER &window, const QString &) {
                 answerNextDialog(QString(), QStringLiteral("DELETE"));
                 window.Contentlistbox().setFocus();
                 key(Qt::Key_Delete);
                 return true;
             },
             orders, items, writing(22),
             [](TABLEBROWSER &window, const QString &) { return window.Contentlistbox().listcount() == 0; }, QString(),
             [this](TABLEBROWSER &window, const QString &table) {
                 edited(22)(window, table);
                 listboxcanvasClass &grid = window.Contentlistbox();
                 clickCell(grid, 1, gridColumn(grid, textColumn(table)), Qt::ShiftModifier);
                 settle(100);
             }},
        };
    }
    // The search value that finds the first row alone in the column the field popup names first.
    static QString firstRowOnly(const QString &table)
    {
        return table == QLatin1String("orders") ? QStringLiteral("1") : QStringLiteral("A7");
    }

    // The first search row's value field given `text` by the keyboard.
    static void typeSearchValue(TABLEBROWSER &window, const QString &text)
    {
        clickControl(window, searchValueField(), 0);
        settle(100);
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
        settle(100);
    }

    // As edited, then the value that finds the first row alone typed into the search row: the
    // edited row is still pending, the search not yet made.
    std::function<void(TABLEBROWSER &, const QString &)> editedThenSearchTyped(int typed)
    {
        return [this, typed](TABLEBROWSER &window, const QString &table) {
            edited(typed)(window, table);
            typeSearchValue(window, firstRowOnly(table));
            EXPECT_TRUE(window.Contentlistbox().recordwasedited);
        };
    }

    // The first row alone shown by a search, then typed over, the edit left open.
    std::function<void(TABLEBROWSER &, const QString &)> searchedThenEdited(int typed)
    {
        return [this, typed](TABLEBROWSER &window, const QString &table) {
            closeOpenLists();
            EXPECT_TRUE(chooseTable(window, table));
            listboxcanvasClass &grid = window.Contentlistbox();
            EXPECT_TRUE(waitFor([&] { return grid.listcount() == 2; }, 5000));
            typeSearchValue(window, firstRowOnly(table));
            clickControl(window, searchButton());
            EXPECT_TRUE(waitFor([&] { return grid.listcount() == 1; }, 5000));
            typeOverCell(grid, 0, numberColumn(table), QString::number(typed));
        };
    }

    // The grid shows `rows` rows read after the write of `typed`, nothing pending.
    static std::function<bool(TABLEBROWSER &, const QString &)> loadedWith(int64_t rows, int typed)
    {
        return [rows, typed](TABLEBROWSER &window, const QString &table) {
            return window.Contentlistbox().listcount() == rows && showsWritten(window, table, typed) &&
                   nothingPending(window);
        };
    }

    // A press on the control `name`.
    static std::function<bool(TABLEBROWSER &, const QString &)> clicking(const QString &name)
    {
        return [name](TABLEBROWSER &window, const QString &) {
            clickControl(window, name);
            return true;
        };
    }

    // The loads that empty the grid while its edited row is pending: the row is written first,
    // and the rows are read once that write is in.
    std::vector<SlowChoice> loadDoors()
    {
        const QStringList content{QStringLiteral("Tab"), QStringLiteral("Content")};
        const QString orders = QStringLiteral("orders");
        const QString items = QStringLiteral("items");
        return {
            {"Search button", content, clicking(searchButton()), orders, items, writing(31), loadedWith(1, 31),
             QString(), editedThenSearchTyped(31)},
            // The search button is the default: Return in the value field presses it.
            {"Return in the search value", content,
             [](TABLEBROWSER &window, const QString &) {
                 // The field keeps the focus its window last gave it.
                 QWidget *value = window.FindControl(searchValueField(), 0);
                 QWidget *focus = QApplication::focusWidget();
                 if (!value || !focus || (focus != value && !value->isAncestorOf(focus)))
                     return false;
                 key(Qt::Key_Return);
                 return true;
             },
             orders, items, writing(32), loadedWith(1, 32), QString(), editedThenSearchTyped(32)},
            {"Get with the row limit", content, clicking(limitedGetButton()), orders, items, writing(33),
             loadedWith(1, 33), QString(), editedThenSearchTyped(33)},
            {"Show All", content, clicking(showAllButton()), orders, items, writing(34), loadedWith(2, 34), QString(),
             searchedThenEdited(34)},
            {"Last XXX", content, clicking(lastRowsButton()), orders, items, writing(35), loadedWith(2, 35), QString(),
             searchedThenEdited(35)},
            // Sort Records, opened from the footer, sorts the rows by their text column and is
            // closed at once. Sort is pressed twice, as an impatient user may: the row is written
            // once, and the rows are read once it is in.
            {"Sort Records", content,
             [this](TABLEBROWSER &window, const QString &table) {
                 ui().dialogActions.push_back([table](QDialog *dialog) {
                     settle(100);
                     auto &fields = platform::deref(dynamic_cast<platform::Window *>(dialog))
                                        .ControlAs<platform::Listbox>(QStringLiteral("ListBox1"));
                     pressButton(dialog, QStringLiteral("Clear All"));
                     doubleClickListRow(fields, listRowWithText(fields, textColumn(table)));
                     settle(100);
                     pressButton(dialog, QStringLiteral("Sort"));
                     pressButton(dialog, QStringLiteral("Sort"));
                     dialog->reject();
                 });
                 clickControl(window, sortRecordsButton());
                 return true;
             },
             orders, items, writing(36),
             [](TABLEBROWSER &window, const QString &table) {
                 const listboxcanvasClass &grid = window.Contentlistbox();
                 const QString first = table == QLatin1String("orders") ? QStringLiteral("ink") : QStringLiteral("0B");
                 return loadedWith(2, 36)(window, table) && grid.cell(0, gridColumn(grid, textColumn(table))) == first;
             },
             QString(), edited(36)},
        };
    }

    // A table whose CHECK refuses a negative qty, in the local file and on the server; the first
    // of the two server windows, to write it in.
    TABLEBROWSER *stockRefusingNegativesInBoth()
    {
        const QString schema =
            QStringLiteral("CREATE TABLE stock(id INTEGER PRIMARY KEY, qty INTEGER CHECK (qty >= 0));"
                           "INSERT INTO stock VALUES (1, 3), (2, 4);");
        SqlFixture::run(local, schema);
        SqlFixture::run(salesPath, schema);
        return twoServerWindows().first;
    }
};

// Each window's press goes on when its own write is in; each server holds the last value typed.
TEST_F(ServerPendingRowWaitJourney, EachWindowsPressGoesOnWhenItsOwnWriteIsIn)
{
    const auto [first, second] = twoServerWindows();
    expectEachShownWhenItsOwnReplyArrives(first, second, doors());
    EXPECT_EQ(FileCheck::rows(salesPath, QStringLiteral("SELECT id, item, qty FROM orders")),
              (QStringList{"1|pen|24", "2|ink|<null>"}));
    EXPECT_EQ(FileCheck::rows(stockPath, QStringLiteral("SELECT code, shelf FROM items")),
              (QStringList{"A7|24", "0B|6"}));
}

// The loads a user starts with a pending edited row go on once their own row's write is in, and
// wait nested on the interface thread for nothing.
TEST_F(ServerPendingRowWaitJourney, EachWindowsLoadGoesOnWhenItsOwnWriteIsIn)
{
    const auto [first, second] = twoServerWindows();
    for (const SlowChoice &door : loadDoors()) {
        SCOPED_TRACE(door.name);
        platform::clearNestedWaits();
        expectEachShownWhenItsOwnReplyArrives(first, second, {door});
        EXPECT_TRUE(platform::nestedWaits().isEmpty())
            << "waited nested for " << platform::nestedWaits().join(QStringLiteral(" | ")).toStdString();
        // What was typed reached each server once.
        EXPECT_EQ(server.sqlTexts().count(door.firstRead(door.firstItem)), 1);
    }
}

// A write the server refuses, made by a load that waits for it, is told as the same load tells
// it on a local file, once; the load then shows what the table holds, as on the file, and the
// refused statement went out once.
TEST_F(ServerPendingRowWaitJourney, ALoadsRefusedWriteIsToldAsOnAFileAndNotMadeTwice)
{
    TABLEBROWSER *const serverWindow = stockRefusingNegativesInBoth();
    ASSERT_TRUE(serverWindow);
    TABLEBROWSER *file = mainWindows().front();
    ASSERT_NE(file, serverWindow);
    struct Load {
        const char *name;
        bool searched; // the value that finds the first row alone typed into the search row first
        std::function<void(TABLEBROWSER &)> press;
    };
    const auto clickingOn = [](const QString &name) {
        return [name](TABLEBROWSER &window) { clickControl(window, name); };
    };
    const std::vector<Load> loads{
        {"Search button", true, clickingOn(searchButton())},
        {"Return in the search value", true, [](TABLEBROWSER &) { key(Qt::Key_Return); }},
        {"Get with the row limit", true, clickingOn(limitedGetButton())},
        {"Show All", false, clickingOn(showAllButton())},
        {"Last XXX", false, clickingOn(lastRowsButton())},
    };
    // What the user is told, then the rows the load shows, id and qty.
    const auto refusedLoad = [this](TABLEBROWSER &window, const Load &load) {
        activate(window);
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
        EXPECT_TRUE(chooseTable(window, QStringLiteral("stock")));
        listboxcanvasClass &grid = window.Contentlistbox();
        EXPECT_TRUE(waitFor([&] { return grid.listcount() == 2; }, 5000));
        typeOverCell(grid, 0, QStringLiteral("qty"), QStringLiteral("-5"));
        if (load.searched)
            typeSearchValue(window, QStringLiteral("1"));
        ui().messages.clear();
        load.press(window);
        EXPECT_TRUE(waitFor(
            [&] {
                return !ui().messages.isEmpty() && nothingPending(window) && window.runningtasks.load() == 0 &&
                       grid.listcount() == (load.searched ? 1 : 2);
            },
            10000));
        settle(300);
        QStringList shown = ui().messages;
        for (int64_t row = 0; row < grid.listcount(); ++row)
            shown << grid.cell(row, gridColumn(grid, QStringLiteral("id"))) + u'|' +
                         grid.cell(row, gridColumn(grid, QStringLiteral("qty")));
        return shown;
    };
    const QString refused = QStringLiteral("UPDATE stock SET \"qty\" = (-5) WHERE rowid = 1");
    for (const Load &load : loads) {
        SCOPED_TRACE(load.name);
        const QStringList onFile = refusedLoad(*file, load);
        server.delayStatement(refused, kFirstReplyMs);
        server.clearRequests();
        const QStringList onServer = refusedLoad(*serverWindow, load);
        ASSERT_GT(onFile.size(), 1);
        EXPECT_TRUE(onServer.value(0).contains(QStringLiteral("CHECK constraint failed")))
            << onServer.join('|').toStdString();
        EXPECT_EQ(onServer.mid(1), onFile.mid(1));
        EXPECT_EQ(onFile.count(QStringLiteral("The changes to the edited row were not saved.")), 1)
            << onFile.join('|').toStdString();
        EXPECT_EQ(server.sqlTexts().count(refused), 1) << server.sqlTexts().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(FileCheck::rows(salesPath, QStringLiteral("SELECT id, qty FROM stock")), (QStringList{"1|3", "2|4"}));
}

class ServerPendingRowOwnWindowsJourney : public ServerPendingRowWaitJourney,
                                          public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ServerPendingRowOwnWindowsJourney, EachWindowsPressGoesOnWhenItsOwnWriteIsIn)
{
    const auto [first, second] = twoServerWindows();
    const std::vector<SlowChoice> all = doorsOfTheirOwn();
    ASSERT_LT(GetParam(), all.size());
    expectEachShownWhenItsOwnReplyArrives(first, second, {all[GetParam()]});
    closeOpenLists();
    // What was typed reached each server once, whatever the door did next.
    EXPECT_EQ(server.sqlTexts().count(all[GetParam()].firstRead(all[GetParam()].firstItem)), 1);
}

std::string listDoorName(const ::testing::TestParamInfo<std::size_t> &info)
{
    static const char *const names[] = {"searchField", "searchOperator", "tableChooser",
                                        "popupCell",   "deleteSelected", "deleteKey"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Doors, ServerPendingRowOwnWindowsJourney,
                         ::testing::Values(std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3},
                                           std::size_t{4}, std::size_t{5}),
                         listDoorName);

// Keys typed while the press on another row waits for its write land on that row once the press
// has gone on, in order: the second row's cell is opened, typed over and written after the first.
TEST_F(ServerPendingRowWaitJourney, KeysTypedMeanwhileLandOnTheRowPressed)
{
    const auto [window, unused] = twoServerWindows();
    ASSERT_TRUE(window);
    activate(*window);
    edited(21)(*window, QStringLiteral("orders"));
    server.delayStatement(writing(21)(QStringLiteral("orders")), kFirstReplyMs);
    listboxcanvasClass &grid = window->Contentlistbox();
    clickCell(grid, 1, gridColumn(grid, QStringLiteral("qty")));
    // Nothing has the focus while the write waits: the keys go to the window.
    key(Qt::Key_F2);
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("5"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(
        [&] {
            return FileCheck::rows(salesPath, QStringLiteral("SELECT id, qty FROM orders")) ==
                   QStringList{"1|21", "2|5"};
        },
        10000))
        << FileCheck::rows(salesPath, QStringLiteral("SELECT id, qty FROM orders")).join(' ').toStdString() << "; "
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    EXPECT_EQ(server.sqlTexts().count(writing(21)(QStringLiteral("orders"))), 1);
    EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("qty"))), QStringLiteral("21"));
    EXPECT_EQ(grid.cell(1, gridColumn(grid, QStringLiteral("qty"))), QStringLiteral("5"));
    EXPECT_EQ(ui().messages, QStringList());
}

// A write the server refuses, made by a press on another row that waits for it, is told as the
// same press tells it on a local file, once; what was typed stays in its row, the press has gone
// on, and the refused statement went out once.
TEST_F(ServerPendingRowWaitJourney, ARefusedWriteIsToldAsOnAFileAndNotMadeTwice)
{
    TABLEBROWSER *const serverWindow = stockRefusingNegativesInBoth();
    ASSERT_TRUE(serverWindow);
    const auto refusedPress = [this](TABLEBROWSER &window) {
        activate(window);
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
        EXPECT_TRUE(chooseTable(window, QStringLiteral("stock")));
        listboxcanvasClass &grid = window.Contentlistbox();
        typeOverCell(grid, 0, QStringLiteral("qty"), QStringLiteral("-5"));
        ui().messages.clear();
        clickCell(grid, 1, gridColumn(grid, QStringLiteral("id")));
        EXPECT_TRUE(waitFor([&] { return grid.listindex() == 1 && !ui().messages.isEmpty(); }, 10000));
        settle(300);
        EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("qty"))), QStringLiteral("-5"));
        EXPECT_TRUE(grid.recordwasedited);
        return ui().messages;
    };
    TABLEBROWSER *file = mainWindows().front();
    ASSERT_NE(file, serverWindow);
    const QStringList onFile = refusedPress(*file);
    const QString refused = QStringLiteral("UPDATE stock SET \"qty\" = (-5) WHERE rowid = 1");
    server.delayStatement(refused, kFirstReplyMs);
    server.clearRequests();
    const QStringList onServer = refusedPress(*serverWindow);
    ASSERT_FALSE(onFile.isEmpty());
    EXPECT_TRUE(onServer.value(0).contains(QStringLiteral("CHECK constraint failed")))
        << onServer.join('|').toStdString();
    EXPECT_EQ(onServer.mid(1), onFile.mid(1));
    EXPECT_EQ(server.sqlTexts().count(refused), 1) << server.sqlTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(FileCheck::rows(salesPath, QStringLiteral("SELECT id, qty FROM stock")), (QStringList{"1|3", "2|4"}));
}

} // namespace
