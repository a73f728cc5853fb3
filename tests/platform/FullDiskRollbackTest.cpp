// A write that fails on a full disk, in a transaction of a file with a rollback journal: the
// file is rolled back at once, so it does not stay grown with its journal beside it (which the
// next program to open it would have to play back), and the message says what was undone.
#include "platform/sqlite/SQLiteDatabase.h"

#include "support/FullDisk.h"
#include "support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

using namespace platform;

// The free space left decides where the write fails: SQLite keeps the transaction open, or
// rolls it back itself but leaves the file grown with its journal beside it.
TEST(FullDiskRollback, AWriteThatFailsOnAFullDiskLeavesTheFileAsItWasAtOnce)
{
    for (const int freeKiB : {40, 80, 120, 200}) {
        SCOPED_TRACE(freeKiB);
        TempDir dir;
        const QString small = dir.path(QStringLiteral("small"));
        SmallFileSystem disk(small, 1024);
        if (!disk.mounted())
            GTEST_SKIP() << "a small file system cannot be mounted here";
        SQLiteDatabase db;
        db.DatabaseFile = small + QStringLiteral("/t.sqlite");
        ASSERT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage().toStdString();
        db.SQLExecute(QStringLiteral("CREATE TABLE t(a);"
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                     "INSERT INTO t SELECT printf('%0200d', i) FROM n; PRAGMA cache_size = 10;"));
        ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
        const qint64 size = QFileInfo(db.DatabaseFile).size();
        // Room for the journal, not for the grown file.
        disk.fill();
        QFile filler(small + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.resize(filler.size() - freeKiB * 1024));

        db.SQLExecute(QStringLiteral("BEGIN; UPDATE t SET a = 'x' WHERE rowid < 5"));
        ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
        db.SQLExecute(QStringLiteral("UPDATE t SET a = a || printf('%0400d', 1)"));
        if (db.ErrorCode() == 0)
            continue;                                                     // it fitted after all
        EXPECT_EQ(db.ErrorCode(), 13) << db.ErrorMessage().toStdString(); // SQLITE_FULL
        EXPECT_FALSE(db.InTransaction());
        EXPECT_FALSE(QFile::exists(db.DatabaseFile + QStringLiteral("-journal")));
        EXPECT_EQ(QFileInfo(db.DatabaseFile).size(), size) << "the file stayed grown";
        RecordSetRef rows = db.SQLSelect(QStringLiteral("SELECT count(*) FROM t WHERE a = 'x'"));
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->IdxField(1).IntegerValue(), 0);
        db.Close();
    }
}
