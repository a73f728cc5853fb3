// The single-record view on a slow server, in two windows at once (SlowChoices.h). Each window
// opens the form on its first row (one row of the table of choices), then types a number over a
// field and presses Update (another). The view is one window for the program, so the second
// window's form replaces the first's. Each window's form, and then the value its server stored,
// shows once its own reply is in, not once the other window's has come, and nothing is told but
// the outcome. An opening whose read fails or is cut is told once and leaves the window usable;
// one whose reply comes after the user has moved on to another form leaves that form.
#include "journeys/FileCheck.h"
#include "journeys/SlowChoices.h"

#include "editors/FormDataTextArea.h"
#include "editors/SINGLERECORDVIEW.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

namespace {

class ServerRecordViewWaitJourney : public SlowChoiceJourney {
protected:
    // The number column each window's table is edited in.
    static QString numberColumn(const QString &table)
    {
        return table == QLatin1String("orders") ? QStringLiteral("qty") : QStringLiteral("shelf");
    }

    // A form on show closed by its Close button.
    static void formClosed()
    {
        if (SINGLERECORDVIEW *form = shownWindow<SINGLERECORDVIEW>()) {
            click(form->PushButton1().button());
            EXPECT_TRUE(waitFor([] { return !shownWindow<SINGLERECORDVIEW>(); }, 5000));
        }
    }

    // The window's table chosen on the Content page, its rows loaded; a form an earlier row left
    // over the window is closed first by its Close button.
    std::function<void(TABLEBROWSER &, const QString &)> tableShown()
    {
        return [this](TABLEBROWSER &window, const QString &table) {
            formClosed();
            EXPECT_TRUE(chooseTable(window, table));
            EXPECT_TRUE(waitFor([&] { return window.Contentlistbox().listcount() > 0; }, 5000));
        };
    }

    // The editor of the form's field row named `name`.
    static FormDataTextArea *field(SINGLERECORDVIEW &form, const QString &name)
    {
        for (int k = 1; k <= form.fieldcount; ++k)
            if (form.Label1At(k) && form.Label1At(k)->Text() == name)
                return form.Editor(k);
        return nullptr;
    }

    // A click at the left end of the grid's first row, which opens the form on it.
    static bool firstRowClicked(TABLEBROWSER &window, const QString &)
    {
        listboxcanvasClass &grid = window.Contentlistbox();
        click(&grid, QPoint(4, int(grid.rowtop(0) + grid.defaultrowheight / 2)));
        return true;
    }

    // The form shows the window's first row: its number field holds what the grid's row does.
    static bool firstRowFormShown(TABLEBROWSER &window, const QString &table)
    {
        SINGLERECORDVIEW *form = shownWindow<SINGLERECORDVIEW>();
        if (!form || form->Parentwindow != &window || !form->recordloaded)
            return false;
        const FormDataTextArea *editor = field(*form, numberColumn(table));
        const listboxcanvasClass &grid = window.Contentlistbox();
        return editor && grid.listcount() > 0 &&
               editor->Text() == grid.cell(0, gridColumn(grid, numberColumn(table))) && !editor->Text().isEmpty();
    }

    // The statement the form reads its row with.
    static QString recordRead(const QString &table)
    {
        return QStringLiteral("SELECT * FROM \"%1\" WHERE rowid = 1").arg(table);
    }

    // The form opened by a click at the left end of the first row, "7" typed over the number
    // field, then Update pressed.
    static bool sevenUpdated(TABLEBROWSER &window, const QString &table)
    {
        listboxcanvasClass &grid = window.Contentlistbox();
        SINGLERECORDVIEW *shownBefore = shownWindow<SINGLERECORDVIEW>();
        click(&grid, QPoint(4, int(grid.rowtop(0) + grid.defaultrowheight / 2)));
        SINGLERECORDVIEW *form = nullptr;
        if (!waitFor(
                [&] {
                    form = shownWindow<SINGLERECORDVIEW>();
                    return form && form->Parentwindow == &window && (form != shownBefore || form->fieldcount > 0) &&
                           field(*form, numberColumn(table));
                },
                5000))
            return false;
        FormDataTextArea *editor = field(*form, numberColumn(table));
        click(editor->textEdit()->viewport());
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("7"));
        click(form->PushButton3().button());
        return true;
    }

