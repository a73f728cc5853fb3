// Server journeys: the program against the project's loopback cubeSQL server, driven as a user
// drives it: File > Connect to CUBE SQL Server..., the form typed in and its Connect pressed,
// the database chosen in the toolbar, a table browsed and edited. What the server stores is
// read from its database files through a second connection.
#include "journeys/FileCheck.h"
#include "journeys/ServerJourney.h"
#include "platform/cubesql/CubeSQLIdleWatch.h"

#include "controls/ResultListbox.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

// Every minute from `from` to `to`, as the program writes a time of day ("HH:mm").
QStringList minutesFrom(const QDateTime &from, const QDateTime &to)
{
    const auto minute = [](const QDateTime &at) { return at.toString(QStringLiteral("HH:mm")); };
    QStringList minutes;
    for (QDateTime at = from; at <= to; at = at.addSecs(60))
        minutes << minute(at);
    if (!minutes.contains(minute(to)))
        minutes << minute(to);
    return minutes;
}

// Connect with the form typed in and no database named (saved to the favourites on the way):
// the toolbar offers the server's databases; one chosen there is browsed and edited, then the
// other; a second window connects from the saved connection alone.
TEST_F(ServerJourney, ConnectChooseADatabaseBrowseEditSwitchAndReconnectFromTheSavedConnection)
{
    launch({local});
    TABLEBROWSER *window = connectThroughMenu([this](platform::Window &form) {
        auto &saved = form.ControlAs<platform::PopupMenu>(savedConnectionsPopup());
        retype(form, hostField(), QStringLiteral("127.0.0.1"));
        retype(form, userField(), kUser);
        retype(form, passwordField(), kPassword);
        retype(form, portField(), QString::number(server.port()));
        choosePopupRow(saved, QStringLiteral("Save to favorites"), true);
        pressButton(&form, QStringLiteral("Connect"));
    });
    ASSERT_TRUE(window);
    ASSERT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(dialogTexts.size(), 1);
    EXPECT_TRUE(dialogTexts[0].contains(QStringLiteral("Host:"))) << dialogTexts[0].toStdString();
    EXPECT_FALSE(dialogTexts[0].contains(kPassword)) << "the password was shown in clear";
    EXPECT_EQ(chooserRows(*window), (QStringList{"sales", "my stock"}));

    // A database chosen in the toolbar: its tables listed, a table's rows shown.
    activate(*window);
    chooseDatabase(*window, QStringLiteral("my stock"));
    EXPECT_EQ(tableList(*window).filter(QStringLiteral("items")).size(), 1)
        << tableList(*window).join('|').toStdString();
    ASSERT_TRUE(chooseTable(*window, QStringLiteral("items")));
    listboxcanvasClass &grid = window->Contentlistbox();
    EXPECT_EQ(gridRow(grid, 0), (QStringList{"A7", "4"}));

    // A cell typed over and committed with Enter reaches the server's file.
    doubleClickCell(grid, 0, gridColumn(grid, QStringLiteral("shelf")));
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("9"));
    key(Qt::Key_Return);
    settle(300);
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FileCheck::rows(stockPath, QStringLiteral("SELECT code, shelf, typeof(shelf) FROM items")),
              QStringList{"A7|9|integer"});
    EXPECT_FILE_SOUND(stockPath);

    // The other database.
    chooseDatabase(*window, QStringLiteral("sales"));
    EXPECT_EQ(databaseChooser(*window)->currentText(), QStringLiteral("sales"));
    EXPECT_FALSE(tableList(*window).contains(QStringLiteral("items"))) << tableList(*window).join('|').toStdString();
    ASSERT_TRUE(chooseTable(*window, QStringLiteral("orders")));
    EXPECT_EQ(gridRow(grid, 0), (QStringList{"1", "pen", "3"}));
    EXPECT_EQ(gridRow(grid, 1), (QStringList{"2", "ink", "nul"}));
    EXPECT_EQ(FileCheck::rows(salesPath, QStringLiteral("SELECT * FROM orders")),
              (QStringList{"1|pen|3", "2|ink|<null>"}));

    // The saved connection fills the whole form: choosing it and Connect is enough.
    TABLEBROWSER *second = connectThroughMenu([](platform::Window &form) {
        auto &saved = form.ControlAs<platform::PopupMenu>(savedConnectionsPopup());
        choosePopupRow(saved, QStringLiteral("127.0.0.1"));
        pressButton(&form, QStringLiteral("Connect"));
    });
    ASSERT_TRUE(second);
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(chooserRows(*second), (QStringList{"sales", "my stock"}));
}

