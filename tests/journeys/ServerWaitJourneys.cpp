// Waits for a server that does not answer, in several windows at once: every quit (the Quit
// shortcut in a wait window, File > Quit, the end of the session) gives every wait up and ends
// the program's event loop at once; the wait window is a child of the window that waits and
// stays reachable; a wait given up shows the window as not connected at once.
#include "journeys/FileCheck.h"
#include "journeys/SlowChoices.h"

#include "platform/ui/Quitting.h"
#include "platform/system/TerminationSignals.h"
#include "mainwindow/Toolbar1.h"
#include "contentrows/ContentColumns.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QMenuBar>

#include <csignal>
#include <functional>
#include <unistd.h>

namespace {

// How soon after a quit the event loop has ended: at once, with room for a machine busy with
// other work (the server never answers, so any wait for it would run to the 10 s cut-off).
constexpr qint64 kQuitEndsWithinMs = 3000;

class ServerWaitJourney : public SlowChoiceJourney {
protected:
    // A window connected to `database` whose SQL page runs `statement`, which the server takes
    // and never answers; the wait window it shows, or null.
    TABLEBROWSER *waitingFor(const QString &database, const QString &statement)
    {
        TABLEBROWSER *window =
            connectThroughMenu([this, database](platform::Window &form) { typeForm(form, database); });
        if (!window)
            return nullptr;
        activate(*window);
        server.silenceStatement(statement);
        startQuery(*window, statement);
        if (!waitFor([window] { return waitOf(*window) != nullptr; }, 3000))
            ADD_FAILURE() << "no wait window shows over " << window->windowTitle().toStdString();
        return window;
    }

    // The wait window shown for `window`'s work.
    static QWidget *waitOf(TABLEBROWSER &window)
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("WaitDialog") && widget->isVisible() &&
                widget->parentWidget() == &window)
                return widget;
        return nullptr;
    }

    // The local file's window and two server windows, each waiting for a statement.
    std::vector<TABLEBROWSER *> threeWindowsTwoWaiting()
    {
        launch({local});
        TABLEBROWSER *stock = waitingFor(QStringLiteral("my stock"), QStringLiteral("UPDATE items SET shelf = 5"));
        TABLEBROWSER *sales = waitingFor(QStringLiteral("sales"), QStringLiteral("UPDATE orders SET qty = 7"));
        EXPECT_EQ(mainWindows().size(), 3u);
        if (!stock || !sales)
            return {};
        return {stock, sales};
    }

    // The program's own event loop, as main() runs it, with `quit` done from it after 1.5 s of
    // waiting: how long the loop ran on after the quit (-1 when it ran 10 s and was ended).
    static qint64 loopAfter(const std::function<void()> &quit)
    {
        QElapsedTimer sinceQuit;
        QTimer::singleShot(1500, [&] {
            sinceQuit.start();
            quit();
        });
        // Ended after 10 s if it runs on; the timer goes with this call.
        QTimer runsOn;
        runsOn.setSingleShot(true);
        QObject::connect(&runsOn, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        runsOn.start(11500);
        const int rc = QApplication::exec();
        return rc == 0 ? sinceQuit.elapsed() : -1;
    }

    // A quit while two windows wait for their servers (and a third has nothing to wait for):
    // every wait is given up, every window closes and the event loop ends at once,
    // nothing asked or told on the way.
    void expectQuitEndsEverythingAtOnce(const std::function<void(TABLEBROWSER &waiting)> &quit)
    {
        // main() turns the end of the session into the quit.
        platform::TerminationSignals termination(
            [] { platform::Quitting::Request(platform::Quitting::Reason::SessionEnd); });
        const std::vector<TABLEBROWSER *> waiting = threeWindowsTwoWaiting();
        ASSERT_EQ(waiting.size(), 2u);
        ASSERT_TRUE(waitOf(*waiting[0]) && waitOf(*waiting[1]));
        const qint64 ms = loopAfter([&] { quit(*waiting[1]); });
        EXPECT_GE(ms, 0) << "the program runs on";
        EXPECT_LT(ms, kQuitEndsWithinMs);
        EXPECT_TRUE(mainWindows().empty()) << titles().join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dialogTexts.size(), 2) << "only the two connect forms were shown";
    }
};

