#pragma once
// Two windows on one slow server each make the same kind of choice, the second while the first
// waits for its reply, which is far faster than the second's: each window must show what it chose
// when its own reply is in. The server holds the second reply until the first window shows its
// own, or kSecondHeldMs: a wait nested on the interface thread holds the first window until that
// bound, far beyond what a busy machine takes, while an honest run goes on as soon as it can. Each command
// that waits for a server is a row (SlowChoice) of a table that expectEachShownWhenItsOwnReplyArrives
// walks; the helpers below are the steps the rows are made of.
#include "journeys/ServerJourney.h"

#include "platform/ui/Label.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/TextArea.h"
#include "prefs/Prefsmodule.h"
#include "structure/StructureText.h"
#include "contentrows/ContentColumns.h"

#include <QtCore/QElapsedTimer>

#include <functional>
#include <vector>

// The first statement a table choice reads `table`'s columns with.
inline QString firstColumnRead(const QString &table)
{
    QString first;
    ContentColumns::read(table, [&first](const QString &sql) {
        if (first.isEmpty())
            first = sql;
        return platform::RecordSetRef();
    });
    return first;
}

// A choice whose reply a window must wait for, made by `choose` on page `page`.
struct SlowChoice {
    const char *name;
    QStringList page; // the menu path that shows the page
    std::function<bool(TABLEBROWSER &, const QString &item)> choose;
    QString firstItem;                                                // chosen in the first window (on "sales")
    QString secondItem;                                               // chosen in the second (on "my stock")
    std::function<QString(const QString &item)> firstRead;            // the choice's first statement
    std::function<bool(TABLEBROWSER &, const QString &item)> shown;   // what the choice shows has come
    QString told;                                                     // what each window then says, if anything
    std::function<void(TABLEBROWSER &, const QString &item)> prepare; // done in each window beforehand
};

class SlowChoiceJourney : public ServerJourney {
protected:
    // The second reply comes well after the first even on a busy machine, and no later than
    // that: every choice of every table waits for it.
    static constexpr int kFirstReplyMs = 1200;
    static constexpr int kUserTurnsMs = 500;
    static constexpr int kSecondReplyMs = 3500;
    static constexpr int kSecondHeldMs = 12000;

    // The local file's window and two server windows: the first on "sales" (with its view
    // "cheap"), the second on "my stock" (with "shelves"); rows load as a table is chosen.
    std::pair<TABLEBROWSER *, TABLEBROWSER *> twoServerWindows()
    {
        SqlFixture::run(salesPath, QStringLiteral("CREATE VIEW cheap AS SELECT item FROM orders;"));
        SqlFixture::run(stockPath, QStringLiteral("CREATE VIEW shelves AS SELECT shelf FROM items;"));
        launch({local});
        TABLEBROWSER *first =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
        TABLEBROWSER *second =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
        // The user's setting: a chosen table's rows load at once.
        Prefsmodule::loadrecsimmediately = true;
        return {first, second};
    }

