/*
 * Builds a closed SQLite file holding one shop row, tea, for tests to open; a failed EXPECT is
 * only recorded, so the path is returned even then.
 */
#include "AppFixture.h"

#include "platform/sqlite/SQLiteDatabase.h"

QString AppFixture::makeDatabase(const QString &path)
{
    platform::SQLiteDatabase database;
    database.DatabaseFile = path;
    EXPECT_TRUE(database.CreateDatabaseFile()) << database.ErrorMessage().toStdString();
    database.SQLExecute(QStringLiteral("CREATE TABLE shop (id INTEGER PRIMARY KEY, name TEXT)"));
    database.SQLExecute(QStringLiteral("INSERT INTO shop (name) VALUES ('tea')"));
    EXPECT_EQ(database.ErrorCode(), 0) << database.ErrorMessage().toStdString();
    database.Close();
    return path;
}