TEST_F(ServerWaitJourney, TheEndOfTheSessionDuringWaitsEndsTheProgramAtOnce)
{
    expectQuitEndsEverythingAtOnce([](TABLEBROWSER &) { ::kill(::getpid(), SIGTERM); });
}

TEST_F(ServerWaitJourney, CtrlQInAWaitWindowEndsTheProgramAtOnce)
{
    expectQuitEndsEverythingAtOnce(
        [](TABLEBROWSER &waiting) { QTest::keyClick(waitOf(waiting), Qt::Key_Q, Qt::ControlModifier); });
}

TEST_F(ServerWaitJourney, FileQuitDuringWaitsEndsTheProgramAtOnce)
{
    expectQuitEndsEverythingAtOnce([](TABLEBROWSER &waiting) {
        menu(waiting, {QStringLiteral("File"), QStringLiteral("Quit")});
    });
}

// A statement on the SQL page that the server never answers: its wait window is a child of the
// window that waits, transient for it, and stays shown when the user clicks that window's menu
// bar; Escape in it gives the wait up. However the wait ends without a reply (given up, or the
// server gone), the window shows at once that it is not connected; the server gone is also said
// in one message, as every cut reply is (whether the statement was carried out is unknown).
TEST_F(ServerWaitJourney, TheWaitWindowStaysWithItsWindowAndAnEndedWaitShowsTheLoss)
{
    const struct {
        const char *name;
        std::function<void(CubeSQLTestServer &, QWidget *wait)> end;
        QString told; // the SQL page's error line
        bool boxed;   // also said in a message: a wait the user did not give up
    } cases[] = {
        {"Escape in the wait window", [](CubeSQLTestServer &, QWidget *wait) { QTest::keyClick(wait, Qt::Key_Escape); },
         QStringLiteral("Last Error Message: Command number 1 was cancelled: Waiting for the server was cancelled; "
                        "the connection was closed. Whether the statement was carried out on the server is unknown."),
         false},
        {"the server gone", [](CubeSQLTestServer &gone, QWidget *) { gone.stop(); },
         QStringLiteral(
             "Last Error Message: SQL Command number 1 got no whole reply: The server closed the connection. "
             "Whether the "
             "statement was carried out on the server is unknown: what the server holds shows once the "
             "window is connected again."),
         true},
    };
    launch({local});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TABLEBROWSER *window = waitingFor(QStringLiteral("my stock"), QStringLiteral("UPDATE items SET shelf = 5"));
        ASSERT_TRUE(window);
        ui().messages.clear();
        QWidget *wait = waitOf(*window);
        ASSERT_TRUE(wait);
        ASSERT_TRUE(wait->windowHandle());
        EXPECT_EQ(wait->windowHandle()->transientParent(), window->windowHandle());

        // A click on the window's menu bar, the menu closed again: the wait still shows.
        auto *bar = window->findChild<QMenuBar *>();
        ASSERT_TRUE(bar);
        click(bar, bar->actionGeometry(bar->actions().first()).center());
        settle(200);
        if (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        settle(100);
        EXPECT_EQ(waitOf(*window), wait) << "the wait window went from view";

        c.end(server, wait);
        EXPECT_TRUE(
            waitFor([window] { return window->windowTitle().endsWith(QStringLiteral(" (not connected)")); }, 3000));
        expectShownAsNotConnected(*window);
        EXPECT_FALSE(waitOf(*window));
        EXPECT_TRUE(
            waitFor([&] { return window->ControlAs<platform::Label>(queryErrorLine()).Text() == c.told; }, 3000))
            << window->ControlAs<platform::Label>(queryErrorLine()).Text().toStdString();
        const QString line = c.told.mid(QStringLiteral("Last Error Message: ").size());
        EXPECT_EQ(ui().messages, c.boxed ? QStringList{line} : QStringList());
    }
}