TEST_F(ServerJourney, AWrongPasswordIsRefusedAndTheFormStaysForASecondTry)
{
    launch({local});
    TABLEBROWSER *window = connectThroughMenu([this](platform::Window &form) {
        typeForm(form, QStringLiteral("sales"), QStringLiteral("wrong"));
        // The refusal is told once the server has answered.
        EXPECT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000));
        EXPECT_TRUE(form.isVisible());
        retype(form, passwordField(), kPassword);
        pressButton(&form, QStringLiteral("Connect"));
    });
    ASSERT_TRUE(window);
    EXPECT_EQ(ui().messages, QStringList{"Wrong user name or password."});
    EXPECT_TRUE(tableList(*window).contains(QStringLiteral("orders")));
}

// A login the server never answers: its wait window stands over the Connections form the user
// pressed Connect in (not behind it), and its Cancel leaves the form for another try.
TEST_F(ServerJourney, ALoginWaitStandsOverTheConnectionsForm)
{
    launch({local});
    QWidget *waitParent = nullptr;
    QWidget *shownForm = nullptr;
    bool formShownAfter = false;
    // Once the wait shows, the user reads where it stands and gives it up.
    std::function<void()> duringTheWait = [&] {
        QWidget *wait = shownWait();
        if (!wait) {
            QTimer::singleShot(50, duringTheWait);
            return;
        }
        waitParent = wait->parentWidget();
        click(wait->findChild<QPushButton *>());
    };
    TABLEBROWSER *window = connectThroughMenu([&](platform::Window &form) {
        shownForm = &form;
        server.setFault(CubeSQLTestServer::Fault::NoReply);
        QTimer::singleShot(0, duringTheWait);
        typeForm(form, QStringLiteral("sales"));
        // The wait given up, the login's failure is told.
        EXPECT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000));
        formShownAfter = form.isVisible();
        pressButton(&form, QStringLiteral("Connect"));
    });
    ASSERT_TRUE(window);
    EXPECT_TRUE(waitParent && waitParent == shownForm) << "the wait stood over the main window, behind the form";
    EXPECT_TRUE(formShownAfter);
    EXPECT_TRUE(tableList(*window).contains(QStringLiteral("orders")));
}

// Ctrl+Q pressed in the Connections form ends the program, as it does anywhere else.
TEST_F(ServerJourney, CtrlQInTheConnectionsFormQuits)
{
    launch({local});
    // Typed into the form's field that has the focus.
    ui().dialogActions.push_back([](QDialog *form) {
        QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Q, Qt::ControlModifier);
    });
    QTimer::singleShot(0, [this] {
        menu(front(), {QStringLiteral("File"), QStringLiteral("Connect to CUBE SQL Server...")});
    });
    QTimer runsOn;
    runsOn.setSingleShot(true);
    QObject::connect(&runsOn, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    runsOn.start(10000);
    EXPECT_EQ(QApplication::exec(), 0) << "the program runs on";
    EXPECT_TRUE(mainWindows().empty()) << titles().join(QLatin1Char(',')).toStdString();
}

// A window connected to a server holds its connection: neither Open Recent nor a second start
// handing over a file opens a file into it; each file gets a window of its own.
TEST_F(ServerJourney, FilesOpenedBesideAServerWindowGetWindowsOfTheirOwn)
{
    launch({local});
    TABLEBROWSER *localWindow = &front();
    TABLEBROWSER *serverWindow =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
    ASSERT_TRUE(serverWindow);
    const QString serverTitle = serverWindow->windowTitle();
    // The local window closed: the server window is the only one left.
    activate(*localWindow);
    menu(*localWindow, {QStringLiteral("File"), QStringLiteral("Close Window")});
    settle();
    ASSERT_EQ(mainWindows(), std::vector<TABLEBROWSER *>{serverWindow});

    const auto serverWindowUnchanged = [&] {
        EXPECT_EQ(serverWindow->windowTitle(), serverTitle);
        EXPECT_EQ(databaseChooser(*serverWindow)->currentText(), QStringLiteral("sales"));
        EXPECT_TRUE(tableList(*serverWindow).contains(QStringLiteral("orders")))
            << tableList(*serverWindow).join('|').toStdString();
        EXPECT_FALSE(tableList(*serverWindow).contains(QStringLiteral("notes")));
    };

    activate(*serverWindow);
    menu(*serverWindow, {QStringLiteral("File"), QStringLiteral("Open Recent"), QStringLiteral("local.db")});
    settle(1300);
    ASSERT_EQ(mainWindows().size(), 2u) << titles().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(titles().contains(local)) << titles().join(QLatin1Char(',')).toStdString();
    serverWindowUnchanged();

    // That window closed again, a second start hands the file over.
    TABLEBROWSER *opened = mainWindows().back() == serverWindow ? mainWindows().front() : mainWindows().back();
    activate(*opened);
    menu(*opened, {QStringLiteral("File"), QStringLiteral("Close Window")});
    settle();
    ASSERT_EQ(mainWindows(), std::vector<TABLEBROWSER *>{serverWindow});
    secondStart({local});
    ASSERT_EQ(mainWindows().size(), 2u) << titles().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(titles().contains(local)) << titles().join(QLatin1Char(',')).toStdString();
    serverWindowUnchanged();
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
}

