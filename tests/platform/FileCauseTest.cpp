// SQLite's failures on a file name their real cause and the path: a path that is missing or a
// folder at the opening, a file removed or replaced by another program while it is open, a
// folder that takes no journal. Real files, real connections of the system SQLite.
#include "platform/sqlite/SqliteApi.h"
#include "platform/sqlite/SqliteConnection.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "support/UnwritableFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

using platform::SqliteConnection;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own connection and
// its own temporary folder.
class FileCause : public ::testing::Test {
protected:
    QString makeDatabase(const QString &name)
    {
        const QString file = temp.path(name);
        // Some names carry a subfolder, such as "other/r.sqlite", and SQLite creates a file but
        // not the folder it lies in.
        QDir().mkpath(QFileInfo(file).path());
        SqlFixture::run(file, QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (1);"));
        return file;
    }
    static QString quoted(const QString &path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

    SqliteConnection connection{platform::SqliteApi::system()};
    TempDir temp;
};

TEST_F(FileCause, AnOpeningNamesThePathAndWhatStandsThere)
{
    // The folder bears a database's suffix, so only a look at the disk, not at the name, can tell
    // that it is no file.
    const QString folder = temp.path(QStringLiteral("a folder.sqlite"));
    QDir().mkpath(folder);
    struct Case {
        const char *name;
        QString path;
        QString cause;
    };
    const QString missing = temp.path(QStringLiteral("gone.sqlite"));
    const QString nowhere = temp.path(QStringLiteral("no such folder/x.sqlite"));
    const Case cases[] = {
        {"a folder", folder, quoted(folder) + QStringLiteral(" is a folder, not a database file")},
        {"a missing file", missing, quoted(missing) + QStringLiteral(" does not exist")},
        {"a missing folder", nowhere,
         quoted(nowhere) + QStringLiteral(" does not exist: there is no folder ") +
             quoted(temp.path(QStringLiteral("no such folder")))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Existing mode must not create the missing file. The assertion stops the test if an
        // opening succeeds, since the message compared next would then describe no failure.
        ASSERT_FALSE(connection.open(c.path, {}, SqliteConnection::OpenMode::Existing));
        EXPECT_EQ(connection.message(), QStringLiteral("unable to open database file (") + c.cause + QLatin1Char(')'));
    }
}

TEST_F(FileCause, AFileRemovedOrReplacedByAnotherProgramIsNamedAtTheNextEdit)
{
    // One connection serves both passes, each on a file of its own name, and is closed at the end
    // of a pass before the next one opens.
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        const QString file = makeDatabase(replaced ? QStringLiteral("r.sqlite") : QStringLiteral("d.sqlite"));
        ASSERT_TRUE(connection.open(file, {}, SqliteConnection::OpenMode::Existing));
        // Unix allows an open file to be removed: the connection keeps its descriptor to the old
        // file while the path is already free. QFile::copy does not overwrite, so the replaced
        // case needs this removal first as well.
        ASSERT_TRUE(QFile::remove(file));
        if (replaced) {
            ASSERT_TRUE(QFile::copy(makeDatabase(QStringLiteral("other/r.sqlite")), file));
        }
        // SQLite notices before writing that the path no longer leads to the file it holds open,
        // and reports this as a read-only database. The text in parentheses is what tells a
        // removed file from a replaced one.
        EXPECT_FALSE(connection.execute(QStringLiteral("INSERT INTO t VALUES (2)")));
        EXPECT_EQ(connection.message(), QStringLiteral("attempt to write a readonly database (the file ") +
                                            quoted(file) +
                                            (replaced ? QStringLiteral(" was replaced by another program)")
                                                      : QStringLiteral(" was removed by another program)")));
        connection.close();
    }
}

TEST_F(FileCause, AFolderThatTakesNoJournalIsNamed)
{
    const QString file = makeDatabase(QStringLiteral("locked/shop.sqlite"));
    ASSERT_TRUE(connection.open(file, {}, SqliteConnection::OpenMode::Existing));
    // The folder is locked only after the database was made and opened, so the failure falls on
    // the INSERT, the first statement here that needs a journal. The object is local and is
    // therefore destroyed before the fixture's temporary folder.
    UnwritableFolder folder(temp.path(QStringLiteral("locked")));
    ASSERT_TRUE(folder.ok());
    EXPECT_FALSE(connection.execute(QStringLiteral("INSERT INTO t VALUES (2)")));
    EXPECT_EQ(connection.message(), QStringLiteral("unable to open database file (the folder ") +
                                        quoted(temp.path(QStringLiteral("locked"))) +
                                        QStringLiteral(" is not writable, so the journal beside the file cannot "
                                                       "be made)"));
}

} // namespace
