// The SQL dump a main window runs with the sqlite3 program: real files, hostile paths, failures,
// and the finished file synced and renamed away from the user interface thread.
#include "core/SqlDumpRun.h"
#include "mainwindow/SQLiteDumpShell.h"
#include "platform/system/AtomicWriter.h"
#include "support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
void makeDatabase(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a dump to its end; false when it could not start.
bool runDump(SQLiteDumpShell &shell)
{
    int ended = 0;
    shell.DataAvailable = [&ended] { ++ended; };
    if (!shell.StartDump())
        return false;
    EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended > 0; }, 10000));
    EXPECT_EQ(ended, 1);
    return true;
}
TEST(SQLiteDumpShellRuns, TheProgramWithoutAShellForHostilePaths)
{
    TempDir dir;
    const QStringList hostileNames{QStringLiteral("-a b's \"c\" $(touch x); d.sqlite"), QStringLiteral("plain.db")};
    for (const QString &name : hostileNames) {
        SCOPED_TRACE(name.toStdString());
        const QString database = dir.path(name);
        makeDatabase(database, "CREATE TABLE people(name TEXT); INSERT INTO people VALUES('O''Hara');");
        SQLiteDumpShell shell;
        shell.filepath = database;
        shell.targetpath = dir.path(QStringLiteral("out $HOME; 'dump'.sql"));
        ASSERT_TRUE(runDump(shell)) << shell.DumpError().toStdString();
        EXPECT_TRUE(shell.Succeeded()) << shell.DumpError().toStdString();
        EXPECT_TRUE(shell.sentthedumpcommand);
        const QByteArray sql = contentsOf(shell.targetpath);
        EXPECT_TRUE(sql.contains("CREATE TABLE people(name TEXT);"));
        EXPECT_TRUE(sql.contains("INSERT INTO people VALUES('O''Hara');"));
    }
    EXPECT_FALSE(QFile::exists(dir.path(QStringLiteral("x")))) << "nothing in a name was run";
    EXPECT_EQ(SqlDumpRun::arguments(QStringLiteral("/tmp/-x.db")).mid(3),
              (QStringList{QStringLiteral("-readonly"), QStringLiteral("/tmp/-x.db")}));
}

TEST(SQLiteDumpShellRuns, AFailedDumpLeavesTheTargetAsItWas)
{
    TempDir dir;
    const QString target = dir.path(QStringLiteral("keep.sql"));
    writeFile(target, "-- earlier dump\n");

    // Not a database: the program fails and says so on its error output.
    const QString notADatabase = dir.path(QStringLiteral("notes.db"));
    writeFile(notADatabase, QByteArray(4096, 'x'));
    SQLiteDumpShell shell;
    shell.filepath = notADatabase;
    shell.targetpath = target;
    ASSERT_TRUE(runDump(shell));
    EXPECT_FALSE(shell.Succeeded());
    EXPECT_FALSE(shell.DumpError().isEmpty());
    EXPECT_EQ(contentsOf(target), QByteArray("-- earlier dump\n"));

    // A missing database is refused before anything runs, and not created.
    shell.filepath = dir.path(QStringLiteral("missing.db"));
    EXPECT_FALSE(shell.StartDump());
    EXPECT_FALSE(shell.DumpError().isEmpty());
    EXPECT_FALSE(QFile::exists(shell.filepath));
    EXPECT_EQ(contentsOf(target), QByteArray("-- earlier dump\n"));
}

