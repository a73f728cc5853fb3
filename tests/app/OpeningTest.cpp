// Opening databases from the application: file arguments, the hand-over from a second start,
// File > New Database, and the Window menu's entries.
#include "AppFixture.h"

#include "app/MainWindowMenuCommands.h"
#include "mainwindow/windowmenuitem.h"
#include "core/ImportExportModule.h"
#include "core/SQLiteDatabaseClass.h"
#include "platform/system/SingleInstance.h"

#include <QtCore/QFileInfo>

#include <future>
#include <sys/stat.h>

namespace {

class Opening : public AppFixture {};

TEST_F(Opening, AFileArgumentOpensInTheFirstWindowAndEntersTheRecentList)
{
    const QString path = makeDatabase(temp.path(QStringLiteral("shop.sqlite")));
    startUp({path});
    EXPECT_EQ(Module1::lastaevent, QStringLiteral("odoc"));
    ASSERT_EQ(app->tbrowsers.Ubound(), 1);
    TABLEBROWSER &window = browser(1);
    ASSERT_TRUE(window.myrealdb);
    EXPECT_TRUE(window.myrealdb->IsConnected());
    EXPECT_EQ(window.Title(), path);
    ASSERT_GE(Prefsmodule::recentitems.Ubound(), 1);
    EXPECT_EQ(Prefsmodule::recentitems[1].NativePath(), path);
    EXPECT_EQ(App::FileOpenRecent().Item(0).Text(), QStringLiteral("shop.sqlite"));
}

TEST_F(Opening, FilesBeyondTheFreeWindowsGoToNewWindows)
{
    const QString first = makeDatabase(temp.path(QStringLiteral("one.db")));
    const QString second = makeDatabase(temp.path(QStringLiteral("two.db")));
    startUp({first, second});
    ASSERT_EQ(app->tbrowsers.Ubound(), 2);
    EXPECT_EQ(browser(1).Title(), first);
    // The second file waits for the new window's start-up timer, held by that window alone.
    ASSERT_TRUE(browser(2).openingfile);
    EXPECT_EQ(browser(2).openingfile->NativePath(), second);
    EXPECT_FALSE(browser(2).myrealdb);
}

TEST_F(Opening, TwoDocumentsBeforeAnyStartUpTimerOpenInTwoWindowsEachWithItsOwnFile)
{
    const QString held = makeDatabase(temp.path(QStringLiteral("held.db")));
    const QString first = makeDatabase(temp.path(QStringLiteral("first.db")));
    const QString second = makeDatabase(temp.path(QStringLiteral("second.db")));
    startUp({held});
    // Two requests within one second: the first new window's timer has not fired yet, so it
    // must not be taken for a free window.
    app->Event_OpenDocument(platform::FolderItem(first));
    app->Event_OpenDocument(platform::FolderItem(second));
    ASSERT_EQ(app->tbrowsers.Ubound(), 3);
    EXPECT_TRUE(browser(2).awaitsopening());
    EXPECT_FALSE(browser(2).myrealdb);
    browser(3).Timer1_Action();
    browser(2).Timer1_Action();
    EXPECT_EQ(browser(1).Title(), held);
    EXPECT_EQ(browser(2).Title(), first);
    EXPECT_EQ(browser(3).Title(), second);
    EXPECT_EQ(browser(3).myrealdb->DatabaseFile, second);
}

TEST_F(Opening, NoFileArgumentIsTheLaunchOfTheProgram)
{
    startUp();
    EXPECT_EQ(Module1::lastaevent, QStringLiteral("oapp"));
    EXPECT_TRUE(app->aeoapp);
    EXPECT_FALSE(browser(1).myrealdb);
}

TEST_F(Opening, ASecondStartHandsItsFilesToTheRunningProgram)
{
    const QString key = QStringLiteral("quorsqlite-test-%1").arg(QCoreApplication::applicationPid());
    platform::SingleInstance running(key);
    ASSERT_TRUE(running.Listen());
    QStringList received;
    running.FilesArrived = [&](const QStringList &files) { received = files; };

    const QStringList files = {temp.path(QStringLiteral("a b.db")), QStringLiteral("/tmp/x'$;\"y.sqlite")};
    // The second start blocks while it waits for the answer: it runs on a thread of its own.
    auto handedOver = std::async(std::launch::async, [&] { return platform::SingleInstance(key).HandOver(files); });
    QTRY_VERIFY_WITH_TIMEOUT(handedOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 5000);
    EXPECT_TRUE(handedOver.get());
    EXPECT_EQ(received, files);

    // Only the user can reach the socket.
    const QString socketPath = platform::SingleInstance::serverName(key);
    struct stat info {};
    if (socketPath.startsWith(QLatin1Char('/')) && stat(socketPath.toLocal8Bit().constData(), &info) == 0) {
        EXPECT_EQ(info.st_mode & 077, 0u);
    }
}

TEST_F(Opening, WithNoProgramRunningTheHandOverFailsAndALeftoverSocketIsReplaced)
{
    const QString key = QStringLiteral("quorsqlite-test-stale-%1").arg(QCoreApplication::applicationPid());
    EXPECT_FALSE(platform::SingleInstance(key).HandOver({QStringLiteral("/tmp/a.db")}, 500));
    {
        platform::SingleInstance earlier(key);
        ASSERT_TRUE(earlier.Listen());
    }
    platform::SingleInstance later(key);
    EXPECT_TRUE(later.Listen());
}

TEST_F(Opening, NewDatabaseCreatesTheFileAndOpensItInANewWindow)
{
    startUp();
    const QString path = temp.path(QStringLiteral("new shop.rdb"));
    ScriptedUI::instance().saveFiles.push_back(path);
    EXPECT_TRUE(choose("FileNewDatabase", nullptr));
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(app->tbrowsers.Ubound(), 2);
    TABLEBROWSER &window = browser(2);
    ASSERT_TRUE(window.myrealdb);
    EXPECT_TRUE(window.myrealdb->IsConnected());
    EXPECT_EQ(window.Title(), path);
    EXPECT_EQ(window.myrealdb->AutoCommit, Prefsmodule::openfilesasautomcommit);
    EXPECT_TRUE(App::FileOpenRecent().Enabled());
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();
}

TEST_F(Opening, CancellingNewDatabaseMakesNoWindow)
{
    startUp();
    EXPECT_TRUE(choose("FileNewDatabase", nullptr));
    EXPECT_EQ(app->tbrowsers.Ubound(), 1);
}

// What one window hands to the next (the reason a window was made for, a pending export job)
// reaches only the window it was meant for: not a window made later for no request, and not
// the next run.
TEST_F(Opening, ARequestLeftByOneWindowReachesNeitherTheNextWindowNorTheNextRun)
{
    startUp();
    const auto leaveRequests = [] {
        Module1::lastaevent = QStringLiteral("server");
        ImportExportModule::ImpExCommand = QStringLiteral("exporttable");
        ImportExportModule::ImpExFile = std::make_shared<platform::FolderItem>(QStringLiteral("/tmp/left.csv"));
    };
    const auto requestsAreGone = [] {
        return Module1::lastaevent.isEmpty() && ImportExportModule::ImpExCommand.isEmpty() &&
               !ImportExportModule::ImpExFile;
    };
    leaveRequests();
    TABLEBROWSER &plain = App::newMainWindow();
    EXPECT_TRUE(plain.openingreason.isEmpty());
    EXPECT_FALSE(plain.openingfile);
    TABLEBROWSER &server = App::newMainWindow(QStringLiteral("server"));
    EXPECT_EQ(server.openingreason, QStringLiteral("server"));

    platform::Window::CloseAllWindows();
    app.reset();
    EXPECT_TRUE(requestsAreGone()) << "the end of a run";
    leaveRequests();
    app = std::make_unique<App>();
    EXPECT_TRUE(requestsAreGone()) << "the start of a run";
}

TEST_F(Opening, ClosingAWindowRemovesItsOwnWindowMenuEntryEvenWhenTitlesMatch)
{
    startUp();
    choose("FileNew", nullptr);
    TABLEBROWSER &first = browser(1);
    TABLEBROWSER &second = browser(2);
    first.setTitle(QStringLiteral("/data/shop.sqlite"));
    second.setTitle(QStringLiteral("/data/shop.sqlite"));
    platform::MenuItem &windows = MainWindowMenuCommands::of(first).WindowMenu();
    const int before = windows.Count();
    windowmenuitem::AddFor(first);
    windowmenuitem::AddFor(second);
    ASSERT_EQ(windows.Count(), before + 2);

    second.Close();
    ASSERT_EQ(windows.Count(), before + 1);
    auto &left = dynamic_cast<windowmenuitem &>(windows.Item(windows.Count() - 1));
    EXPECT_EQ(left.mywindow, &first);
    EXPECT_EQ(app->tbrowsers.Ubound(), 1);
    // Choosing the entry left brings its own window forward, and is handled.
    EXPECT_TRUE(bar().Dispatch(left, nullptr));
}

} // namespace
