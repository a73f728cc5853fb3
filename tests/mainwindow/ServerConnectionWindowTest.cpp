// The server connection window driven by real input: connecting a main window to the loopback
// cubeSQL server through it, the Saved popup, and storing connections (passwords in the store,
// never in the preferences file).
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/ServerConnectionWindow.h"
#include "mainwindow/ServerIntervals.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/system/FolderItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "platform/system/Timer.h"
#include "platform/ui/ToolItem.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "prefs/MemoryPasswordStore.h"
#include "prefs/PasswordStore.h"
#include "platform/memory/SecretMemory.h"
#include "prefs/Prefsmodule.h"
#include "support/ControlContents.h"
#include "support/CubeSQLTestServer.h"
#include "support/ProcessSecrets.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QtWidgets/QToolBar>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {
const QString kPassword = QStringLiteral("s3cret pw");
constexpr char16_t kPasswordUtf16[] = u"s3cret pw";
constexpr char kPasswordUtf8[] = "s3cret pw";

void makeDatabase(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Replaces a field's text as the user does: select all, type.
void retype(platform::TextField &field, const QString &text)
{
    field.lineEdit()->selectAll();
    QTest::keyClick(field.lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(field.lineEdit(), text);
}

// Clicks a toolbar item where it is on screen, as the user does.
void clickToolItem(TABLEBROWSER &window, const char *name)
{
    Toolbar1 &bar = window.Toolbar11();
    QWidget *button = bar.qtToolBar()->widgetForAction(bar.Item(QString::fromLatin1(name))->action());
    ASSERT_TRUE(button && button->isVisible()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// What the four transaction items allow: AutoCommit, BEGIN, ROLLBACK, COMMIT.
QString transactionItems(TABLEBROWSER &window)
{
    const Toolbar1 &bar = window.Toolbar11();
    QString shown;
    for (const platform::ToolItem *item : {bar.AutoCommitButton, bar.BeginButton, bar.RollBackButton, bar.CommitButton})
        shown += item->Enabled() ? u'1' : u'0';
    return shown;
}

int rowsIn(const QString &path, const char *table)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, (QByteArray("SELECT count(*) FROM ") + table).constData(), -1, &statement, nullptr);
    const int rows = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget *widget, int &paints) : paints_(paints) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

private:
    int &paints_;
};

ConnectionClassRef savedConnection(const QString &name, const QString &host, int64_t port, const QString &database)
{
    auto connection = std::make_shared<ConnectionClass>();
    connection->name = name;
    connection->Host = host;
    connection->UserName = QStringLiteral("admin");
    connection->Password = kPassword;
    connection->Port = port;
    connection->databasename = database;
    return connection;
}

class ServerConnectionWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        Prefsmodule::resetsettings();
        // The form starts empty; a site presets the user through the setting.
        connectionswindow::defaultusername = QStringLiteral("admin");
        Prefsmodule::setapplicationdataoverride(temp.root());
        auto store = std::make_unique<MemoryPasswordStore>();
        passwords = store.get();
        previousStore = Prefsmodule::installpasswordstore(std::move(store));
        Module1::lastaevent = QStringLiteral("server");
        Module1::openedfavoritewindow = false;
        connectionswindow::lastconnection.reset();
        ASSERT_TRUE(server.start());
        salesPath = server.addDatabase(QStringLiteral("sales"));
        makeDatabase(salesPath, "CREATE TABLE orders(id)");
        makeDatabase(server.addDatabase(QStringLiteral("my stock")), "CREATE TABLE items(id)");
        window = std::make_unique<TABLEBROWSER>(QStringLiteral("server"));
        window->Show();
    }
    void TearDown() override
    {
        connectionswindow::defaultusername.clear();
        if (window->myServerdb)
            window->myServerdb->Close();
        Module1::resetHandOvers();
        Module1::openedfavoritewindow = false;
        Prefsmodule::installpasswordstore(std::move(previousStore));
        Prefsmodule::setapplicationdataoverride(QString());
        Prefsmodule::resetsettings();
    }

    // The window's connect or switch, waited for on a task, is over.
    void connectingEnds() const
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->connecting(); }, 15000)) << "the connect never ended";
    }

    // Acts on the connection window once the start-up timer has shown it.
    void whenShown(std::function<void(connectionswindow &)> act)
    {
        ScriptedUI::instance().dialogActions.push_back(
            [act](QDialog *dialog) { act(dynamic_cast<connectionswindow &>(*dialog)); });
    }

    QString prefsText() const
    {
        Prefsmodule::finishsavingpreferences();
        QFile file(Prefsmodule::prefsfile().NativePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Connects the window through the form, to `database` on the loopback server.
    void connectThroughTheForm(const QString &database)
    {
        whenShown([this, database](connectionswindow &form) {
            retype(form.EditField3(), kPassword);
            retype(form.EditField4(), QString::number(server.port()));
            retype(form.EditField5(), database);
            QTest::mouseClick(form.PushButton1().button(), Qt::LeftButton);
        });
        window->Timer1_Action();
    }

    TempDir temp;
    CubeSQLTestServer server{temp.root(), QStringLiteral("admin"), kPassword};
    QString salesPath;
    std::unique_ptr<TABLEBROWSER> window;
    MemoryPasswordStore *passwords = nullptr;
    std::unique_ptr<PasswordStore> previousStore;
};
} // namespace

