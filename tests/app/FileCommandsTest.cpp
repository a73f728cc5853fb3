// The main window's File commands that write or clean files: the SQL dump, and the gremlin
// remover's report and the full-text indexes it leaves.
#include "AppFixture.h"

#include "core/SqlDumpRun.h"
#include "mainwindow/SQLiteDumpShell.h"
#include "core/SQLiteDatabaseClass.h"
#include "support/FullDisk.h"
#include "support/QStringPrinting.h"
#include "support/Sqlite3Program.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FileCommands : public AppFixture {
protected:
    // Opens `path` as the window's local database, as an opening does.
    TABLEBROWSER &windowOn(const QString &path)
    {
        TABLEBROWSER &window = browser(1);
        auto database = std::make_shared<SQLiteDatabaseClass>();
        database->DatabaseFile = path;
        database->Connect();
        database->setDatabaseName(QFileInfo(path).fileName());
        window.myrealdb = database;
        return window;
    }

    void waitForDump(TABLEBROWSER &window) { QTRY_VERIFY_WITH_TIMEOUT(!window.DumpShell().IsRunning(), 10000); }
};

TEST(SqlDumpName, TheLastExtensionMakesWayForSql)
{
    EXPECT_EQ(SqlDumpRun::suggestedName(QStringLiteral("a.b.sqlite")), QStringLiteral("a.b.sql"));
    EXPECT_EQ(SqlDumpRun::suggestedName(QStringLiteral("shop")), QStringLiteral("shop.sql"));
    EXPECT_EQ(SqlDumpRun::suggestedName(QString()), QStringLiteral(".sql"));
}

TEST_F(FileCommands, DumpWorksWithPathsFullOfShellSyntax)
{
    startUp();
    const QString folder = temp.path(QStringLiteral("we ird $HOME; 'q\" `x`"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = makeDatabase(folder + QStringLiteral("/-lead $x;'\".sqlite"));
    const QString target = folder + QStringLiteral("/-out; rm -rf \"$HOME\".sql");
    TABLEBROWSER &window = windowOn(source);
    ScriptedUI::instance().saveFiles.push_back(target);
    ScriptedUI::instance().dialogActions.push_back([](QDialog *) {}); // the progress sheet, left to run
    EXPECT_TRUE(choose("FileDumpDatabaseassqlfile", &window));
    waitForDump(window);
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QStringLiteral("Done.  The dump was written to ") + target});
    const QByteArray dump = contentsOf(target);
    EXPECT_TRUE(dump.contains("CREATE TABLE shop")) << dump.constData();
    EXPECT_TRUE(dump.contains("'tea'"));
}