// The table list that never comes (the server takes SHOW TABLES and never answers): the wait
// goes on past the connection's timeout until the user cancels it; then the user is told what
// failed, the window shows it is no longer connected, and the next connection works.
TEST_F(ServerJourney, ATableListThatNeverComesIsToldAndTheWindowShowsTheLoss)
{
    setServerTimeout(1);
    server.silenceStatement(QStringLiteral("SHOW TABLES"));
    launch({local});
    QString waited;
    TABLEBROWSER *window = connectThroughMenu([this, &waited](platform::Window &form) {
        cancelWaitAfter(2800, &waited);
        typeForm(form, QStringLiteral("sales"));
    });
    ASSERT_TRUE(window);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Time waited: 0:0[1-3]$")).match(waited).hasMatch())
        << waited.toStdString();
    EXPECT_EQ(ui().messages, QStringList{"Unable to get the table list from the server: Waiting for the server was "
                                         "cancelled; the connection was closed."});
    expectShownAsNotConnected(*window);
    EXPECT_FALSE(menuEnabled(*window, {QStringLiteral("File"), QStringLiteral("Drop Database from Server")}));

    // Connect from the window that lost its server connects it again, in place.
    const size_t windows = mainWindows().size();
    TABLEBROWSER *next =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
    ASSERT_TRUE(next);
    EXPECT_EQ(next, window);
    EXPECT_EQ(mainWindows().size(), windows);
    EXPECT_TRUE(menuEnabled(*next, {QStringLiteral("File"), QStringLiteral("Drop Database from Server")}));
    EXPECT_EQ(ui().messages.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(tableList(*next).contains(QStringLiteral("orders"))) << tableList(*next).join('|').toStdString();
    EXPECT_FALSE(next->windowTitle().contains(QStringLiteral("not connected")));
}

// A server that trickles its reply (a large packet announced, then a byte now and then) is
// waited for past the connection's timeout, the wait showing the time waited, until the user
// gives it up with Cancel, Escape or Quit. Each time the window shows the lost connection, and
// a new one works.
TEST_F(ServerJourney, ATricklingServerIsWaitedForUntilTheUserGivesUp)
{
    const QByteArray trickled = CubeSQLTestServer::replyHeader(64u << 20, 0, 0, 0, 0, 0, 0) + QByteArray(2000, 'x');
    server.setTrickleInterval(50);
    launch({local});
    // No database named: the toolbar offers the server's databases to choose from.
    const auto connectToServer = [this] {
        return connectThroughMenu([this](platform::Window &form) { typeForm(form, QString()); });
    };

    // The wait goes on past the connection's timeout, counting the time waited, until Cancel.
    setServerTimeout(1);
    TABLEBROWSER *first = connectToServer();
    ASSERT_TRUE(first);
    activate(*first);
    server.setRawReply(trickled);
    QString waited;
    cancelWaitAfter(2500, &waited);
    QElapsedTimer timer;
    timer.start();
    chooseDatabase(*first, QStringLiteral("my stock"));
    EXPECT_GE(timer.elapsed(), 2400);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Time waited: 0:0[1-3]$")).match(waited).hasMatch())
        << waited.toStdString();
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0],
              QStringLiteral("Error while opening database: my stock Error: Waiting for the server was "
                             "cancelled; the connection was closed. Whether the statement was carried "
                             "out on the server is unknown."));
    expectShownAsNotConnected(*first);

    // The wait shows itself with a Cancel, and Escape ends it at once.
    TABLEBROWSER *second = connectToServer();
    ASSERT_TRUE(second);
    EXPECT_EQ(chooserRows(*second), (QStringList{"sales", "my stock"}));
    activate(*second);
    server.setRawReply(trickled);
    QStringList waitTexts;
    QTimer::singleShot(1500, [&] {
        QWidget *wait = shownWait();
        if (!wait)
            return;
        waitTexts = visibleTexts(wait);
        QTest::keyClick(wait, Qt::Key_Escape);
    });
    timer.restart();
    chooseDatabase(*second, QStringLiteral("my stock"));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(waitTexts.contains(QStringLiteral("Cancel"))) << waitTexts.join('|').toStdString();
    ASSERT_EQ(ui().messages.size(), 2);
    EXPECT_EQ(ui().messages[1],
              QStringLiteral("Error while opening database: my stock Error: Waiting for the server was "
                             "cancelled; the connection was closed. Whether the statement was carried "
                             "out on the server is unknown."));
    expectShownAsNotConnected(*second);

    TABLEBROWSER *third = connectToServer();
    ASSERT_TRUE(third);
    activate(*third);
    chooseDatabase(*third, QStringLiteral("sales"));
    EXPECT_TRUE(tableList(*third).contains(QStringLiteral("orders")));
    EXPECT_EQ(ui().messages.size(), 2);

    // Quit pressed while the program waits ends the wait, then quits.
    server.setRawReply(trickled);
    QTimer::singleShot(1500, [third] {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : third, Qt::Key_Q, Qt::ControlModifier);
    });
    timer.restart();
    chooseDatabase(*third, QStringLiteral("my stock"));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(waitFor([] { return mainWindows().empty(); }, 3000)) << titles().join(',').toStdString();
}

