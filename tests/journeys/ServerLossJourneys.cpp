// Windows on one server when it goes (its sockets closed) or falls silent: each shows itself as
// not connected and tells what it lost in one box of its own, over itself: the active one at
// once, each other one when the user turns to it. Three windows: one holds a transaction with a
// change written in it, one an edit the first one's lock refused (what was typed stays in its
// row), one is idle; the server's file keeps what was committed only.
#include "journeys/FileCheck.h"
#include "journeys/ServerJourney.h"

#include "platform/cubesql/CubeSQLIdleWatch.h"
#include "platform/ui/Label.h"

#include <QtCore/QDateTime>

#include <algorithm>

namespace {

const QString kOrders = QStringLiteral("SELECT id, item, qty FROM orders ORDER BY id");

class ServerLossJourney : public ServerJourney {
protected:
    // The user turns to `window`: its box, the next one shown, opens over it; its text.
    QString boxOnTurningTo(TABLEBROWSER &window)
    {
        const qsizetype before = ui().messages.size();
        activate(window);
        if (!waitFor([&] { return ui().messages.size() > before; }, 5000)) {
            ADD_FAILURE() << "no box over " << window.Title().toStdString();
            return QString();
        }
        settle(200);
        EXPECT_EQ(ui().messages.size(), before + 1) << ui().messages.join(u'|').toStdString();
        EXPECT_EQ(ui().messageOwners.value(before).data(), &window);
        return ui().messages.value(before);
    }
};

} // namespace