// A window waiting for its server (its table's columns never come) holds only itself: during the
// wait the local file's window edits a row, and Escape pressed there leaves the wait alone; only
// the wait window's Cancel gives it up, and the waiting window then shows the loss.
TEST_F(ServerWaitJourney, AWaitHoldsOnlyItsOwnWindow)
{
    launch({local});
    TABLEBROWSER *editing = &front();
    ASSERT_TRUE(chooseTable(*editing, QStringLiteral("notes")));
    TABLEBROWSER *waiting =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
    ASSERT_TRUE(waiting);
    activate(*waiting);
    menu(*waiting, {QStringLiteral("Tab"), QStringLiteral("Content")});
    // Every statement the page reads the columns with goes unanswered.
    ContentColumns::read(QStringLiteral("items"), [this](const QString &sql) {
        server.silenceStatement(sql);
        return platform::RecordSetRef();
    });
    QStringList written;
    bool waitedOnAfterEscape = false;
    bool cancelled = false;
    // The steps below are timed from this test's own scope: a step still due when it ends is dropped.
    QObject thisTest;
    // Once the wait shows (the choice below returns only when it ends), the user turns to the
    // other window. The wait's task runs on throughout, so nothing here waits for tasks to end.
    std::function<void()> duringTheWait = [&] {
        QWidget *wait = waitOf(*waiting);
        if (!wait) {
            QTimer::singleShot(50, &thisTest, duringTheWait);
            return;
        }
        activate(*editing);
        typeOverCell(editing->Contentlistbox(), 0, QStringLiteral("body"), QStringLiteral("edited"));
        key(Qt::Key_Return);
        waitFor(
            [&] {
                written = FileCheck::rows(local, QStringLiteral("SELECT id, body FROM notes"));
                return written == QStringList{"1|edited"};
            },
            3000);
        key(Qt::Key_Escape);
        // An Escape that reached the wait would close it: watched for, a while.
        waitedOnAfterEscape = !waitFor([&] { return waitOf(*waiting) != wait; }, 1000);
        if (waitOf(*waiting)) {
            click(waitOf(*waiting)->findChild<QPushButton *>());
            cancelled = true;
        }
    };
    QTimer::singleShot(0, &thisTest, duringTheWait);
    // A command for the popup's sake: the wait given up empties the table list.
    (void)choosePopupRow(waiting->ControlAs<platform::PopupMenu>(tableChooser()), QStringLiteral("items"), true);
    EXPECT_TRUE(waitFor([&] { return cancelled; }, 10000)) << "the wait never showed";
    EXPECT_EQ(written, QStringList{"1|edited"});
    EXPECT_TRUE(waitedOnAfterEscape) << "Escape in another window gave the wait up";
    EXPECT_TRUE(
        waitFor([waiting] { return waiting->windowTitle().endsWith(QStringLiteral(" (not connected)")); }, 3000));
    EXPECT_FALSE(editing->windowTitle().contains(QStringLiteral("not connected")));
    EXPECT_FILE_SOUND(local);
}

// Two windows each make a choice on a slow server, the second while the first waits for its
// reply: each window shows what it chose when its own reply is in (SlowChoices.h). Every command
// that waits for a server (a choice, a transaction's BEGIN, ROLLBACK or COMMIT, a reload that
// reads the columns again) is a row of the table.
TEST_F(ServerWaitJourney, EachWindowsChoiceIsShownWhenItsOwnReplyArrives)
{
    const auto [first, second] = twoServerWindows();
    expectEachShownWhenItsOwnReplyArrives(first, second, slowChoices());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Contentlistbox().listcount(), 2);
    EXPECT_EQ(second->Contentlistbox().listcount(), 1);
}

