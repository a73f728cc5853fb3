// The one run of a command's facade work (FacadeRead::run) that every door goes through: on a
// local file in place, before it returns, a throw either leaving for the command's handler or
// handed to `apply`; on a server on the task, `apply` later on the interface thread; and where
// the window is gone by then, no `apply` at all. Real windows: one on a real file, one on the
// loopback cubeSQL server.
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/sqlite/RecordSet.h"
#include "support/CubeSQLTestServer.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "facadework/CompletionTimerThreadRB.h"
#include "facadework/FacadeRead.h"

#include <QtCore/QThread>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

namespace {

const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("s3cret");

class FacadeReadRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        localPath = temp.path(QStringLiteral("local.sqlite"));
        SqlFixture::run(localPath, QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (7);"));
        ASSERT_TRUE(server.start());
        SqlFixture::run(server.addDatabase(QStringLiteral("remote")),
                        QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (7);"));
    }
    void TearDown() override
    {
        for (std::unique_ptr<TABLEBROWSER> *window : {&local, &remote})
            if (*window) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return (*window)->runningtasks == 0; }, 10000));
                if ((*window)->myServerdb)
                    (*window)->myServerdb->Close();
                if ((*window)->myrealdb)
                    (*window)->myrealdb->Close();
            }
    }

    TABLEBROWSER &localWindow()
    {
        if (!local)
            local = SqlFixture::openWindowOn(localPath);
        return *local;
    }

    TABLEBROWSER *serverWindow()
    {
        if (remote)
            return remote.get();
        remote = std::make_unique<TABLEBROWSER>();
        remote->Show();
        std::optional<bool> connected;
        remote->connecttoserver(QStringLiteral("127.0.0.1"), kUser, kPassword, QString::number(server.port()),
                                QStringLiteral("remote"), [&connected](bool made) { connected = made; });
        if (!QTest::qWaitFor([&connected] { return connected.has_value(); }, 30000) || !*connected)
            return nullptr;
        return remote.get();
    }

    TempDir temp;
    QString localPath;
    CubeSQLTestServer server{temp.root(), kUser, kPassword};
    std::unique_ptr<TABLEBROWSER> local;
    std::unique_ptr<TABLEBROWSER> remote;
};

// What one run did, as seen from the interface thread.
struct Seen {
    std::atomic<bool> readOnUiThread{false};
    std::atomic<bool> readDone{false};
    QString readValue;
    bool waitingAsked = false;
    bool appliedWhenRunReturned = false;
    bool throwLeftRun = false;
    int applied = 0;
    QString fault;
    bool appliedOnUiThread = false;
};

TEST_F(FacadeReadRun, EachPlaceAndThrowRunsAsItsDoorHasIt)
{
    using FacadeRead::Thrown;
    using FacadeRead::Where;
    enum class Window { Local, Server };
    const struct {
        const char *name;
        Window window;
        Where where;
        Thrown thrown;
        bool readThrows;
        bool inPlace;   // reads and apply done before run() returns, on the interface thread
        bool leavesRun; // the throw reaches the caller of run(), and apply does not run
        QString fault;  // what apply is told
    } cases[] = {
        {"a local file", Window::Local, Where::ByConnection, Thrown::ToTheHandler, false, true, false, QString()},
        {"a local file whose read throws, for the handler", Window::Local, Where::ByConnection, Thrown::ToTheHandler,
         true, true, true, QString()},
        {"a local file whose read throws, told to apply", Window::Local, Where::ByConnection, Thrown::ToApply, true,
         true, false, QStringLiteral("Out Of Bounds")},
        {"work on a local file's window sent to the task all the same (a login)", Window::Local, Where::OnTheTask,
         Thrown::ToApply, false, false, false, QString()},
        {"a server", Window::Server, Where::ByConnection, Thrown::ToTheHandler, false, false, false, QString()},
        // On the task a throw can only be told, whatever a throw in place would do.
        {"a server whose read throws", Window::Server, Where::ByConnection, Thrown::ToTheHandler, true, false, false,
         QStringLiteral("Out Of Bounds")},
        {"a server held in place", Window::Server, Where::InPlace, Thrown::ToTheHandler, false, true, false, QString()},
        {"a server held in place whose read throws", Window::Server, Where::InPlace, Thrown::ToTheHandler, true, true,
         true, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TABLEBROWSER *window = c.window == Window::Local ? &localWindow() : serverWindow();
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->mySuperDb);
        auto seen = std::make_shared<Seen>();
        const bool readThrows = c.readThrows;
        try {
            FacadeRead::run(
                *window,
                [seen, readThrows](SuperDatabaseClass &db) {
                    seen->readOnUiThread = QThread::currentThread() == qApp->thread();
                    const platform::RecordSetRef rs = db.SQLSelect(QStringLiteral("SELECT a FROM t"));
                    if (rs && !rs->EOF_())
                        seen->readValue = rs->IdxField(1).StringValue();
                    seen->readDone = true;
                    if (readThrows)
                        throw platform::OutOfBoundsException();
                },
                [seen](MainWindowBase &, const QString &fault) {
                    ++seen->applied;
                    seen->fault = fault;
                    seen->appliedOnUiThread = QThread::currentThread() == qApp->thread();
                },
                c.thrown, c.where,
                [seen](FacadeRead::Apply apply) {
                    seen->waitingAsked = true;
                    return apply;
                });
        } catch (const platform::OutOfBoundsException &) {
            seen->throwLeftRun = true;
        }
        seen->appliedWhenRunReturned = seen->applied > 0;
        EXPECT_EQ(seen->throwLeftRun, c.leavesRun);
        EXPECT_EQ(seen->waitingAsked, !c.inPlace) << "what a door switches on for a wait is for the task's only";
        if (c.inPlace) {
            EXPECT_TRUE(seen->readDone);
            EXPECT_TRUE(seen->readOnUiThread);
            EXPECT_EQ(seen->appliedWhenRunReturned, !c.leavesRun);
        } else {
            EXPECT_FALSE(seen->appliedWhenRunReturned) << "apply ran before the reply could have come";
            EXPECT_TRUE(QTest::qWaitFor([&] { return seen->applied > 0; }, 10000));
            EXPECT_FALSE(seen->readOnUiThread);
        }
        EXPECT_EQ(seen->readValue, QStringLiteral("7"));
        EXPECT_EQ(seen->applied, c.leavesRun ? 0 : 1);
        if (seen->applied) {
            EXPECT_EQ(seen->fault, c.fault);
            EXPECT_TRUE(seen->appliedOnUiThread);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->runningtasks == 0; }, 10000));
        EXPECT_EQ(seen->applied, c.leavesRun ? 0 : 1) << "apply ran more than once";
    }
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList());
}

