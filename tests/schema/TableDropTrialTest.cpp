// The trial before a table drop finds what the drop would break as the drop itself does (SQLite
// judging the schema with the table gone), but where the drop deletes no rows first it does not do
// the drop's work on the table's pages only to roll it back: a big table's trial reads a small
// part of the file. Where an enforced foreign key names the table (from another table or from
// itself) the trial drops it for real, so a refusal is still found. The file stays as it was.
#include "platform/sqlite/SQLiteDatabase.h"
#include "support/QStringPrinting.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "schema/DatabaseRebuildConnection.h"
#include "schema/SchemaBreakage.h"
#include "schema/TableDropCheck.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace {

const char *const kSchema =
    "CREATE TABLE big(a INTEGER PRIMARY KEY, b TEXT);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)"
    " INSERT INTO big SELECT i, printf('%0200d', i) FROM n;"
    "CREATE INDEX big_b ON big(b);"
    "CREATE TABLE log(x);"
    "CREATE VIEW counted AS SELECT count(*) FROM big;"
    "CREATE VIEW other AS SELECT x FROM log;"
    "CREATE TRIGGER log_copies AFTER INSERT ON log BEGIN INSERT INTO big(b) VALUES (new.x); END;"
    "CREATE TRIGGER big_own AFTER DELETE ON BIG BEGIN DELETE FROM big WHERE a = old.a + 1; END;"
    "CREATE TABLE tree(id INTEGER PRIMARY KEY, parent REFERENCES tree(id) ON DELETE RESTRICT);"
    "INSERT INTO tree VALUES (1, NULL), (2, 1);"
    "CREATE VIEW leaves AS SELECT id FROM tree WHERE parent IS NOT NULL;";

// What this process has read through system calls (SQLite reads its pages so), in bytes.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    return 0;
}

class TableDropTrial : public ::testing::Test {
protected:
    TempDir dir;
    QString path = dir.path(QStringLiteral("drop.sqlite"));

    void SetUp() override { SqlFixture::run(path, QString::fromLatin1(kSchema)); }

    QStringList schema() const
    {
        return SqlFixture::column(path, QStringLiteral("SELECT type || ':' || name || ':' || sql FROM sqlite_master "
                                                       "ORDER BY name"));
    }

    // What a real drop of `table` breaks, as SQLite says once it is gone (rolled back after).
    QStringList brokenByARealDrop(const QString &table)
    {
        platform::SQLiteDatabase db;
        db.DatabaseFile = path;
        EXPECT_TRUE(db.Connect());
        DatabaseRebuildConnection connection(db);
        const QStringList before = SchemaBreakage::find(connection);
        connection.execute(QStringLiteral("SAVEPOINT real_drop"));
        EXPECT_TRUE(connection.execute(QStringLiteral("DROP TABLE ") + table)) << connection.error().toStdString();
        const QStringList broken = SchemaBreakage::newlyBroken(before, SchemaBreakage::find(connection));
        connection.execute(QStringLiteral("ROLLBACK TO real_drop"));
        connection.execute(QStringLiteral("RELEASE real_drop"));
        return broken;
    }
};

} // namespace

TEST_F(TableDropTrial, FindsWhatTheDropBreaksWithoutReadingTheTable)
{
    const QStringList expected = brokenByARealDrop(QStringLiteral("big"));
    ASSERT_EQ(expected.size(), 2) << expected.join(u'|').toStdString(); // the view and the other table's trigger
    const QStringList schemaBefore = schema();
    platform::SQLiteDatabase db;
    db.DatabaseFile = path;
    ASSERT_TRUE(db.Connect());
    DatabaseRebuildConnection connection(db);
    for (const bool foreignKeys : {false, true}) {
        SCOPED_TRACE(foreignKeys ? "foreign keys enforced" : "foreign keys off");
        connection.execute(QStringLiteral("PRAGMA foreign_keys = ") + (foreignKeys ? "ON" : "OFF"));
        const qint64 readBefore = bytesRead();
        const TableDropCheck::Effects effects = TableDropCheck::of(connection, {QStringLiteral("big")});
        const qint64 read = bytesRead() - readBefore;
        EXPECT_EQ(effects.broken, expected);
        EXPECT_TRUE(effects.refused.isEmpty()) << effects.refused.join(u'|').toStdString();
        // The drop's own work reads every page of the table and its index: some 17 MB.
        EXPECT_LT(read, QFileInfo(path).size() / 10) << read << " bytes read of " << QFileInfo(path).size();
        EXPECT_EQ(schema(), schemaBefore);
        EXPECT_EQ(connection.query(QStringLiteral("PRAGMA legacy_alter_table"))->IdxField(1).IntegerValue(), 0);
    }
}

// A table whose rows refer to each other ON DELETE RESTRICT: with the keys enforced its drop is
// refused (SQLite deletes its rows first), without them it goes, breaking the view on it.
TEST_F(TableDropTrial, ATableNamedByAnEnforcedKeyIsDroppedForRealInTheTrial)
{
    const QStringList brokenView = brokenByARealDrop(QStringLiteral("tree"));
    platform::SQLiteDatabase db;
    db.DatabaseFile = path;
    ASSERT_TRUE(db.Connect());
    DatabaseRebuildConnection connection(db);
    connection.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    const TableDropCheck::Effects enforced = TableDropCheck::of(connection, {QStringLiteral("tree")});
    ASSERT_EQ(enforced.refused.size(), 1);
    EXPECT_TRUE(enforced.refused.front().contains(QLatin1String("FOREIGN KEY constraint failed")))
        << enforced.refused.front().toStdString();
    connection.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    const TableDropCheck::Effects off = TableDropCheck::of(connection, {QStringLiteral("tree")});
    EXPECT_TRUE(off.refused.isEmpty()) << off.refused.join(u'|').toStdString();
    EXPECT_EQ(off.broken, brokenView);
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT count(*) FROM tree")), QStringList{"2"});
}

// The question names the dropped tables' own rows, counted only up to a thousand: a big table is
// "more than 1000 rows", so the question never waits for its rows to be read through.
TEST_F(TableDropTrial, ADroppedTablesOwnRowsAreCountedUpToAThousand)
{
    SqlFixture::run(path,
                    QStringLiteral("CREATE TABLE thousand(x); CREATE TABLE one_more(x); CREATE TABLE empty(x);"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001)"
                                   " INSERT INTO one_more SELECT i FROM n;"
                                   "INSERT INTO thousand SELECT x FROM one_more WHERE x <= 1000;"));
    struct Case {
        const char *table;
        QStringList ownRows;
    };
    const Case cases[] = {
        {"tree", {QStringLiteral("2 rows of tree")}},
        {"thousand", {QStringLiteral("1000 rows of thousand")}},
        {"one_more", {QStringLiteral("more than 1000 rows of one_more")}},
        {"big", {QStringLiteral("more than 1000 rows of big")}},
        {"empty", {}},
    };
    platform::SQLiteDatabase db;
    db.DatabaseFile = path;
    ASSERT_TRUE(db.Connect());
    DatabaseRebuildConnection connection(db);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(TableDropCheck::of(connection, {QString::fromLatin1(c.table)}).ownRows, c.ownRows);
    }
}