// COMMIT pressed after the server went away: one message, and the window no longer shows the
// edit the server lost (nor offers COMMIT or ROLLBACK); the server, back again, has the row
// as it was, and a new connection shows it so.
TEST_F(ServerJourney, ACommitToAServerThatWentAwayIsToldOnceAndTheEditIsNotShownAsKept)
{
    launch({local});
    TABLEBROWSER *window =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
    ASSERT_TRUE(window);
    activate(*window);
    ASSERT_TRUE(chooseTable(*window, QStringLiteral("items")));
    Toolbar1 &bar = window->Toolbar11();
    clickToolItem(*window, bar.AutoCommitButton);
    settle(200);
    // The program notes the time as it sends BEGIN, somewhere between the click and the button
    // it enables: on a busy machine a minute can turn between the two.
    const QDateTime beforeBegin = QDateTime::currentDateTime();
    clickToolItem(*window, bar.BeginButton);
    ASSERT_TRUE(waitFor([&bar] { return bar.CommitButton->Enabled(); }, 10000)) << "BEGIN was not shown";
    const QStringList begunAt = minutesFrom(beforeBegin, QDateTime::currentDateTime());

    listboxcanvasClass &grid = window->Contentlistbox();
    doubleClickCell(grid, 0, gridColumn(grid, QStringLiteral("shelf")));
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("9"));
    key(Qt::Key_Return);
    settle(300);
    ASSERT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gridRow(grid, 0), (QStringList{"A7", "9"}));

    // The window, idle, shows the loss at once, and what went with it: nothing is left to
    // commit there.
    server.stop();
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 5000));
    settle(300);
    ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
    const QString told = ui().messages.front();
    EXPECT_TRUE(told.startsWith(platform::cubesql::idleConnectionLost())) << told.toStdString();
    EXPECT_TRUE(std::any_of(begunAt.begin(), begunAt.end(),
                            [&told](const QString &minute) {
                                return told.contains(
                                    QStringLiteral("The transaction begun at %1 was not committed").arg(minute));
                            }))
        << told.toStdString() << " (BEGIN sent within " << begunAt.join(QLatin1Char(',')).toStdString() << ")";
    EXPECT_TRUE(told.contains(QStringLiteral("UPDATE items SET \"shelf\" = 9"))) << told.toStdString();
    EXPECT_FALSE(bar.CommitButton->Enabled());
    expectShownAsNotConnected(*window);
    EXPECT_EQ(FileCheck::rows(stockPath, QStringLiteral("SELECT code, shelf FROM items")), QStringList{"A7|4"});
    EXPECT_FILE_SOUND(stockPath);

    ASSERT_TRUE(server.start());
    TABLEBROWSER *next =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
    ASSERT_TRUE(next);
    activate(*next);
    ASSERT_TRUE(chooseTable(*next, QStringLiteral("items")));
    EXPECT_EQ(gridRow(next->Contentlistbox(), 0), (QStringList{"A7", "4"}));
    EXPECT_EQ(ui().messages.size(), 1);
}