    // A window on "sales" on the Structure page, "orders" chosen; null when it did not connect.
    TABLEBROWSER *salesStructureOnOrders()
    {
        TABLEBROWSER *window =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
        if (!window)
            return nullptr;
        activate(*window);
        menu(*window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
        chooseStructureTable(*window, QStringLiteral("orders"));
        return window;
    }
    static platform::ProgressWheel &structureWheel(TABLEBROWSER &window)
    {
        return window.ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel2"));
    }
    // The three fields of "orders" shown, the Structure page's wheel stopped.
    static bool ordersFieldsShown(TABLEBROWSER &window)
    {
        return window.Listbox4().listcount() == 3 && !structureWheel(window).Visible();
    }

    // Each of `choices` made in both windows as the header says, the first window's shown first.
    void expectEachShownWhenItsOwnReplyArrives(TABLEBROWSER *firstWindow, TABLEBROWSER *secondWindow,
                                               const std::vector<SlowChoice> &choices)
    {
        ASSERT_TRUE(firstWindow && secondWindow);
        for (const SlowChoice &choice : choices) {
            SCOPED_TRACE(choice.name);
            for (TABLEBROWSER *window : {firstWindow, secondWindow}) {
                activate(*window);
                menu(*window, choice.page);
                if (choice.prepare)
                    choice.prepare(*window, window == firstWindow ? choice.firstItem : choice.secondItem);
            }
            const QString firstRead = choice.firstRead(choice.firstItem);
            server.delayStatement(firstRead, kFirstReplyMs);
            const QString secondRead = choice.firstRead(choice.secondItem);
            server.holdStatement(secondRead, kSecondHeldMs);
            ui().messages.clear();
            QObject thisChoice; // the steps below end with this choice's scope
            QElapsedTimer clock;
            qint64 firstShown = -1;
            qint64 secondShown = -1;
            bool secondChosen = false;
            bool secondTurnEnded = false;
            QTimer watch(&thisChoice);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                // Once the first window's request is out, the user turns to the second window (a
                // moment later, the first choice's clicks all done) and makes the choice there.
                if (!clock.isValid() && server.sqlTexts().contains(firstRead)) {
                    clock.start();
                    QTimer::singleShot(kUserTurnsMs, &thisChoice, [&] {
                        activate(*secondWindow);
                        secondChosen = choice.choose(*secondWindow, choice.secondItem);
                        secondTurnEnded = true;
                    });
                }
                if (clock.isValid() && firstShown < 0 && choice.shown(*firstWindow, choice.firstItem))
                    firstShown = clock.elapsed();
                // The second reply goes once the first window shows its own and the user's turn
                // in the second window is over, its request in (the nested wait under way).
                if (firstShown >= 0 && secondTurnEnded && server.sqlTexts().contains(secondRead))
                    server.releaseHeld();
                if (clock.isValid() && secondShown < 0 && choice.shown(*secondWindow, choice.secondItem))
                    secondShown = clock.elapsed();
            });
            watch.start(10);
            activate(*firstWindow);
            server.clearRequests();
            ASSERT_TRUE(choice.choose(*firstWindow, choice.firstItem));
            ASSERT_TRUE(waitFor([&] { return firstShown >= 0 && secondShown >= 0; }, kSecondHeldMs + 15000))
                << "first shown at " << firstShown << " ms, second at " << secondShown << " ms; "
                << ui().messages.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(secondChosen);
            EXPECT_LT(firstShown, kSecondHeldMs) << "the first window waited for the second's reply";
            EXPECT_LT(firstShown, secondShown);
            settle(300);
            EXPECT_EQ(ui().messages, choice.told.isEmpty() ? QStringList() : QStringList(2, choice.told));
        }
    }

    // The item `item` chosen in the popup `chooser`.
    static std::function<bool(TABLEBROWSER &, const QString &item)> inPopup(const QString &chooser)
    {
        return [chooser](TABLEBROWSER &window, const QString &item) {
            return choosePopupRow(window.ControlAs<platform::PopupMenu>(chooser), item, true);
        };
    }

    // A press of the toolbar's item `item`.
    static std::function<bool(TABLEBROWSER &, const QString &)> pressing(platform::ToolItem *Toolbar1::*item)
    {
        return [item](TABLEBROWSER &window, const QString &) {
            clickToolItem(window, window.Toolbar11().*item);
            return true;
        };
    }

    // The toolbar of `window` shows its item `item` enabled or not, as `enabled` says.
    static std::function<bool(TABLEBROWSER &, const QString &)> showing(platform::ToolItem *Toolbar1::*item,
                                                                        bool enabled)
    {
        return [item, enabled](TABLEBROWSER &window, const QString &) {
            return (window.Toolbar11().*item)->Enabled() == enabled;
        };
    }

    // The statement every item's choice sends first.
    static std::function<QString(const QString &)> sending(const QString &statement)
    {
        return [statement](const QString &) { return statement; };
    }

    // Manual-commit mode with no transaction open, as the toolbar shows it.
    static void manualCommit(TABLEBROWSER &window, const QString & = {})
    {
        Toolbar1 &bar = window.Toolbar11();
        if (bar.RollBackButton->Enabled()) {
            clickToolItem(window, bar.RollBackButton);
            EXPECT_TRUE(waitFor([&] { return !bar.RollBackButton->Enabled(); }, 5000));
        }
        if (!bar.BeginButton->Enabled())
            clickToolItem(window, bar.AutoCommitButton);
        EXPECT_TRUE(waitFor([&] { return bar.BeginButton->Enabled(); }, 5000));
    }

    // A manual transaction open, as the toolbar shows it.
    static void inTransaction(TABLEBROWSER &window, const QString & = {})
    {
        Toolbar1 &bar = window.Toolbar11();
        if (bar.RollBackButton->Enabled())
            return;
        manualCommit(window);
        clickToolItem(window, bar.BeginButton);
        EXPECT_TRUE(waitFor([&] { return bar.RollBackButton->Enabled(); }, 5000));
    }

    // The field each table's reorder below puts first: its last.
    static QString movedFirst(const QString &table)
    {
        return table == QLatin1String("orders") ? QStringLiteral("qty") : QStringLiteral("shelf");
    }

    // The field grid's last row dragged onto its first.
    static bool draggingLastFieldFirst(TABLEBROWSER &window, const QString &)
    {
        listboxcanvasClass &fields = window.Listbox4();
        const auto middleOf = [&](int64_t row) { return int(fields.rowtop(row) + fields.defaultrowheight / 2); };
        const int last = int(fields.listcount()) - 1;
        QTest::mousePress(&fields, Qt::LeftButton, {}, QPoint(20, middleOf(last)));
        for (int y = middleOf(last); y >= middleOf(0); y -= 3) {
            QTest::mouseMove(&fields, QPoint(20, y));
            settle(20);
        }
        QTest::mouseRelease(&fields, Qt::LeftButton, {}, QPoint(20, middleOf(0)));
        return last > 0;
    }

    // On the Structure page, the last field row of `table` dragged onto the first, the Content
    // page (still showing the table) turned to once the field grid shows the new order.
    static void lastFieldMovedFirst(TABLEBROWSER &window, const QString &table)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
        chooseStructureTable(window, table);
        listboxcanvasClass &fields = window.Listbox4();
        EXPECT_TRUE(waitFor([&] { return fields.listcount() > 1; }, 5000));
        draggingLastFieldFirst(window, table);
        EXPECT_TRUE(waitFor([&] { return fields.listcount() > 1 && fields.cell(0, 0) == movedFirst(table); }, 10000))
            << "the fields of " << table.toStdString() << " were not moved";
        settle(300);
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
        settle(200);
    }

    // The choices of the first table: a table, a view, the transaction commands, a reload.
    static std::vector<SlowChoice> slowChoices()
    {
        return {
            {"content table",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             inPopup(QStringLiteral("PopupMenu1")),
             QStringLiteral("orders"),
             QStringLiteral("items"),
             firstColumnRead,
             [](TABLEBROWSER &window, const QString &) { return window.Contentlistbox().listcount() > 0; },
             QString()},
            {"view",
             {QStringLiteral("Tab"), QStringLiteral("Views")},
             inPopup(QStringLiteral("PopupMenu6")),
             QStringLiteral("cheap"),
             QStringLiteral("shelves"),
             [](const QString &view) {
                 return QStringLiteral("select sql from sqlite_master where type = 'view' and name = '%1'").arg(view);
             },
             [](TABLEBROWSER &window, const QString &) { return !window.EditField5().Text().isEmpty(); },
             // A view runs on a server's window as on a file's, which this window has not.
             QStringLiteral("We are not connected to a database...")},
            {"structure table",
             {QStringLiteral("Tab"), QStringLiteral("Structure")},
             [](TABLEBROWSER &window, const QString &table) {
                 chooseStructureTable(window, table);
                 return true;
             },
             QStringLiteral("orders"),
             QStringLiteral("items"),
             StructureText::createStatementQuery,
             [](TABLEBROWSER &window, const QString &) { return window.Listbox4().listcount() > 0; },
             QString()},
            // The toolbar's and the Edit menu's transaction commands, each shown in the toolbar.
            {"BEGIN",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             pressing(&Toolbar1::BeginButton),
             QString(),
             QString(),
             sending(QStringLiteral("BEGIN TRANSACTION")),
             showing(&Toolbar1::RollBackButton, true),
             QString(),
             manualCommit},
            {"ROLLBACK",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             pressing(&Toolbar1::RollBackButton),
             QString(),
             QString(),
             sending(QStringLiteral("ROLLBACK")),
             showing(&Toolbar1::RollBackButton, false),
             QString(),
             inTransaction},
            {"Edit > Rollback Transaction",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             [](TABLEBROWSER &window, const QString &) {
                 return menu(window, {QStringLiteral("Edit"), QStringLiteral("Rollback Transaction")});
             },
             QString(),
             QString(),
             sending(QStringLiteral("ROLLBACK")),
             showing(&Toolbar1::RollBackButton, false),
             QString(),
             inTransaction},
            {"COMMIT",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             pressing(&Toolbar1::CommitButton),
             QString(),
             QString(),
             sending(QStringLiteral("COMMIT")),
             showing(&Toolbar1::CommitButton, false),
             QString(),
             inTransaction},
            // The Content page's reload after a field reorder on the Structure page reads the
            // table's columns again before its rows.
            {"Show All after a field reorder",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             [](TABLEBROWSER &window, const QString &) { return pressButton(&window, QStringLiteral("Show All")); },
             QStringLiteral("orders"),
             QStringLiteral("items"),
             firstColumnRead,
             [](TABLEBROWSER &window, const QString &table) {
                 const listboxcanvasClass &grid = window.Contentlistbox();
                 return grid.listcount() > 0 && grid.columncount > 0 && grid.heading[0] == movedFirst(table);
             },
             QString(),
             lastFieldMovedFirst},
        };
    }
};