// Ten windows on one server, each waiting for a statement the server never answers, while the
// local file's window edits a row: the edit is written, each wait shows over its own window, a
// Cancel gives up that window's wait alone, and one quit ends all the others at once.
TEST_F(ServerWaitJourney, TenWindowsWaitAndCancelApartWhileAnotherEditsAndOneQuitEndsThemAll)
{
    launch({local});
    TABLEBROWSER *editing = &front();
    std::vector<TABLEBROWSER *> waiting;
    for (int i = 0; i < 10; ++i) {
        TABLEBROWSER *window =
            waitingFor(QStringLiteral("my stock"), QStringLiteral("UPDATE items SET shelf = %1").arg(10 + i));
        ASSERT_TRUE(window);
        waiting.push_back(window);
    }
    for (TABLEBROWSER *window : waiting)
        EXPECT_TRUE(waitOf(*window)) << "a wait went from view";

    // The local window edits a row meanwhile.
    activate(*editing);
    ASSERT_TRUE(chooseTable(*editing, QStringLiteral("notes")));
    typeOverCell(editing->Contentlistbox(), 0, QStringLiteral("body"), QStringLiteral("edited"));
    key(Qt::Key_Return);
    settle(300);
    EXPECT_EQ(FileCheck::rows(local, QStringLiteral("SELECT id, body FROM notes")), QStringList{"1|edited"});

    // One window's Cancel: that window alone loses its connection.
    TABLEBROWSER *cancelled = waiting[4];
    click(waitOf(*cancelled)->findChild<QPushButton *>());
    EXPECT_TRUE(waitFor([&] { return cancelled->windowTitle().endsWith(QStringLiteral(" (not connected)")); }, 3000));
    for (TABLEBROWSER *window : waiting)
        if (window != cancelled) {
            EXPECT_TRUE(waitOf(*window)) << "another window's wait ended with it";
            EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("not connected")));
        }

    const qint64 ms = loopAfter([&] { QTest::keyClick(waitOf(*waiting[9]), Qt::Key_Q, Qt::ControlModifier); });
    EXPECT_GE(ms, 0) << "the program runs on";
    EXPECT_LT(ms, kQuitEndsWithinMs);
    EXPECT_TRUE(mainWindows().empty()) << titles().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FILE_SOUND(local);
}

// A step that opens a server database in a window: File > Connect in a new window, or a
// database chosen in the toolbar of a window already connected to the server.
struct SlowOpening {
    const char *name;
    bool firstConnects;  // else the first window switches
    bool secondConnects; // else the second window switches
};