TEST_F(ServerLossJourney, EachWindowTellsOnItselfWhatItLostWithTheServer)
{
    launch({local});
    TABLEBROWSER *holding = onSales();
    ASSERT_TRUE(holding);
    clickToolItem(*holding, holding->Toolbar11().AutoCommitButton);
    settle(200);
    // The minute of the BEGIN, either side of it: on a busy machine a minute can turn meanwhile.
    const auto minute = [] { return QDateTime::currentDateTime().toString(QStringLiteral("HH:mm")); };
    const QString beforeBegin = minute();
    clickToolItem(*holding, holding->Toolbar11().BeginButton);
    ASSERT_TRUE(waitFor([holding] { return showsATransaction(*holding); }, 10000)) << "BEGIN was not shown";
    const QString afterBegin = minute();
    typeOverCell(holding->Contentlistbox(), 0, QStringLiteral("qty"), QStringLiteral("7777"));
    key(Qt::Key_Return);
    settle(300);

    TABLEBROWSER *refused = onSales();
    ASSERT_TRUE(refused);
    ui().reset();
    typeOverCell(refused->Contentlistbox(), 1, QStringLiteral("item"), QStringLiteral("8888"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 20000));
    settle(100);
    ASSERT_TRUE(ui().messages.front().contains(QStringLiteral("What you typed stays in the row")))
        << ui().messages.join(u'\n').toStdString();

    TABLEBROWSER *idle =
        connectThroughMenu([this](platform::Window &form) { typeForm(form, QStringLiteral("my stock")); });
    ASSERT_TRUE(idle);
    activate(*idle);
    ui().reset();
    server.stop();
    ASSERT_TRUE(waitFor(
        [&] {
            const auto windows = {holding, refused, idle};
            return std::all_of(windows.begin(), windows.end(), [](TABLEBROWSER *window) {
                return window->windowTitle().endsWith(QStringLiteral(" (not connected)"));
            });
        },
        10000))
        << titles().join(u'|').toStdString();
    settle(300);
    // The active window's own box at once, in today's words: it had nothing more to lose.
    ASSERT_EQ(ui().messages, QStringList{platform::cubesql::idleConnectionLost()});
    EXPECT_EQ(ui().messageOwners.value(0).data(), idle);

    const QString lostTransaction = boxOnTurningTo(*holding);
    EXPECT_TRUE(lostTransaction.startsWith(platform::cubesql::idleConnectionLost())) << lostTransaction.toStdString();
    const auto begun = [&](const QString &at) {
        return lostTransaction.contains(QStringLiteral("The transaction begun at %1 was not committed").arg(at));
    };
    EXPECT_TRUE(begun(beforeBegin) || begun(afterBegin)) << lostTransaction.toStdString();
    EXPECT_TRUE(lostTransaction.contains(QStringLiteral("7777"))) << lostTransaction.toStdString();

    const QString lostTyping = boxOnTurningTo(*refused);
    EXPECT_TRUE(lostTyping.startsWith(platform::cubesql::idleConnectionLost())) << lostTyping.toStdString();
    EXPECT_TRUE(lostTyping.contains(QStringLiteral("item: 8888"))) << lostTyping.toStdString();
    EXPECT_EQ(ui().clipboard, QStringLiteral("item: 8888"));

    // Turned to again, no window tells its loss twice.
    activate(*idle);
    activate(*holding);
    settle(300);
    EXPECT_EQ(ui().messages.size(), 3) << ui().messages.join(u'|').toStdString();
    EXPECT_EQ(FileCheck::rows(salesPath, kOrders),
              QStringList({QStringLiteral("1|pen|3"), QStringLiteral("2|ink|<null>")}));

    // A window not connected has no table to add a field to, by the menu or its shortcut.
    activate(*idle);
    menu(*idle, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    EXPECT_FALSE(menuEnabled(*idle, {QStringLiteral("File"), QStringLiteral("New Field")}));
    key(Qt::Key_F, Qt::ControlModifier);
    settle(200);
    EXPECT_EQ(idle->Listbox4().listcount(), 0);
}

// Windows on a server that nothing is asked of, when the server goes: each shows at once that
// it is not connected, and says so once, over itself: the active one at once, each other one
// when the user turns to it; the file commands that need a database are off there,
// as Drop Database is. A reconnect that fails keeps the window marked; one that succeeds shows
// nothing of the old connection's last error on the SQL page.
TEST_F(ServerLossJourney, IdleWindowsShowAtOnceThatTheServerIsGone)
{
    launch({local});
    std::vector<TABLEBROWSER *> windows;
    for (const QString &database : {QStringLiteral("sales"), QStringLiteral("my stock"), QStringLiteral("sales")}) {
        TABLEBROWSER *window = connectThroughMenu([&](platform::Window &form) { typeForm(form, database); });
        ASSERT_TRUE(window);
        windows.push_back(window);
    }
    activate(*windows[0]);
    startQuery(*windows[0], QStringLiteral("SELECT nothing FROM nowhere"));
    settle(500);
    const int port = server.port();
    ui().reset();
    server.stop();
    ASSERT_TRUE(waitFor(
        [&] {
            return std::all_of(windows.begin(), windows.end(), [](TABLEBROWSER *window) {
                return window->windowTitle().endsWith(QStringLiteral(" (not connected)"));
            });
        },
        5000));
    settle(300);
    EXPECT_EQ(ui().messages, QStringList{platform::cubesql::idleConnectionLost()});
    for (size_t i = 1; i < windows.size(); ++i) {
        activate(*windows[i]);
        ASSERT_TRUE(waitFor([&] { return ui().messages.size() > qsizetype(i); }, 5000)) << i;
    }
    activate(*windows[0]);
    settle(300);
    EXPECT_EQ(ui().messages, QStringList(3, platform::cubesql::idleConnectionLost()));
    for (size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(ui().messageOwners.value(qsizetype(i)).data(), windows[i]) << i;
    for (TABLEBROWSER *window : windows) {
        expectShownAsNotConnected(*window);
        for (const char *command :
             {"Encrypt...", "Decrypt...", "Dump Database to sql file...", "Drop Database from Server"})
            EXPECT_FALSE(menuEnabled(*window, {QStringLiteral("File"), QString::fromLatin1(command)})) << command;
    }

    // Connect again in the first window, with the server still gone: it stays marked.
    activate(*windows[0]);
    ui().dialogActions.push_back([this](QDialog *dialog) {
        auto *form = dynamic_cast<platform::Window *>(dialog);
        ASSERT_TRUE(form);
        typeForm(*form, QStringLiteral("sales"));
        if (form->isVisible())
            pressButton(form, QStringLiteral("Cancel"));
    });
    menu(*windows[0], {QStringLiteral("File"), QStringLiteral("Connect to CUBE SQL Server...")});
    settle(1300);
    EXPECT_TRUE(windows[0]->windowTitle().endsWith(QStringLiteral(" (not connected)")))
        << windows[0]->windowTitle().toStdString();
    ASSERT_TRUE(server.start(port));
    ui().dialogActions.push_back([this](QDialog *dialog) {
        auto *form = dynamic_cast<platform::Window *>(dialog);
        ASSERT_TRUE(form);
        typeForm(*form, QStringLiteral("sales"));
    });
    menu(*windows[0], {QStringLiteral("File"), QStringLiteral("Connect to CUBE SQL Server...")});
    settle(1300);
    EXPECT_FALSE(windows[0]->windowTitle().contains(QStringLiteral("not connected")))
        << windows[0]->windowTitle().toStdString();
    EXPECT_EQ(windows[0]->ControlAs<platform::Label>(queryErrorLine()).Text(), QStringLiteral("Last Error Message"));
}

// A server gone without closing its sockets (hung, or its machine gone) sends nothing at all:
// each idle window checks its connection once it has been idle a while, and shows, once the
// check goes unanswered, that it is not connected, saying so once, over itself: the active
// window at once, the other when the user turns to it.
TEST_F(ServerLossJourney, IdleWindowsShowSoonThatTheServerFellSilent)
{
    newConnections().idleCheckMs = 1000;
    setServerTimeout(2);
    launch({local});
    std::vector<TABLEBROWSER *> windows;
    for (const QString &database : {QStringLiteral("sales"), QStringLiteral("my stock")}) {
        TABLEBROWSER *window = connectThroughMenu([&](platform::Window &form) { typeForm(form, database); });
        ASSERT_TRUE(window);
        windows.push_back(window);
    }
    activate(*windows[0]);
    ASSERT_TRUE(chooseTable(*windows[0], QStringLiteral("orders")));
    // Checked while idle and answered, the windows stay connected.
    server.clearRequests();
    ASSERT_TRUE(waitFor([&] { return server.sqlTexts().count(QStringLiteral("PING;")) >= 4; }, 10000));
    for (TABLEBROWSER *window : windows)
        EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("not connected")));
    ui().messages.clear();
    server.setSilent(true);
    ASSERT_TRUE(waitFor([&] { return windows[1]->windowTitle().contains(QStringLiteral("not connected")); }, 20000));
    ASSERT_TRUE(waitFor([&] { return ui().messages.size() >= 1; }, 20000));
    settle(300);
    EXPECT_EQ(ui().messages, QStringList{platform::cubesql::idleCheckUnanswered()});
    activate(*windows[1]);
    ASSERT_TRUE(waitFor([&] { return ui().messages.size() >= 2; }, 5000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    settle(300);
    EXPECT_EQ(ui().messages, QStringList(2, platform::cubesql::idleCheckUnanswered()));
    for (TABLEBROWSER *window : windows)
        expectShownAsNotConnected(*window);
}