    // The grid's first row shows the 7 the server stored.
    static bool sevenShown(TABLEBROWSER &window, const QString &table)
    {
        const listboxcanvasClass &grid = window.Contentlistbox();
        return grid.listcount() > 0 && grid.cell(0, gridColumn(grid, numberColumn(table))) == QLatin1String("7");
    }

    std::vector<SlowChoice> slowUpdates()
    {
        return {
            {"the form opened on a row",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             firstRowClicked,
             QStringLiteral("orders"),
             QStringLiteral("items"),
             recordRead,
             firstRowFormShown,
             QString(),
             tableShown()},
            {"Update of a changed field",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             sevenUpdated,
             QStringLiteral("orders"),
             QStringLiteral("items"),
             [](const QString &table) {
                 return QStringLiteral("UPDATE \"%1\" SET \"%2\" = '7' WHERE rowid = 1")
                     .arg(table, numberColumn(table));
             },
             sevenShown,
             QString(),
             tableShown()},
        };
    }
};

TEST_F(ServerRecordViewWaitJourney, EachWindowsFormAndUpdateAreShownWhenTheirOwnReplyArrives)
{
    const auto [first, second] = twoServerWindows();
    expectEachShownWhenItsOwnReplyArrives(first, second, slowUpdates());
    // Each server holds its one write.
    EXPECT_EQ(server.sqlTexts().filter(QStringLiteral("UPDATE")).size(), 2)
        << server.sqlTexts().join(u'|').toStdString();
}

// The form's opening read refused by the server, or its reply cut (the connection goes with it),
// whether the fields' read or the row's: the failure is told once, no form shows, the busy wheel
// is off and the window takes input again. A refused read leaves the window connected: a click
// on another row opens its form.
TEST_F(ServerRecordViewWaitJourney, AnOpeningWhoseReadFailsIsToldOnceAndShowsNoForm)
{
    const struct {
        const char *name;
        std::function<void(CubeSQLTestServer &)> fault;
        QString told;   // what the one message says besides that the record could not be read
        bool connected; // the window is still connected afterwards
    } cases[] = {
        {"the row's read cut",
         [](CubeSQLTestServer &s) {
             s.setFaultFor(recordRead(QStringLiteral("orders")), CubeSQLTestServer::Fault::CutReply);
         },
         QString(), false},
        {"the fields' read cut",
         [](CubeSQLTestServer &s) {
             s.setFaultFor(firstColumnRead(QStringLiteral("orders")), CubeSQLTestServer::Fault::CutReply);
         },
         QString(), false},
        {"the row's read refused",
         [](CubeSQLTestServer &s) {
             s.failStatement(recordRead(QStringLiteral("orders")), 1, QStringLiteral("no rows today"));
         },
         QStringLiteral("no rows today"), true},
    };
    launch({local});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TABLEBROWSER *window =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
        ASSERT_TRUE(window);
        activate(*window);
        menu(*window, {QStringLiteral("Tab"), QStringLiteral("Content")});
        tableShown()(*window, QStringLiteral("orders"));
        ui().messages.clear();
        c.fault(server);
        firstRowClicked(*window, {});
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000)) << "the failure was not told";
        settle(500);
        ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(u'|').toStdString();
        EXPECT_TRUE(ui().messages[0].startsWith(QStringLiteral("The record could not be read")))
            << ui().messages[0].toStdString();
        EXPECT_TRUE(ui().messages[0].contains(c.told)) << ui().messages[0].toStdString();
        SINGLERECORDVIEW *form = shownWindow<SINGLERECORDVIEW>();
        EXPECT_FALSE(form && form->Parentwindow == window) << "a form shows the unread row";
        EXPECT_FALSE(window->ControlAs<platform::Control>(QStringLiteral("ProgressWheel1")).Visible());
        // The window's input was given back: typing into a search field shows there.
        activate(*window);
        clickControl(*window, searchValueField(), 0);
        type(QStringLiteral("pen"));
        EXPECT_TRUE(waitFor(
            [&] {
                return window->ControlAs<platform::TextField>(searchValueField(), 0).Text() == QStringLiteral("pen");
            },
            3000))
            << "the window's input is still held";
        if (c.connected) {
            // The server goes on refusing that row's read; the second row's form opens.
            ui().messages.clear();
            listboxcanvasClass &grid = window->Contentlistbox();
            click(&grid, QPoint(4, int(grid.rowtop(1) + grid.defaultrowheight / 2)));
            EXPECT_TRUE(waitFor(
                [&] {
                    SINGLERECORDVIEW *shown = shownWindow<SINGLERECORDVIEW>();
                    return shown && shown->Parentwindow == window && shown->recordloaded &&
                           field(*shown, QStringLiteral("item")) &&
                           field(*shown, QStringLiteral("item"))->Text() == QStringLiteral("ink");
                },
                10000));
            EXPECT_EQ(ui().messages, QStringList());
            if (SINGLERECORDVIEW *shown = shownWindow<SINGLERECORDVIEW>())
                click(shown->PushButton1().button());
            EXPECT_TRUE(waitFor([] { return !shownWindow<SINGLERECORDVIEW>(); }, 5000));
        }
    }
}

