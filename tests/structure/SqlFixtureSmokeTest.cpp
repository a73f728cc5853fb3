// The shared fixture opens a window the way a user does; the structure tests build on it.
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include "mainwindow/TABLEBROWSER.h"

#include <gtest/gtest.h>

TEST(SqlFixture, OpensAWindowOnAFileAndReadsValuesBack)
{
    TempDir temp;
    const QString path = temp.path(QStringLiteral("smoke 'x'.sqlite"));
    SqlFixture::run(path, QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (1), (NULL);"));
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT a FROM t ORDER BY rowid")),
              (QStringList{QStringLiteral("1"), QStringLiteral("<null>")}));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT a FROM t WHERE 0")), QStringLiteral("<none>"));
    auto window = SqlFixture::openWindowOn(path);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->myrealdb);
}
