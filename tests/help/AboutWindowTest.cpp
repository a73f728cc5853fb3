// The About window: the program's version and the SQLite library's version it asks for, and
// a press on the window closing it.
#include "help/AboutQuorSQLite.h"
#include "platform/ui/Label.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
TEST(AboutWindow, ShowsProgramAndSqliteVersionsAndClosesOnAPress)
{
    ScriptedUI::instance().reset();
    AboutQuorSQLite &about = AboutQuorSQLite::Shared();
    about.Show();
    EXPECT_EQ(about.StaticText8().Text(), QStringLiteral(QS_VERSION));
    EXPECT_EQ(about.StaticText17().Text(), QString::fromLatin1(sqlite3_libversion()));
    EXPECT_EQ(about.Title(), "About QuorSQLite");
    saveScreenshot(&about, "about_window");

    QTest::mouseClick(about.contentArea(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(about.IsClosed());
}

TEST(AboutWindow, ScratchDatabaseLeavesNoFileBehind)
{
    EXPECT_EQ(AboutQuorSQLite::queriedSqliteVersion(), QString::fromLatin1(sqlite3_libversion()));
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath("mydb")));
}
} // namespace