TEST_F(ServerConnectionWindow, StartUpShowsTheFormAndConnectsAfterAWrongPassword)
{
    bool stayedOpen = false;
    whenShown([&](connectionswindow &form) {
        EXPECT_EQ(form.Title(), QStringLiteral("Connections"));
        EXPECT_EQ(form.parentwindow.data(), window.get());
        EXPECT_EQ(popupRows(form.PopupMenu1()), (QStringList{"Connections", "Save to favorites", "-----"}));
        EXPECT_EQ(form.PopupMenu1().ListIndex(), 0);
        EXPECT_FALSE(form.EditField6().Visible());
        EXPECT_EQ(form.EditField1().Text(), QStringLiteral("localhost"));
        EXPECT_EQ(form.EditField4().Text(), QStringLiteral("4430"));
        EXPECT_EQ(form.EditField3().lineEdit()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(form.StaticText2().Text(), QStringLiteral("Saved:"));
        EXPECT_EQ(form.PushButton1().Caption(), QStringLiteral("Connect"));
        retype(form.EditField1(), QStringLiteral("LOCALHOST"));
        retype(form.EditField3(), QStringLiteral("wrong"));
        retype(form.EditField4(), QString::number(server.port()) + QStringLiteral(" tcp"));
        saveScreenshot(&form, QStringLiteral("server-connection-window"));
        QTest::mouseClick(form.PushButton1().button(), Qt::LeftButton);
        connectingEnds();
        stayedOpen = !form.IsClosed() && form.EditField3().Text() == QStringLiteral("wrong");
        retype(form.EditField3(), kPassword);
        QTest::keyClick(form.EditField5().lineEdit(), Qt::Key_Return);
    });
    window->Timer1_Action();

    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{"Wrong user name or password."});
    EXPECT_TRUE(window->AMConnectedtoServer);
    EXPECT_EQ(window->myServerdb->Host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(chooserItems(*window), (QStringList{"sales", "my stock"}));
    EXPECT_FALSE(window->windowopen);
    EXPECT_EQ(ScriptedUI::instance().modalTitles, QStringList{QStringLiteral("Connections")})
        << "a sheet carries its own title";
    // One click and one Return: two logins, not a second push from the default button.
    int logins = 0;
    for (const auto &request : server.requests())
        logins += request.command == 1 && request.selector == 20;
    EXPECT_EQ(logins, 2);
}

// A default saved connection fills the form when the window opens; with "open the first window
// to it" on, the form connects by itself and opens the connection's database.
TEST_F(ServerConnectionWindow, DefaultConnectionFillsTheFormAndConnectsOnce)
{
    Prefsmodule::connections.Append(savedConnection(QStringLiteral("Other"), QStringLiteral("x"), 1, QString()));
    Prefsmodule::connections.Append(savedConnection(QStringLiteral("Office"), QStringLiteral("127.0.0.1"),
                                                    server.port(), QStringLiteral("my stock")));
    Prefsmodule::defaultconnection = QStringLiteral("office");
    Prefsmodule::openfirstwindowtofavorite = true;
    QString shownDatabase;
    whenShown([&](connectionswindow &form) {
        shownDatabase = form.EditField5().Text();
        EXPECT_EQ(form.PopupMenu1().Text(), QStringLiteral("Office"));
        QTest::qWait(600); // the automatic push comes 200 ms after creation
        if (!form.IsClosed())
            form.PushButton2().Push();
    });
    window->Timer1_Action();

    EXPECT_EQ(shownDatabase, QStringLiteral("my stock"));
    EXPECT_TRUE(Module1::openedfavoritewindow);
    EXPECT_TRUE(window->AMConnectedtoServer);
    EXPECT_TRUE(window->windowopen);
    EXPECT_TRUE(server.sqlTexts().contains(QStringLiteral("USE DATABASE 'my stock'")));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();
}

// The server refuses the named database: the message, and the window still closes, connected,
// with the server's databases offered in the toolbar's chooser.
TEST_F(ServerConnectionWindow, RefusedDatabaseClosesTheFormConnectedAndListsTheDatabases)
{
    bool closed = false;
    whenShown([&](connectionswindow &form) {
        retype(form.EditField3(), kPassword);
        retype(form.EditField4(), QString::number(server.port()));
        retype(form.EditField5(), QStringLiteral("nosuch"));
        QTest::mouseClick(form.PushButton1().button(), Qt::LeftButton);
        connectingEnds();
        closed = form.IsClosed();
    });
    window->Timer1_Action();

    EXPECT_TRUE(closed);
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(
        ScriptedUI::instance().messages[0].startsWith(QStringLiteral("Error while opening database: nosuch Error: ")));
    EXPECT_TRUE(window->AMConnectedtoServer);
    EXPECT_FALSE(window->windowopen);
    EXPECT_EQ(chooserItems(*window), (QStringList{"sales", "my stock"}));
    // The server commits each statement: the window starts in autocommit mode, from which
    // the toolbar can switch it to manual commit.
    const Toolbar1 &bar = window->Toolbar11();
    EXPECT_TRUE(bar.AutoCommitButton->Enabled());
    EXPECT_FALSE(bar.BeginButton->Enabled());
    EXPECT_FALSE(bar.RollBackButton->Enabled());
    EXPECT_FALSE(bar.CommitButton->Enabled());
}

TEST_F(ServerConnectionWindow, CancelAndEscapeLeaveTheWindowUnconnected)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        Module1::modalresponse = true;
        whenShown([&](connectionswindow &form) {
            if (escape)
                QTest::keyClick(form.EditField1().lineEdit(), Qt::Key_Escape);
            else
                QTest::mouseClick(form.PushButton2().button(), Qt::LeftButton);
        });
        window->showserverconnection();
        EXPECT_FALSE(Module1::modalresponse);
        EXPECT_FALSE(window->AMConnectedtoServer);
        EXPECT_FALSE(window->myServerdb);
    }
}