// Another window's opening has its reply while the user has moved on: the form the user edited
// since the click, or one opened after it, stays (no edits are dropped unasked, the last request
// is what shows), and nothing is told.
TEST_F(ServerRecordViewWaitJourney, AnOpeningThatArrivesLateKeepsTheFormTheUserMovedOnTo)
{
    const auto [first, second] = twoServerWindows();
    ASSERT_TRUE(first && second);
    const QString orders = QStringLiteral("orders");
    const QString items = QStringLiteral("items");
    const struct {
        const char *name;
        TABLEBROWSER *waiting; // the window whose opening's reply is slow
        QString table;
        std::function<void()> before;    // done before the slow click
        std::function<void()> meanwhile; // done while its reply is awaited
        TABLEBROWSER *kept;              // the window whose form stays
        std::function<void(SINGLERECORDVIEW &)> check;
    } cases[] = {
        {"edits typed in the shown form", second, items,
         [&] {
             activate(*first);
             firstRowClicked(*first, orders);
             EXPECT_TRUE(waitFor([&] { return firstRowFormShown(*first, orders); }, 10000));
         },
         [] {
             SINGLERECORDVIEW *form = shownWindow<SINGLERECORDVIEW>();
             ASSERT_TRUE(form && field(*form, QStringLiteral("qty")));
             click(field(*form, QStringLiteral("qty"))->textEdit()->viewport());
             key(Qt::Key_A, Qt::ControlModifier);
             type(QStringLiteral("9"));
         },
         first,
         [&](SINGLERECORDVIEW &form) {
             EXPECT_EQ(field(form, QStringLiteral("qty"))->Text(), QStringLiteral("9"));
             // The edits are there to write.
             click(form.PushButton3().button());
             EXPECT_TRUE(waitFor(
                 [&] {
                     const listboxcanvasClass &grid = first->Contentlistbox();
                     return grid.cell(0, gridColumn(grid, QStringLiteral("qty"))) == QStringLiteral("9");
                 },
                 10000));
             EXPECT_EQ(FileCheck::rows(salesPath, QStringLiteral("SELECT qty FROM orders WHERE id = 1")),
                       QStringList({QStringLiteral("9")}));
         }},
        {"a form opened after the click", first, orders, [] {},
         [&] {
             activate(*second);
             firstRowClicked(*second, items);
             EXPECT_TRUE(waitFor([&] { return firstRowFormShown(*second, items); }, 10000));
         },
         second, [&](SINGLERECORDVIEW &) { EXPECT_TRUE(firstRowFormShown(*second, items)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        formClosed();
        for (const auto &[window, table] : {std::pair{first, orders}, {second, items}}) {
            activate(*window);
            menu(*window, {QStringLiteral("Tab"), QStringLiteral("Content")});
            tableShown()(*window, table);
        }
        c.before();
        ui().messages.clear();
        server.delayStatement(recordRead(c.table), kFirstReplyMs);
        server.clearRequests();
        activate(*c.waiting);
        firstRowClicked(*c.waiting, c.table);
        ASSERT_TRUE(waitFor([&] { return server.sqlTexts().contains(recordRead(c.table)); }, 5000));
        c.meanwhile();
        // The waiting window's reply is in once its busy wheel is off.
        ASSERT_TRUE(waitFor(
            [&] { return !c.waiting->ControlAs<platform::Control>(QStringLiteral("ProgressWheel1")).Visible(); },
            kFirstReplyMs + 20000));
        settle(300);
        SINGLERECORDVIEW *form = shownWindow<SINGLERECORDVIEW>();
        ASSERT_TRUE(form && form->Parentwindow == c.kept) << "the form was replaced by the late opening";
        EXPECT_EQ(ui().messages, QStringList());
        c.check(*form);
    }
}

} // namespace