// In manual-commit mode on a server, ROLLBACK takes the edit back on the server and the grid
// is read again from it, as on a local file: it shows the value as it was.
TEST_F(ServerJourney, ARollbackOnAServerReadsTheGridAgain)
{
    TABLEBROWSER *window = typingShelfInATransaction();
    ASSERT_TRUE(window);
    Toolbar1 &bar = window->Toolbar11();
    listboxcanvasClass &grid = window->Contentlistbox();
    key(Qt::Key_Return);
    settle(300);
    ASSERT_EQ(gridRow(grid, 0), (QStringList{"A7", "9"}));

    clickToolItem(*window, bar.RollBackButton);
    EXPECT_TRUE(waitFor(
        [&] {
            return grid.listcount() == 1 && gridRow(grid, 0) == QStringList{"A7", "4"};
        },
        3000))
        << gridRow(grid, 0).join('|').toStdString();
    EXPECT_TRUE(ui().messages.isEmpty()) << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FileCheck::rows(stockPath, QStringLiteral("SELECT code, shelf FROM items")), QStringList{"A7|4"});
}

// A statement the server carried out whose reply was cut half-way: an edit in autocommit mode,
// and a COMMIT or ROLLBACK of an edit in manual-commit mode. The user reads once that whether it
// was carried out is unknown (never that it failed), the window shows the lost connection, the
// server holds what the statement made of the edit, and the next read after connecting again
// shows it.
TEST_F(ServerJourney, AWriteWhoseReplyWasCutIsToldAsOfUnknownOutcome)
{
    const QString unknown = QStringLiteral("Whether the statement was carried out on the server is unknown");
    const struct {
        const char *name;
        platform::ToolItem *Toolbar1::*press; // the toolbar item that ends the transaction; none: autocommit
        QString cut;                          // the statement whose reply is cut
        QString holds;                        // the server's row afterwards
    } cases[] = {
        {"a COMMIT", &Toolbar1::CommitButton, QStringLiteral("COMMIT"), QStringLiteral("A7|9")},
        {"a ROLLBACK", &Toolbar1::RollBackButton, QStringLiteral("ROLLBACK"), QStringLiteral("A7|4")},
        {"an edit", nullptr, QStringLiteral("UPDATE"), QStringLiteral("A7|9")},
    };
    launch({local});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TABLEBROWSER *window =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
        ASSERT_TRUE(window);
        activate(*window);
        ASSERT_TRUE(chooseTable(*window, QStringLiteral("items")));
        Toolbar1 &bar = window->Toolbar11();
        if (c.press) {
            clickToolItem(*window, bar.AutoCommitButton);
            ASSERT_TRUE(waitFor([&] { return bar.BeginButton->Enabled(); }, 3000));
        }
        typeOverCell(window->Contentlistbox(), 0, QStringLiteral("shelf"), QStringLiteral("9"));
        if (c.press) {
            key(Qt::Key_Return); // written inside the transaction, which the press ends
            ASSERT_TRUE(waitFor([&] { return (bar.*c.press)->Enabled(); }, 3000));
            settle(300);
        }
        server.setFaultFor(c.cut, CubeSQLTestServer::Fault::CutReply);
        if (c.press)
            clickToolItem(*window, bar.*c.press);
        else
            key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 5000));
        settle(300);
        ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ui().messages[0].contains(unknown)) << ui().messages[0].toStdString();
        expectShownAsNotConnected(*window);
        EXPECT_EQ(FileCheck::rows(stockPath, QStringLiteral("SELECT code, shelf FROM items")), QStringList{c.holds});

        TABLEBROWSER *next =
            connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
        ASSERT_TRUE(next);
        activate(*next);
        ASSERT_TRUE(chooseTable(*next, QStringLiteral("items")));
        EXPECT_EQ(gridRow(next->Contentlistbox(), 0).join(QLatin1Char('|')), c.holds);
        SqlFixture::run(stockPath, QStringLiteral("UPDATE items SET shelf = 4"));
        for (TABLEBROWSER *open : mainWindows())
            if (open->AMConnectedtoServer)
                open->Close();
        settle(200);
        ui().messages.clear();
    }
}