TEST_F(ServerConnectionWindow, SavedConnectionsKeepTheirPasswordsOutOfThePreferencesFile)
{
    Prefsmodule::connections.Append(savedConnection(QStringLiteral("Dup"), QStringLiteral("first"), 1, QString()));
    Prefsmodule::connections.Append(savedConnection(QStringLiteral("DUP"), QStringLiteral("second"), 2, QString()));
    whenShown([&](connectionswindow &form) {
        // Equal names: the row fills the form from the first in list order.
        form.PopupMenu1().setListIndex(4);
        EXPECT_EQ(form.EditField1().Text(), QStringLiteral("first"));
        retype(form.EditField1(), QStringLiteral("db.example"));
        retype(form.EditField3(), QStringLiteral("typed pw"));
        retype(form.EditField4(), QStringLiteral("12.9"));
        form.PopupMenu1().setListIndex(1); // "Save to favorites"
        EXPECT_EQ(form.PopupMenu1().Text(), QStringLiteral("db.example"));
        EXPECT_EQ(form.PopupMenu1().ListIndex(), form.PopupMenu1().ListCount() - 1);
        form.PushButton2().Push();
    });
    window->showserverconnection();

    ASSERT_EQ(Prefsmodule::connections.Ubound(), 3);
    const ConnectionClass &stored = *Prefsmodule::connections[3];
    EXPECT_EQ(stored.name, QStringLiteral("db.example"));
    EXPECT_EQ(stored.Port, 12);
    EXPECT_EQ(stored.Password, QStringLiteral("typed pw"));
    const QString text = prefsText();
    EXPECT_TRUE(text.contains(QStringLiteral("db.example"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("typed pw")));
    EXPECT_FALSE(text.contains(kPassword));
    EXPECT_EQ(passwords->entries().value(PasswordStore::keyFor(stored)), QStringLiteral("typed pw"));
}

TEST_F(ServerConnectionWindow, AddAndUpdateStoreTheFormAsASavedConnection)
{
    platform::Window preferences;
    int refills = 0;
    connectionswindow &adding = connectionswindow::Shared();
    adding.savedconnectionschanged = [&] { ++refills; };
    adding.showForAdd(preferences);
    EXPECT_EQ(adding.PushButton1().Caption(), QStringLiteral("Add"));
    retype(adding.EditField1(), QStringLiteral("added.host"));
    retype(adding.EditField3(), QStringLiteral("add pw"));
    QTest::keyClick(adding.EditField2().lineEdit(), Qt::Key_Enter);
    ASSERT_EQ(Prefsmodule::connections.Ubound(), 1);
    EXPECT_EQ(Prefsmodule::connections[1]->Host, QStringLiteral("added.host"));
    EXPECT_EQ(refills, 1);
    EXPECT_FALSE(prefsText().contains(QStringLiteral("add pw")));
    EXPECT_EQ(passwords->entries().value(PasswordStore::keyFor(*Prefsmodule::connections[1])),
              QStringLiteral("add pw"));

    Prefsmodule::connections.Append(
        savedConnection(QStringLiteral("Old name"), QStringLiteral("h2"), 99, QStringLiteral("d")));
    connectionswindow &updating = connectionswindow::Shared();
    EXPECT_NE(&updating, &adding); // a closed window is never reused
    updating.showForUpdate(preferences, 2);
    EXPECT_EQ(updating.StaticText2().Text(), QStringLiteral("Name:"));
    EXPECT_TRUE(updating.EditField6().Visible());
    EXPECT_FALSE(updating.PopupMenu1().Visible());
    EXPECT_EQ(updating.EditField4().Text(), QStringLiteral("99"));
    EXPECT_EQ(updating.EditField6().Text(), QStringLiteral("Old name"));
    retype(updating.EditField6(), QStringLiteral("New name"));
    QTest::mouseClick(updating.PushButton1().button(), Qt::LeftButton);
    ASSERT_EQ(Prefsmodule::connections.Ubound(), 2);
    EXPECT_EQ(Prefsmodule::connections[2]->name, QStringLiteral("New name"));
    EXPECT_EQ(Prefsmodule::connections[2]->Host, QStringLiteral("h2"));
    EXPECT_EQ(Prefsmodule::connections[2]->Password, kPassword);
}

TEST_F(ServerConnectionWindow, SavingWithoutANameOrUpdatingWithoutAChoiceIsRefused)
{
    platform::Window preferences;
    connectionswindow &adding = connectionswindow::Shared();
    adding.showForAdd(preferences);
    retype(adding.EditField1(), QString()); // the name is the host
    QTest::mouseClick(adding.PushButton1().button(), Qt::LeftButton);
    EXPECT_FALSE(adding.IsClosed());
    EXPECT_EQ(Prefsmodule::connections.Ubound(), 0);
    adding.PushButton2().Push();

    Prefsmodule::connections.Append(savedConnection(QStringLiteral("Kept"), QStringLiteral("h"), 1, QString()));
    connectionswindow &updating = connectionswindow::Shared();
    updating.showForUpdate(preferences, 1);
    retype(updating.EditField6(), QStringLiteral("  "));
    QTest::mouseClick(updating.PushButton1().button(), Qt::LeftButton);
    EXPECT_FALSE(updating.IsClosed());
    EXPECT_EQ(Prefsmodule::connections[1]->name, QStringLiteral("Kept"));
    updating.editedconnection = 0; // no saved connection chosen
    retype(updating.EditField6(), QStringLiteral("Renamed"));
    QTest::mouseClick(updating.PushButton1().button(), Qt::LeftButton);
    EXPECT_FALSE(updating.IsClosed());
    EXPECT_EQ(Prefsmodule::connections[1]->name, QStringLiteral("Kept"));
    EXPECT_EQ(ScriptedUI::instance().messages,
              (QStringList{"A saved connection needs a name.", "A saved connection needs a name.",
                           "Choose the saved connection to update first."}));
    updating.PushButton2().Push();
}

TEST_F(ServerConnectionWindow, PortTextIsReadByItsLeadingNumber)
{
    const struct {
        const char *text;
        int64_t port;
    } cases[] = {{"4430", 4430}, {"4430 tcp", 4430}, {"4430abc", 4430}, {"12.9", 12}, {"abc", 0}, {"", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(connectionswindow::portnumber(QString::fromLatin1(c.text)), c.port) << c.text;
}

// The program holds a password typed into the form only while its connection is open: not once
// the connection is closed with its window or lost with its server, a refused login is
// cancelled, or the form is cancelled without connecting; nowhere of the form's field, the strings it went on in, the
// connection. Each case runs in a forked child that scans its own writable memory, against a
// child that did nothing (the test server's copy is a literal, which the scan passes over).
TEST_F(ServerConnectionWindow, NoCopyOfATypedPasswordOutlivesItsConnection)
{
    enum class Then { StaysConnected, ClosesTheWindow, LosesTheServer, IsRefusedAndCancelled, IsCancelled };
    const struct {
        const char *name;
        Then then;
        bool holdsOne; // the open connection's copy
    } cases[] = {
        {"connected: the connection holds it", Then::StaysConnected, true},
        {"connected, then the window closed", Then::ClosesTheWindow, false},
        {"connected, then the server gone", Then::LosesTheServer, false},
        {"refused, then the form cancelled", Then::IsRefusedAndCancelled, false},
        {"typed, then the form cancelled", Then::IsCancelled, false},
    };
    const int before = ProcessSecrets::copiesAfter(kPasswordUtf16, kPasswordUtf8, [] { return true; });
    ASSERT_GE(before, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Then then = c.then;
        // The server drops the connection at its first idle check, soon after the connect.
        ServerIntervals::forNewConnections() = {};
        if (then == Then::LosesTheServer) {
            ServerIntervals::forNewConnections().idleCheckMs = 300;
            server.setFaultFor(QStringLiteral("PING"), CubeSQLTestServer::Fault::DropConnection);
        }
        const int after = ProcessSecrets::copiesAfter(kPasswordUtf16, kPasswordUtf8, [this, then] {
            // The raster engine's fill threads stay behind in the parent: a child paints no
            // large window.
            window->hide();
            whenShown([this, then](connectionswindow &form) {
                if (then == Then::IsRefusedAndCancelled)
                    retype(form.EditField2(), QStringLiteral("nobody"));
                // Typed with a slip mended on the way, as people type.
                retype(form.EditField3(), kPassword.chopped(1) + QLatin1Char('x'));
                QTest::keyClick(form.EditField3().lineEdit(), Qt::Key_Backspace);
                QTest::keyClick(form.EditField3().lineEdit(), Qt::Key_W);
                retype(form.EditField4(), QString::number(server.port()));
                retype(form.EditField5(), QStringLiteral("sales"));
                if (then != Then::IsCancelled) {
                    QTest::mouseClick(form.PushButton1().button(), Qt::LeftButton);
                    connectingEnds();
                }
                if (then == Then::IsRefusedAndCancelled || then == Then::IsCancelled)
                    QTest::mouseClick(form.PushButton2().button(), Qt::LeftButton);
            });
            window->Timer1_Action();
            const bool connects = then == Then::StaysConnected || then == Then::ClosesTheWindow ||
                                  then == Then::LosesTheServer;
            if (window->AMConnectedtoServer != connects)
                return false;
            if (then == Then::LosesTheServer &&
                !QTest::qWaitFor([this] { return window->windowTitle().endsWith(QStringLiteral(" (not connected)")); },
                                 5000))
                return false;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (then == Then::ClosesTheWindow)
                window.reset(); // its connection closes with it
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return true;
        });
        EXPECT_EQ(after, before + (c.holdsOne ? 1 : 0));
    }
    ServerIntervals::forNewConnections() = {};
}

// A password may be typed, or filled in from the keychain, as soon as the form shows: from then
// on no core file or attach can read the process, before any connect. Run in a forked child
// made dumpable first, whatever earlier cases left.
TEST_F(ServerConnectionWindow, TheProcessIsKeptOutOfDumpsOnceTheFormShows)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
        window->hide();
        bool dumpableWhileShown = true;
        whenShown([&dumpableWhileShown](connectionswindow &form) {
            dumpableWhileShown = platform::SecretMemory::Dumpable();
            QTest::mouseClick(form.PushButton2().button(), Qt::LeftButton);
        });
        window->Timer1_Action();
        ::_exit(dumpableWhileShown ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "dumpable while the form showed";
}

// A user's way through a server window: connect, switch the database in the toolbar's chooser,
// then work in manual commit with BEGIN, ROLLBACK and COMMIT sent to the server.
TEST_F(ServerConnectionWindow, JourneyConnectSwitchAndUseManualTransactions)
{
    connectThroughTheForm(QString());
    ASSERT_TRUE(window->AMConnectedtoServer);
    EXPECT_EQ(server.sqlTexts().value(0), QStringLiteral("SET AUTOCOMMIT TO ON"));
    EXPECT_EQ(transactionItems(*window), QStringLiteral("1000"));
    ASSERT_EQ(chooserItems(*window), (QStringList{"sales", "my stock"}));

    // The chooser in the toolbar, by keyboard: the last database, then the first.
    const auto tables = [this] {
        return popupRows(window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")));
    };
    QComboBox *chooser = window->Toolbar11().ToolItem10->comboBox();
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_End);
    connectingEnds();
    EXPECT_EQ(window->mySuperDb->databasename(), QStringLiteral("my stock"));
    EXPECT_TRUE(window->windowopen);
    EXPECT_TRUE(tables().contains(QStringLiteral("items"))) << tables().join('|').toStdString();
    QTest::keyClick(chooser, Qt::Key_Home);
    connectingEnds();
    EXPECT_EQ(window->mySuperDb->databasename(), QStringLiteral("sales"));
    EXPECT_TRUE(tables().contains(QStringLiteral("orders"))) << tables().join('|').toStdString();
    EXPECT_TRUE(server.sqlTexts().contains(QStringLiteral("USE DATABASE 'my stock'")));
    EXPECT_TRUE(server.sqlTexts().contains(QStringLiteral("USE DATABASE sales")));
    // Every server window bears the program's name: its Window menu entry names what it is on.
    const platform::MenuItem &windows = window->MenuItemNamed(QStringLiteral("WindowMenu"));
    QStringList entries;
    for (int i = 0; i < windows.Count(); ++i)
        entries << windows.Item(i).Text();
    EXPECT_TRUE(entries.contains(window->Title() + QStringLiteral(" (sales@127.0.0.1, user admin)")))
        << entries.join(u'|').toStdString();

    clickToolItem(*window, "AutoCommitButton");
    EXPECT_FALSE(window->mySuperDb->AUTOCOMMIT());
    EXPECT_EQ(transactionItems(*window), QStringLiteral("1100"));
    // Each statement waits for the server on a task; the toolbar shows its outcome once it is in.
    const auto showsItems = [this](const QString &items) {
        return QTest::qWaitFor([&] { return transactionItems(*window) == items; }, 5000);
    };
    clickToolItem(*window, "BeginButton");
    EXPECT_TRUE(showsItems(QStringLiteral("0011")));
    EXPECT_TRUE(window->INTRANSACTION());
    window->mySuperDb->SQLExecute(QStringLiteral("INSERT INTO orders VALUES (1)"));
    clickToolItem(*window, "RollBackButton");
    EXPECT_TRUE(showsItems(QStringLiteral("1100")));
    EXPECT_FALSE(window->INTRANSACTION());
    EXPECT_EQ(rowsIn(salesPath, "orders"), 0);

    clickToolItem(*window, "BeginButton");
    EXPECT_TRUE(showsItems(QStringLiteral("0011")));
    window->mySuperDb->SQLExecute(QStringLiteral("INSERT INTO orders VALUES (2)"));
    EXPECT_EQ(rowsIn(salesPath, "orders"), 0); // not yet committed
    clickToolItem(*window, "CommitButton");
    EXPECT_TRUE(showsItems(QStringLiteral("1100")));
    EXPECT_EQ(rowsIn(salesPath, "orders"), 1);

    const QStringList sent = server.sqlTexts();
    for (const char *statement : {"BEGIN TRANSACTION", "ROLLBACK", "COMMIT"})
        EXPECT_TRUE(sent.contains(QString::fromLatin1(statement))) << statement;
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();
}

// A server that accepts the connection and never answers: while the client waits for it, the
// window keeps repainting and timers keep running; then the client's message is shown.
TEST_F(ServerConnectionWindow, ASilentServerLeavesTheWindowRepainting)
{
    server.setFault(CubeSQLTestServer::Fault::NoReply);
    int ticks = 0;
    int paints = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        window->update();
    });
    PaintCounter counter(window.get(), paints);
    ticker.start(50);
    bool stayedOpen = false;
    whenShown([&](connectionswindow &form) {
        retype(form.EditField3(), kPassword);
        retype(form.EditField4(), QString::number(server.port()));
        QTest::mouseClick(form.PushButton1().button(), Qt::LeftButton);
        connectingEnds();
        stayedOpen = !form.IsClosed();
        form.PushButton2().Push();
    });
    // The test opens the form itself; the window's own start-up timer would open it a second
    // time during the wait, which a real start-up (where that timer opened it) never does.
    window->Timer1().setMode(platform::Timer::ModeOff);
    window->Timer1_Action();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{"Timeout while waiting for the server."});
    EXPECT_FALSE(window->AMConnectedtoServer);
    EXPECT_GE(ticks, 40) << "the timer stood still while the client waited";
    EXPECT_GE(paints, 20) << "the window was not repainted while the client waited";
}
