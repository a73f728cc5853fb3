// Changes to a big table stopped at any moment by kill -9 (a crash, the machine's power, the
// desktop's out-of-memory killer), and a WAL-mode file whose disk fills up: the file read
// afterwards by a second connection is whole, never half-changed. A field drop shows either
// the old table or the new one with every row; a table drop either the table with every row
// or no table; the WAL file every committed transaction and nothing of the failed one.
#include "platform/sqlite/SQLiteDatabase.h"
#include "support/FullDisk.h"
#include "support/QStringPrinting.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "schema/DatabaseRebuildConnection.h"
#include "schema/TableRebuild.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRows = 200000;
const QString kRowCount = QString::number(kRows);

// Runs `change` on `file` in a child process and kills it (SIGKILL) after `delayMs`; true
// when the kill came before the change had finished.
bool killedDuring(const QString &file, const std::function<bool(platform::SQLiteDatabase &)> &change, int delayMs)
{
    const pid_t child = ::fork();
    if (child == 0) {
        platform::SQLiteDatabase db;
        db.DatabaseFile = file;
        ::_exit(db.Connect() && change(db) ? 0 : 2);
    }
    ::usleep(useconds_t(delayMs) * 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the change itself failed";
    return WIFSIGNALED(status);
}

class KilledChanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        pristine = temp.path(QStringLiteral("pristine.sqlite"));
        SqlFixture::run(pristine, QStringLiteral("CREATE TABLE big(id INTEGER PRIMARY KEY, name TEXT, note TEXT);"
                                                 "CREATE INDEX big_name ON big(name);"
                                                 "CREATE TABLE other(a); INSERT INTO other VALUES ('kept');"
                                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                 "WHERE i < %1) INSERT INTO big SELECT i, printf('name %08d', i), "
                                                 "printf('%0100d', i) FROM n;")
                                      .arg(kRows));
    }
    // A fresh copy of the big file for one run.
    QString copy(int run)
    {
        const QString file = temp.path(QStringLiteral("run%1.sqlite").arg(run));
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(pristine, file));
        return file;
    }
    // What every run must leave, whichever side of the change it stopped on.
    static void expectWhole(const QString &file)
    {
        EXPECT_EQ(SqlFixture::value(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(SqlFixture::value(file, QStringLiteral("SELECT a FROM other")), QStringLiteral("kept"));
    }

    TempDir temp;
    QString pristine;
};

// Delays from the very start to past the end of the change on this machine.
const int kDelays[] = {1, 5, 15, 30, 60, 100, 160, 250, 400, 700, 1200};

TEST_F(KilledChanges, AFieldDropKilledAnywhereLeavesTheOldTableOrTheNewOneWithEveryRow)
{
    int killedMidway = 0;
    int run = 0;
    for (const int delay : kDelays) {
        SCOPED_TRACE(delay);
        const QString file = copy(++run);
        killedMidway += killedDuring(
            file,
            [](platform::SQLiteDatabase &db) {
                DatabaseRebuildConnection connection(db);
                TableRebuildPlan plan{QStringLiteral("big"), QStringLiteral("(id INTEGER PRIMARY KEY, name TEXT)")};
                plan.droppedColumn = QStringLiteral("note");
                return TableRebuild::run(connection, plan).isEmpty();
            },
            delay);
        expectWhole(file);
        const QString columns = SqlFixture::column(file, QStringLiteral("SELECT name FROM pragma_table_info('big')"))
                                    .join(QLatin1Char(','));
        EXPECT_TRUE(columns == QStringLiteral("id,name,note") || columns == QStringLiteral("id,name"))
            << columns.toStdString();
        EXPECT_EQ(SqlFixture::value(file, QStringLiteral("SELECT count(*) || ',' || sum(id) FROM big")),
                  kRowCount + QStringLiteral(",") + QString::number(int64_t(kRows) * (kRows + 1) / 2));
        EXPECT_EQ(SqlFixture::value(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'big_name'")),
                  QStringLiteral("1"));
        EXPECT_EQ(SqlFixture::value(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE '%tmp%' "
                                                         "OR (type = 'table' AND name NOT IN ('big', 'other'))")),
                  QStringLiteral("0"))
            << "no table of the rebuild is left over";
    }
    EXPECT_GT(killedMidway, 0) << "every run finished before its kill: the table is too small to stop midway";
}

TEST_F(KilledChanges, ATableDropKilledAnywhereLeavesTheTableWithEveryRowOrNone)
{
    int killedMidway = 0;
    int run = 0;
    for (const int delay : kDelays) {
        SCOPED_TRACE(delay);
        const QString file = copy(++run);
        killedMidway += killedDuring(
            file,
            [](platform::SQLiteDatabase &db) {
                db.SQLExecute(QStringLiteral("PRAGMA secure_delete = ON")); // a drop that writes every page
                db.SQLExecute(QStringLiteral("DROP TABLE big"));
                return db.ErrorCode() == 0;
            },
            delay);
        expectWhole(file);
        const QString tables =
            SqlFixture::value(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE tbl_name = 'big'"));
        if (tables == QStringLiteral("0"))
            continue;
        EXPECT_EQ(tables, QStringLiteral("2")) << "the table and its index";
        EXPECT_EQ(SqlFixture::value(file, QStringLiteral("SELECT count(*) FROM big")), kRowCount);
    }
    EXPECT_GT(killedMidway, 0) << "every run finished before its kill";
}

// A WAL-mode file on a disk that fills up: the failed transaction is gone, every one before it
// stays, and the file reads whole after the last connection closed.
TEST_F(KilledChanges, AWalFileOnAFullDiskKeepsEveryCommittedTransaction)
{
    const QString folder = temp.path(QStringLiteral("small"));
    SmallFileSystem disk(folder, 2048);
    if (!disk.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    const QString file = folder + QStringLiteral("/wal.sqlite");
    SqlFixture::run(file, QStringLiteral("PRAGMA journal_mode = WAL; CREATE TABLE t(batch INTEGER, body TEXT);"));
    platform::SQLiteDatabase db;
    db.DatabaseFile = file;
    ASSERT_TRUE(db.Connect());
    int committed = 0;
    for (int batch = 1; batch <= 1000; ++batch) {
        db.SQLExecute(QStringLiteral("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                     "i < 100) INSERT INTO t SELECT %1, printf('%0200d', i) FROM n; COMMIT;")
                          .arg(batch));
        if (db.ErrorCode() != 0)
            break;
        committed = batch;
    }
    ASSERT_GT(committed, 0);
    ASSERT_LT(committed, 1000) << "the disk never filled";
    db.SQLExecute(QStringLiteral("ROLLBACK"));
    db.Close();
    EXPECT_EQ(SqlFixture::value(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(SqlFixture::value(file, QStringLiteral("SELECT count(*) || ',' || max(batch) FROM t")),
              QString::number(committed * 100) + QLatin1Char(',') + QString::number(committed));
}

} // namespace