// Two windows each open a database on a slow server, the second while the first waits for its
// USE DATABASE, whose reply is far faster than the second's: each window shows its tables when
// its own replies are in. The server holds the second reply until the first window shows its
// tables, or kSecondHeldMs: waiting for the second reply would hold the first window until that
// bound, far beyond what a busy machine takes. Two connects cannot overlap:
// the form is one window, which the first connect holds until it ends.
TEST_F(ServerWaitJourney, EachWindowsConnectIsShownWhenItsOwnReplyArrives)
{
    constexpr int kFirstReplyMs = 2000;
    constexpr int kUserTurnsMs = 500;
    constexpr int kSecondHeldMs = 12000;
    SqlFixture::run(server.addDatabase(QStringLiteral("depot")),
                    QStringLiteral("CREATE TABLE bins(id INTEGER PRIMARY KEY, label TEXT);"
                                   "INSERT INTO bins VALUES (1, 'north');"));
    const SlowOpening openings[] = {
        {"a connect, then a database switch", true, false},
        {"a database switch, then a switch", false, false},
        {"a database switch, then a connect", false, true},
    };
    const struct {
        QString database;
        QString table; // shown once the database is open
        QString use;   // its USE DATABASE statement
    } first{QStringLiteral("depot"), QStringLiteral("bins"), QStringLiteral("USE DATABASE depot")},
        second{QStringLiteral("my stock"), QStringLiteral("items"), QStringLiteral("USE DATABASE 'my stock'")};
    launch({local});
    TABLEBROWSER *fileWindow = &front();
    for (const SlowOpening &opening : openings) {
        SCOPED_TRACE(opening.name);
        // Connected with no database named: the toolbar offers the server's databases.
        const auto onServer = [this] {
            return connectThroughMenu([this](platform::Window &form) { typeForm(form, QString()); });
        };
        QPointer<TABLEBROWSER> firstWindow = opening.firstConnects ? nullptr : onServer();
        QPointer<TABLEBROWSER> secondWindow = opening.secondConnects ? nullptr : onServer();
        ASSERT_TRUE(opening.firstConnects || firstWindow);
        ASSERT_TRUE(opening.secondConnects || secondWindow);
        const auto before = mainWindows();
        // The window a connect made, once it shows.
        const auto made = [&before](const TABLEBROWSER *other) -> TABLEBROWSER * {
            for (TABLEBROWSER *window : mainWindows())
                if (window != other && std::find(before.begin(), before.end(), window) == before.end())
                    return window;
            return nullptr;
        };
        // The step, started as the user starts it; it is not waited for here.
        const auto start = [this, fileWindow](bool connects, TABLEBROWSER *switching, const QString &database) {
            if (!connects) {
                activate(*switching);
                chooseDatabase(*switching, database, false);
                return;
            }
            ui().dialogActions.push_back(
                [this, database](QDialog *form) { typeForm(*dynamic_cast<platform::Window *>(form), database); });
            activate(*fileWindow);
            menu(*fileWindow, {QStringLiteral("File"), QStringLiteral("Connect to CUBE SQL Server...")});
        };
        server.delayStatement(first.use, kFirstReplyMs);
        server.holdStatement(second.use, kSecondHeldMs);
        ui().messages.clear();
        QObject thisOpening; // the steps below end with this opening's scope
        QElapsedTimer clock;
        qint64 firstShown = -1;
        qint64 secondShown = -1;
        bool secondTurnEnded = false;
        QTimer watch(&thisOpening);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (opening.firstConnects && !firstWindow)
                firstWindow = made(secondWindow);
            if (opening.secondConnects && !secondWindow && clock.isValid())
                secondWindow = made(firstWindow);
            // Once the first window's request is out, the user turns to the second window.
            if (!clock.isValid() && server.sqlTexts().contains(first.use)) {
                clock.start();
                QTimer::singleShot(kUserTurnsMs, &thisOpening, [&] {
                    start(opening.secondConnects, secondWindow, second.database);
                    secondTurnEnded = true;
                });
            }
            if (clock.isValid() && firstShown < 0 && firstWindow && tableList(*firstWindow).contains(first.table))
                firstShown = clock.elapsed();
            if (firstShown >= 0 && secondTurnEnded && server.sqlTexts().contains(second.use))
                server.releaseHeld();
            if (clock.isValid() && secondShown < 0 && secondWindow && tableList(*secondWindow).contains(second.table))
                secondShown = clock.elapsed();
        });
        watch.start(10);
        server.clearRequests();
        start(opening.firstConnects, firstWindow, first.database);
        ASSERT_TRUE(waitFor([&] { return firstShown >= 0 && secondShown >= 0; }, kSecondHeldMs + 20000))
            << "first shown at " << firstShown << " ms, second at " << secondShown << " ms; "
            << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_LT(firstShown, kSecondHeldMs) << "the first window waited for the second's reply";
        EXPECT_LT(firstShown, secondShown);
        // Each connect ends with its form closed; nothing was said on the way.
        EXPECT_TRUE(waitFor([] { return !modalDialog(); }, 5000));
        settle(300);
        EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
        for (TABLEBROWSER *window : {firstWindow.data(), secondWindow.data()}) {
            ASSERT_TRUE(window);
            EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("not connected")));
        }
        EXPECT_EQ(databaseChooser(*firstWindow)->currentText(), first.database);
        EXPECT_EQ(databaseChooser(*secondWindow)->currentText(), second.database);
    }
}