// The connection lost and the server back: the connect form comes back with the values last
// used (the database as last switched to); the password only from a saved connection of the
// same server and user, so without one the user types it again.
TEST_F(ServerJourney, AfterALostConnectionTheFormComesBackWithTheLastValues)
{
    launch({local});
    TABLEBROWSER *window = connectThroughMenu([this](platform::Window &form) { typeForm(form, QString()); });
    ASSERT_TRUE(window);
    activate(*window);
    chooseDatabase(*window, QStringLiteral("my stock"));
    ASSERT_TRUE(chooseTable(*window, QStringLiteral("items")));
    const int port = server.port();

    // The server goes; the idle window shows the loss at once.
    server.stop();
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 5000));
    settle(300);
    expectShownAsNotConnected(*window);
    ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(server.start(port));

    const auto formValues = [](platform::Window &form) {
        QStringList values;
        for (const QString &field : {hostField(), userField(), passwordField(), portField(), databaseField()})
            values << form.ControlAs<platform::TextField>(field).Text();
        return values;
    };
    QStringList shown;
    TABLEBROWSER *next = connectThroughMenu([&](platform::Window &form) {
        shown = formValues(form);
        retype(form, passwordField(), kPassword);
        choosePopupRow(form.ControlAs<platform::PopupMenu>(savedConnectionsPopup()),
                       QStringLiteral("Save to favorites"), true);
        pressButton(&form, QStringLiteral("Connect"));
        if (form.isVisible()) // not connected: the form is left as the user would leave it
            pressButton(&form, QStringLiteral("Cancel"));
    });
    EXPECT_EQ(shown, (QStringList{"127.0.0.1", kUser, "", QString::number(port), "my stock"}));
    ASSERT_TRUE(next);
    EXPECT_TRUE(tableList(*next).contains(QStringLiteral("items"))) << tableList(*next).join('|').toStdString();

    // Lost again: with the connection saved now, its password (from the keychain) comes back too.
    server.stop();
    activate(*next);
    ASSERT_TRUE(waitFor([&] { return ui().messages.size() == 2; }, 5000));
    settle(300);
    expectShownAsNotConnected(*next);
    ASSERT_TRUE(server.start(port));
    TABLEBROWSER *third = connectThroughMenu([&](platform::Window &form) {
        shown = formValues(form);
        pressButton(&form, QStringLiteral("Connect"));
        if (form.isVisible())
            pressButton(&form, QStringLiteral("Cancel"));
    });
    EXPECT_EQ(shown, (QStringList{"127.0.0.1", kUser, kPassword, QString::number(port), "my stock"}));
    ASSERT_TRUE(third);
    EXPECT_TRUE(tableList(*third).contains(QStringLiteral("items"))) << tableList(*third).join('|').toStdString();
    ASSERT_EQ(ui().messages.size(), 2) << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui().messages[1], platform::cubesql::idleConnectionLost());
}