// A window gone while its work waits for the server: its `apply` never runs, and what the door
// switched on for the wait is let go with it.
TEST_F(FacadeReadRun, AWindowGoneBeforeTheReplyIsNotApplied)
{
    TABLEBROWSER *window = serverWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->runningtasks == 0; }, 10000));
    const int completions = CompletionTimerThreadRB::pendingCount();
    server.delayStatement(QStringLiteral("SELECT a FROM t"), 1500);
    auto applied = std::make_shared<int>(0);
    auto waited = std::make_shared<bool>(false);
    FacadeRead::run(
        *window, [](SuperDatabaseClass &db) { db.SQLSelect(QStringLiteral("SELECT a FROM t")); },
        [applied](MainWindowBase &, const QString &) { ++*applied; }, FacadeRead::Thrown::ToTheHandler,
        FacadeRead::Where::ByConnection,
        [waited](FacadeRead::Apply apply) {
            *waited = true;
            return apply;
        });
    EXPECT_TRUE(*waited);
    const std::shared_ptr<SuperDatabaseClass> facade = window->mySuperDb;
    const std::shared_ptr<platform::CubeSQLServer> client = window->myServerdb;
    EXPECT_TRUE(facade->queryRunning());
    remote.reset();
    // The completion has been handled (and has let the facade go) once it is no longer pending.
    EXPECT_TRUE(QTest::qWaitFor([&] { return CompletionTimerThreadRB::pendingCount() == completions; }, 15000));
    EXPECT_FALSE(facade->queryRunning());
    EXPECT_EQ(*applied, 0) << "apply ran for a window that is gone";
    client->Close();
}

} // namespace

namespace {

// An `apply` that throws (it read window state the reply no longer matches) is told to the user
// once, as a fault that ends an event is, never only logged; the task still ends, so the window
// can close, and the server window, whose reply could not be read, is no longer connected.
TEST_F(FacadeReadRun, AnApplyThatThrowsIsToldOnce)
{
    const struct {
        const char *name;
        bool server;
        QString told;
    } cases[] = {
        {"a server", true,
         QStringLiteral("A reply of the server could not be read (Out Of Bounds); the connection was closed.")},
        {"a local file's work sent to the task", false,
         QStringLiteral("An internal error (Out Of Bounds) stopped what was under way; it was not done.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TABLEBROWSER *window = c.server ? serverWindow() : &localWindow();
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->runningtasks == 0; }, 10000));
        ScriptedUI::instance().messages.clear();
        auto applied = std::make_shared<int>(0);
        FacadeRead::run(
            *window, [](SuperDatabaseClass &db) { db.SQLSelect(QStringLiteral("SELECT a FROM t")); },
            [applied](MainWindowBase &, const QString &) {
                ++*applied;
                throw platform::OutOfBoundsException();
            },
            FacadeRead::Thrown::ToTheHandler, FacadeRead::Where::OnTheTask);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ScriptedUI::instance().messages.isEmpty(); }, 10000))
            << "the fault was not told";
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->runningtasks == 0; }, 10000));
        QTest::qWait(200);
        EXPECT_EQ(*applied, 1);
        EXPECT_EQ(ScriptedUI::instance().messages, QStringList{c.told});
        if (c.server)
            EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" (not connected)")))
                << window->windowTitle().toStdString();
    }
}

} // namespace