TEST_F(FileCommands, AFailedDumpLeavesTheTargetAsItWasAndSaysWhy)
{
    startUp();
    const QString source = temp.path(QStringLiteral("not a database.sqlite"));
    writeFile(source, QByteArray(4096, 'x'));
    const QString target = temp.path(QStringLiteral("keep.sql"));
    writeFile(target, "-- an earlier dump\n");
    TABLEBROWSER &window = windowOn(source);
    ScriptedUI::instance().saveFiles.push_back(target);
    ScriptedUI::instance().dialogActions.push_back([](QDialog *) {}); // the progress sheet, left to run
    choose("FileDumpDatabaseassqlfile", &window);
    waitForDump(window);
    EXPECT_EQ(contentsOf(target), QByteArray("-- an earlier dump\n"));
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages[0].startsWith(QStringLiteral("The SQL dump failed: ")));
    EXPECT_FALSE(ScriptedUI::instance().messages.contains(QStringLiteral("Done.")));
    EXPECT_EQ(QDir(temp.root()).entryList({QStringLiteral("keep.sql*")}, QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(FileCommands, AMissingProgramIsReportedNotDone)
{
    startUp();
    TABLEBROWSER &window = windowOn(makeDatabase(temp.path(QStringLiteral("shop.db"))));
    const QString saved = SqlDumpRun::program();
    SqlDumpRun::program() = temp.path(QStringLiteral("no-such-sqlite3"));
    ScriptedUI::instance().saveFiles.push_back(temp.path(QStringLiteral("shop.sql")));
    choose("FileDumpDatabaseassqlfile", &window);
    SqlDumpRun::program() = saved;
    QTRY_COMPARE_WITH_TIMEOUT(ScriptedUI::instance().messages.size(), 1, 5000);
    EXPECT_TRUE(ScriptedUI::instance().messages[0].startsWith(QStringLiteral("The SQL dump failed: ")));
    EXPECT_FALSE(QFile::exists(temp.path(QStringLiteral("shop.sql"))));
}

TEST_F(FileCommands, RemoveGremlinsSaysDoneOnlyAfterACleaning)
{
    startUp();
    // The file dialog is cancelled: nothing was cleaned, so nothing is reported as done.
    EXPECT_TRUE(choose("FileRemoveGremlinsfromadatabase", &browser(1)));
    EXPECT_FALSE(ScriptedUI::instance().messages.contains(QStringLiteral("Done.")));
}

// Full-text indexes with gremlins in their text: a table that keeps its own text, and an index of
// another table's text that no trigger keeps, whose rebuild the user takes when asked. The
// cleaning leaves the tables SQLite writes itself to it; the sqlite3 program then finds every
// index sound and each cleaned word in it.
TEST_F(FileCommands, RemoveGremlinsLeavesEveryFullTextIndexSound)
{
    startUp();
    const QString path = temp.path(QStringLiteral("indexed.sqlite"));
    ASSERT_EQ(runSqlite3({QStringLiteral("-bail"), path},
                         "CREATE VIRTUAL TABLE notes USING fts5(body);\n"
                         "CREATE TABLE docs(id INTEGER PRIMARY KEY, body TEXT);\n"
                         "CREATE VIRTUAL TABLE docs_text USING fts5(body, content='docs', content_rowid='id');\n"
                         "INSERT INTO notes VALUES ('tab' || char(27) || 'escape'), ('caf' || char(233) || ' ' ||"
                         " char(945, 946) || ' menu');\n"
                         "INSERT INTO docs VALUES (1, 'bell' || char(7) || 'ring'), (2, 'plain');\n"
                         "INSERT INTO docs_text(docs_text) VALUES ('rebuild');\n")
                  .problems(),
              QString());
    ScriptedUI &ui = ScriptedUI::instance();
    ui.openFiles.push_back(path);
    ui.answers.push_back(platform::MsgBoxAnswer::Ok);  // every table of the file
    ui.answers.push_back(platform::MsgBoxAnswer::Yes); // docs_text rebuilt
    EXPECT_TRUE(
        choose("FileRemoveGremlinsfromadatabase", &windowOn(makeDatabase(temp.path(QStringLiteral("shop.db"))))));
    QTRY_VERIFY_WITH_TIMEOUT(ui.messages.contains(QStringLiteral("Done.")), 30000);
    EXPECT_EQ(ui.messages.size(), 3) << ui.messages.join(u'\n').toStdString();
    EXPECT_TRUE(ui.messages.value(1).startsWith(QStringLiteral("docs_text indexes the text of docs")));

    const Sqlite3Run checked =
        runSqlite3({QStringLiteral("-bail"), path},
                   "INSERT INTO notes(notes, rank) VALUES ('integrity-check', 1);\n"
                   "INSERT INTO docs_text(docs_text, rank) VALUES ('integrity-check', 1);\n"
                   "PRAGMA integrity_check;\n"
                   "SELECT body FROM notes ORDER BY rowid;\n"
                   "SELECT rowid FROM notes WHERE notes MATCH 'tabescape OR menu' ORDER BY rowid;\n"
                   "SELECT body FROM docs ORDER BY id;\n"
                   "SELECT rowid FROM docs_text WHERE docs_text MATCH 'bellring';\n");
    EXPECT_EQ(checked.problems(), QString());
    EXPECT_EQ(checked.lines(), (QStringList{QStringLiteral("ok"), QStringLiteral("tabescape"),
                                            QStringLiteral("caf\u00e9  menu"), QStringLiteral("1"), QStringLiteral("2"),
                                            QStringLiteral("bellring"), QStringLiteral("plain"), QStringLiteral("1")}));
}

TEST_F(FileCommands, CommitWithoutATransactionSendsNothing)
{
    startUp();
    TABLEBROWSER &window = windowOn(makeDatabase(temp.path(QStringLiteral("shop.db"))));
    EXPECT_FALSE(choose("EditCOMMITTRANSACTION", &window));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_FALSE(window.INTRANSACTION());
}

// The disk fills up while the dump is written: the earlier dump stays whole, no temporary
// file is left, and the user hears that the dump failed, never "Done.".
TEST_F(FileCommands, ADumpOnAFullDiskKeepsTheEarlierDump)
{
    startUp();
    TABLEBROWSER &window = windowOn(makeDatabase(temp.path(QStringLiteral("shop.db"))));
    const QString target = temp.path(QStringLiteral("keep.sql"));
    writeFile(target, "-- an earlier dump\n");
    ScriptedUI::instance().saveFiles.push_back(target);
    ScriptedUI::instance().dialogActions.push_back([](QDialog *) {}); // the progress sheet, left to run
    {
        FileSizeLimit disk(64);
        choose("FileDumpDatabaseassqlfile", &window);
        waitForDump(window);
    }
    EXPECT_EQ(contentsOf(target), QByteArray("-- an earlier dump\n"));
    ASSERT_EQ(ScriptedUI::instance().messages.size(), 1);
    EXPECT_TRUE(ScriptedUI::instance().messages[0].startsWith(QStringLiteral("The SQL dump failed: ")))
        << ScriptedUI::instance().messages[0].toStdString();
    EXPECT_EQ(QDir(temp.root()).entryList({QStringLiteral("keep.sql*")}, QDir::Files | QDir::Hidden).size(), 1);
}

// Quitting saves the preferences; when that fails on a full disk the old file stays as it was,
// the failure goes to the standard error stream (no box holds the quit up), and the program quits.
TEST_F(FileCommands, AFailedPreferencesSaveAtQuitSaysSoAndStillQuits)
{
    startUp();
    Prefsmodule::savepreferences();
    Prefsmodule::finishsavingpreferences();
    const QString prefs = Prefsmodule::prefsfile().NativePath();
    const QByteArray before = contentsOf(prefs);
    ASSERT_FALSE(before.isEmpty());
    ScriptedUI::instance().reset();
    Prefsmodule::querylimit = 4321;
    int exitCode = -1;
    {
        FileSizeLimit disk(64);
        QTimer::singleShot(0, [this] { choose("FileQuit", &browser(1)); });
        QTimer stuck; // ends the loop when quitting never happens
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        stuck.start(20000);
        testing::internal::CaptureStderr();
        exitCode = QCoreApplication::exec();
    }
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList());
    // The stream went to a file under the same size limit: only its start is there to read.
    EXPECT_EQ(told.rfind("QuorSQLite: Could not create your preferences file", 0), 0u) << told;
    EXPECT_EQ(contentsOf(prefs), before);
    EXPECT_EQ(QDir(QFileInfo(prefs).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