// A connect whose table list never comes (the server takes SHOW TABLES and never answers) ends
// as the user or the server ends its wait: after the wait window's Cancel, or with the server
// gone, the user is told what failed, the form closes and the window shows it is not connected;
// Ctrl+Q in the wait window ends the program at once, nothing asked or told.
TEST_F(ServerWaitJourney, AConnectWaitEndsAsTheUserOrTheServerEndsIt)
{
    const QString tableListFailed = QStringLiteral("Unable to get the table list from the server: ");
    const struct {
        const char *name;
        std::function<void(CubeSQLTestServer &, QWidget *wait)> end;
        QString told;
        bool stopsServer; // started again for the next case
    } cases[] = {
        {"Cancel in the wait window",
         [](CubeSQLTestServer &, QWidget *wait) { click(wait->findChild<QPushButton *>()); },
         tableListFailed + QStringLiteral("Waiting for the server was cancelled; the connection was closed."), false},
        {"the server gone", [](CubeSQLTestServer &gone, QWidget *) { gone.stop(); },
         tableListFailed + QStringLiteral("The server closed the connection."), true},
    };
    launch({local});
    TABLEBROWSER *fileWindow = &front();
    // File > Connect from the file's window, the form typed in; once the new window's wait
    // shows, `end` ends it. The form's own loop runs the connect, so the steps are timed.
    QPointer<TABLEBROWSER> connecting;
    bool ended = false;
    const auto connectThen = [&](QObject &scope, const std::function<void(QWidget * wait)> &end) {
        const auto before = mainWindows();
        connecting = nullptr;
        ended = false;
        server.silenceStatement(QStringLiteral("SHOW TABLES"));
        ui().dialogActions.push_back(
            [this](QDialog *form) { typeForm(*dynamic_cast<platform::Window *>(form), QStringLiteral("sales")); });
        auto *watch = new QTimer(&scope);
        QObject::connect(watch, &QTimer::timeout, [&, before, watch, end] {
            for (TABLEBROWSER *window : mainWindows())
                if (std::find(before.begin(), before.end(), window) == before.end())
                    connecting = window;
            if (!connecting || !waitOf(*connecting))
                return;
            watch->stop();
            ended = true;
            end(waitOf(*connecting));
        });
        watch->start(50);
        activate(*fileWindow);
        menu(*fileWindow, {QStringLiteral("File"), QStringLiteral("Connect to CUBE SQL Server...")});
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui().messages.clear();
        QObject thisCase;
        connectThen(thisCase, [&](QWidget *wait) { c.end(server, wait); });
        EXPECT_TRUE(waitFor([&] { return ended && ui().messages.size() == 1 && !modalDialog(); }, 15000))
            << ui().messages.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(connecting);
        EXPECT_EQ(ui().messages, QStringList{c.told});
        EXPECT_TRUE(
            waitFor([&] { return connecting->windowTitle().endsWith(QStringLiteral(" (not connected)")); }, 3000));
        expectShownAsNotConnected(*connecting);
        if (c.stopsServer)
            ASSERT_TRUE(server.start());
    }

    // The program's own event loop, as main() runs it, the quit pressed in the wait window.
    ui().messages.clear();
    QObject quitCase;
    QElapsedTimer sinceQuit;
    QTimer::singleShot(0, &quitCase, [&] {
        connectThen(quitCase, [&](QWidget *wait) {
            sinceQuit.start();
            QTest::keyClick(wait, Qt::Key_Q, Qt::ControlModifier);
        });
    });
    QTimer runsOn; // ends a loop that runs on
    runsOn.setSingleShot(true);
    QObject::connect(&runsOn, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    runsOn.start(20000);
    EXPECT_EQ(QApplication::exec(), 0) << "the program runs on";
    EXPECT_TRUE(ended) << "no wait window showed";
    EXPECT_LT(sinceQuit.elapsed(), kQuitEndsWithinMs);
    EXPECT_TRUE(mainWindows().empty()) << titles().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
}

} // namespace