// Every way the program can end short of a whole dump, with the file it was writing part-way:
// the target keeps its bytes, no temporary file stays beside it, and the error says why.
TEST(SQLiteDumpShellRuns, EveryUnfinishedRunLeavesTheTargetAndNoTemporaryFile)
{
    struct Case {
        const char *name;
        QByteArray script; // the program's whole body, after it has written a start of a dump
        QString error;
    } cases[] = {
        {"killed", "kill -9 $$\n",
         QStringLiteral("the fake-sqlite3 program stopped before the dump was complete.  The file keep.sql was left "
                        "as it was.")},
        {"ends early", "exit 0\n", QStringLiteral("the dump is incomplete.  The file keep.sql was left as it was.")},
        {"exit code", "exit 3\n",
         QStringLiteral("sqlite3 ended with exit code 3.  The file keep.sql was left as it was.")},
        {"error output", "echo 'Error: out of memory' >&2\nprintf 'COMMIT;\\n'\n",
         QStringLiteral("Error: out of memory.  The file keep.sql was left as it was.")},
    };
    const QString saved = SqlDumpRun::program();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString database = dir.path(QStringLiteral("shop.db"));
        makeDatabase(database, "CREATE TABLE t(a); INSERT INTO t VALUES(1);");
        const QString program = dir.path(QStringLiteral("fake-sqlite3"));
        writeFile(program, "#!/bin/sh\nprintf 'BEGIN TRANSACTION;\\nINSERT INTO t VALUES(1);\\n'\n" + c.script);
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        SqlDumpRun::program() = program;
        SQLiteDumpShell shell;
        shell.filepath = database;
        shell.targetpath = dir.path(QStringLiteral("keep.sql"));
        writeFile(shell.targetpath, "-- earlier dump\n");
        const bool ran = runDump(shell);
        SqlDumpRun::program() = saved;
        ASSERT_TRUE(ran);
        EXPECT_FALSE(shell.Succeeded());
        EXPECT_EQ(shell.DumpError(), c.error);
        EXPECT_EQ(contentsOf(shell.targetpath), QByteArray("-- earlier dump\n"));
        EXPECT_EQ(QDir(dir.root()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("fake-sqlite3"), QStringLiteral("keep.sql"), QStringLiteral("shop.db")}));
    }
}

// A large dump's sync takes the disk a long while: the window must not wait for it.
TEST(SQLiteDumpShellRuns, TheFileIsSyncedAndRenamedOffTheUserInterfaceThread)
{
    TempDir dir;
    const QString database = dir.path(QStringLiteral("shop.db"));
    makeDatabase(database, "CREATE TABLE t(a); INSERT INTO t VALUES(1);");
    std::atomic<bool> synced{false};
    std::thread::id syncThread;
    platform::setSyncObserver([&] {
        syncThread = std::this_thread::get_id();
        synced = true;
    });
    SQLiteDumpShell shell;
    shell.filepath = database;
    shell.targetpath = dir.path(QStringLiteral("shop.sql"));
    const bool ran = runDump(shell);
    platform::setSyncObserver({});
    ASSERT_TRUE(ran);
    EXPECT_TRUE(shell.Succeeded()) << shell.DumpError().toStdString();
    ASSERT_TRUE(synced);
    EXPECT_NE(syncThread, std::this_thread::get_id());
    EXPECT_TRUE(contentsOf(shell.targetpath).contains("INSERT INTO t VALUES(1);"));
}

// Closed while its file is being synced: the earlier file stays, no temporary file is left and
// no outcome is raised.
TEST(SQLiteDumpShellRuns, AClosedDumpLeavesTheTargetAsItWasEvenDuringItsSync)
{
    TempDir dir;
    const QString database = dir.path(QStringLiteral("shop.db"));
    makeDatabase(database, "CREATE TABLE t(a); INSERT INTO t VALUES(1);");
    const QString target = dir.path(QStringLiteral("shop.sql"));
    writeFile(target, "-- earlier dump\n");
    std::atomic<bool> syncing{false}, release{false};
    platform::setSyncObserver([&] {
        syncing = true;
        for (int waited = 0; !release && waited < 5000; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    SQLiteDumpShell shell;
    shell.filepath = database;
    shell.targetpath = target;
    int ended = 0;
    shell.DataAvailable = [&ended] { ++ended; };
    ASSERT_TRUE(shell.StartDump());
    const bool reachedSync = QTest::qWaitFor([&] { return syncing.load(); }, 10000);
    shell.Close();
    EXPECT_FALSE(shell.IsRunning());
    release = true;
    const auto files = [&] { return QDir(dir.root()).entryList(QDir::Files | QDir::Hidden).size(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return files() == 2; }, 10000)) << "the temporary file is gone";
    QTest::qWait(50);
    platform::setSyncObserver({});
    EXPECT_TRUE(reachedSync);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(contentsOf(target), QByteArray("-- earlier dump\n"));
}

} // namespace