// A table whose rows never come (the server takes the query and never answers): the window
// closed meanwhile gives the wait up and closes, instead of waiting for the server for ever.
TEST_F(ServerJourney, AWindowClosedWhileItsRowsNeverComeGivesTheWaitUp)
{
    launch({local});
    TABLEBROWSER *window =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
    ASSERT_TRUE(window);
    activate(*window);
    server.silenceStatement(QStringLiteral("Select rowid,* from items"));
    menu(*window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    ASSERT_TRUE(choosePopupRow(window->ControlAs<platform::PopupMenu>(tableChooser()), QStringLiteral("items")));
    settle(100);
    ASSERT_TRUE(pressButton(window, QStringLiteral("Show All")));
    settle(500);
    ASSERT_TRUE(server.sqlTexts().contains(QStringLiteral("Select rowid,* from items")));
    const QPointer<TABLEBROWSER> closing = window;
    menu(*window, {QStringLiteral("File"), QStringLiteral("Close Window")});
    const auto closed = [&] {
        const std::vector<TABLEBROWSER *> open = mainWindows();
        return !closing || std::find(open.begin(), open.end(), closing.data()) == open.end();
    };
    EXPECT_TRUE(waitFor(closed, 5000)) << "the window waits for the server";
}

// A table whose rows never come, loaded in the background: the wait window shows the time
// waited and a Cancel, and Cancel ends the load with a message; the window then shows the
// closed connection and closes at once, and a new connection loads the rows.
TEST_F(ServerJourney, ARowLoadThatNeverEndsIsEndedByCancelInTheWaitWindow)
{
    launch({local});
    TABLEBROWSER *window =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
    ASSERT_TRUE(window);
    activate(*window);
    server.silenceStatement(QStringLiteral("Select rowid,* from items"));
    menu(*window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    ASSERT_TRUE(choosePopupRow(window->ControlAs<platform::PopupMenu>(tableChooser()), QStringLiteral("items")));
    settle(100);
    ASSERT_TRUE(pressButton(window, QStringLiteral("Show All")));
    ASSERT_TRUE(waitFor([] { return shownWait() != nullptr; }, 3000)) << "no wait window shows";
    QWidget *wait = shownWait();
    ASSERT_TRUE(wait);
    // The time waited counts on while the window shows: it reaches a second, not more than three.
    const QRegularExpression waited(QStringLiteral("^Time waited: 0:0[1-3]$"));
    const auto waitedText = [wait] { return wait->findChild<QLabel *>(QStringLiteral("WaitedTime"))->text(); };
    EXPECT_TRUE(waitFor([&] { return waited.match(waitedText()).hasMatch(); }, 2500)) << waitedText().toStdString();
    click(wait->findChild<QPushButton *>());
    ASSERT_TRUE(waitFor([this] { return !ui().messages.isEmpty(); }, 3000)) << "the load goes on";
    EXPECT_EQ(ui().messages, QStringList{"Error: Waiting for the server was cancelled; the connection was closed."});
    EXPECT_FALSE(shownWait());
    expectShownAsNotConnected(*window);

    const QPointer<TABLEBROWSER> closing = window;
    menu(*window, {QStringLiteral("File"), QStringLiteral("Close Window")});
    EXPECT_TRUE(waitFor([&] { return !closing || !closing->isVisible(); }, 2000)) << "the window stays open";

    TABLEBROWSER *next =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
    ASSERT_TRUE(next);
    activate(*next);
    menu(*next, {QStringLiteral("Tab"), QStringLiteral("Content")});
    ASSERT_TRUE(choosePopupRow(next->ControlAs<platform::PopupMenu>(tableChooser()), QStringLiteral("items")));
    settle(100);
    ASSERT_TRUE(pressButton(next, QStringLiteral("Show All")));
    EXPECT_TRUE(waitFor([next] { return next->Contentlistbox().listcount() == 1; }, 3000));
    EXPECT_EQ(ui().messages.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
}

// A server cannot prepare the statement here: the batch reads its words, and a writing statement
// with a comment before it still opens the manual transaction there, while a commented query
// shows its rows.
TEST_F(ServerJourney, ACommentedWriteOnTheQueryPageWaitsForCommitOnAServer)
{
    launch({local});
    TABLEBROWSER *window =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
    ASSERT_TRUE(window);
    activate(*window);
    Toolbar1 &bar = window->Toolbar11();
    clickToolItem(*window, bar.AutoCommitButton);
    settle(200);
    ASSERT_FALSE(bar.CommitButton->Enabled());
    const auto run = [&](const QString &sql) {
        startQuery(*window, sql);
        EXPECT_TRUE(waitFor([&] { return window->FindControl(runQueryButton())->isEnabled(); }));
        settle(200);
        return window->ControlAs<platform::Label>(queryErrorLine()).Text();
    };
    EXPECT_EQ(run(QStringLiteral("/* fix */ UPDATE items SET shelf = 5 WHERE code = 'A7'")),
              QStringLiteral("There were no errors"));
    EXPECT_TRUE(bar.CommitButton->Enabled()) << "no transaction was opened for the update";
    EXPECT_EQ(FileCheck::rows(stockPath, QStringLiteral("SELECT shelf FROM items")), QStringList{"4"});
    clickToolItem(*window, bar.RollBackButton);
    EXPECT_TRUE(waitFor([&bar] { return !bar.CommitButton->Enabled(); }, 10000)) << "ROLLBACK was not shown";
    EXPECT_EQ(FileCheck::rows(stockPath, QStringLiteral("SELECT shelf FROM items")), QStringList{"4"});

    EXPECT_EQ(run(QStringLiteral("/* where is it */ SELECT shelf FROM items")), QStringLiteral("There were no errors"));
    auto &result = window->ControlAs<ResultListbox>(queryResultRows());
    ASSERT_EQ(result.ListCount(), 1);
    EXPECT_EQ(result.Cell(0, 0), QStringLiteral("4"));
    EXPECT_FILE_SOUND(stockPath);
}

} // namespace

namespace {

// A server that answers a request twice, the copy 0, 1, 20 or 200 ms behind the answer: on the
// SQL page and on the Content page (a table chosen), the connection closes at once, the user is
// told so once, and what the answer showed is cleared with the message (it may have been the
// copy of another request's answer); the window shows that it is not connected.
TEST_F(ServerJourney, AServerThatAnswersTwiceIsToldAndWhatItShowedIsCleared)
{
    const QString told = QStringLiteral("The server sent a reply that was not asked for; the connection was closed.");
    launch({local});
    for (const bool queryPage : {true, false})
        for (const int late : {0, 1, 20, 200}) {
            SCOPED_TRACE((queryPage ? "the SQL page, late " : "the Content page, late ") + std::to_string(late));
            ui().messages.clear();
            TABLEBROWSER *window =
                connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
            ASSERT_TRUE(window);
            activate(*window);
            server.setCopyDelay(late);
            server.setFault(CubeSQLTestServer::Fault::DoubleReply);
            if (queryPage)
                startQuery(*window, QStringLiteral("SELECT item, qty FROM orders"));
            else {
                menu(*window, {QStringLiteral("Tab"), QStringLiteral("Content")});
                // A command for the popup's sake: the loss empties the table list.
                (void)choosePopupRow(window->ControlAs<platform::PopupMenu>(tableChooser()), QStringLiteral("orders"),
                                     true);
            }
            EXPECT_TRUE(waitFor([&] { return ui().messages.contains(told); }, 5000))
                << ui().messages.join(QLatin1Char('|')).toStdString();
            settle(300);
            EXPECT_EQ(ui().messages.count(told), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
            expectShownAsNotConnected(*window);
            const auto &results = window->ControlAs<ResultListbox>(QStringLiteral("ListBox2"));
            EXPECT_EQ(results.ListCount(), 0);
            EXPECT_EQ(results.ColumnCount(), 1);
            EXPECT_EQ(results.Heading(0), QString());
            window->Close();
            settle();
        }
    server.setCopyDelay(0);
}

} // namespace

namespace {

// A reply cut in the middle of its rows, which the SQL page shows as they come: the page ends
// with nothing of the result (no rows, no headings of it), the error line says what failed, and
// the window shows the lost connection.
TEST_F(ServerJourney, AReplyCutInTheMiddleOfItsRowsLeavesNothingOfItOnTheSqlPage)
{
    SqlFixture::run(salesPath, QStringLiteral("CREATE TABLE many(n INTEGER, t TEXT);"
                                              "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k "
                                              "WHERE i < 200000) INSERT INTO many SELECT i, 'row ' || i FROM k;"));
    launch({local});
    TABLEBROWSER *window =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("sales")); });
    ASSERT_TRUE(window);
    activate(*window);
    server.setFault(CubeSQLTestServer::Fault::CutReply);
    startQuery(*window, QStringLiteral("SELECT n, t FROM many"));
    EXPECT_TRUE(waitFor([&] { return window->FindControl(runQueryButton())->isEnabled(); }, 20000));
    settle(300);
    const QString outcome = window->ControlAs<platform::Label>(queryErrorLine()).Text();
    EXPECT_TRUE(outcome.startsWith(QStringLiteral("Last Error Message: SQL Command number 1 failed: The server "
                                                  "closed the connection.")))
        << outcome.toStdString();
    const auto &results = window->ControlAs<ResultListbox>(queryResultRows());
    EXPECT_EQ(results.ListCount(), 0);
    EXPECT_EQ(results.ColumnCount(), 1);
    EXPECT_EQ(results.Heading(0), QString());
    expectShownAsNotConnected(*window);
}

} // namespace

namespace {

// A Content page reply that lacks columns of the table (a server of another make, a reply
// reshaped on its way): no row is shown, and the window says why, not the count alone.
TEST_F(ServerJourney, AContentReplyWithoutTheTablesColumnsSaysSoInTheWindow)
{
    launch({local});
    TABLEBROWSER *window =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
    ASSERT_TRUE(window);
    activate(*window);
    // The server's own reply to a query of other columns, sent for the table's rows.
    platform::CubeSQLServer other;
    other.Host = QStringLiteral("127.0.0.1");
    other.Port = server.port();
    other.UserName = kUser;
    other.Password = kPassword;
    ASSERT_TRUE(other.Connect()) << other.ErrorMessage().toStdString();
    other.SQLExecute(QStringLiteral("USE DATABASE \"my stock\""));
    ASSERT_TRUE(other.SQLSelect(QStringLiteral("SELECT rowid, code FROM items")));
    server.answerRawFor(QStringLiteral("Select rowid,* from items"), server.replies().last());
    ui().reset();
    menu(*window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    ASSERT_TRUE(choosePopupRow(window->ControlAs<platform::PopupMenu>(tableChooser()), QStringLiteral("items")));
    settle(100);
    ASSERT_TRUE(pressButton(window, QStringLiteral("Show All")));
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000))
        << "nothing was said; " << server.sqlTexts().join(u'|').toStdString() << "; "
        << window->Contentlistbox().listcount();
    settle(200);
    EXPECT_EQ(ui().messages, QStringList{QStringLiteral("The rows returned lack a column of this table, so none of "
                                                        "them are shown. Choose the table again to read it anew.")});
    EXPECT_EQ(window->Contentlistbox().listcount(), 0);
}

} // namespace
