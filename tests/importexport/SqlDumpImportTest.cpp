// SQL dump import: the statement splitter over dump texts, and whole imports through the
// progress sheet into a real main window's file. A dump written by the sqlite3 program and one
// written by the program's own SQL dump both come back as the same database; a failing
// statement is reported with its number and leaves the target exactly as it was.
#include "core/SqlDumpRun.h"
#include "core/ImportExportModule.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "dialogs/GeneralApprovalModal.h"
#include "editors/tableviewereditor1.h"
#include "importexport/ImportExportSheet.h"
#include "importexport/SqlDumpText.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

namespace {

// ---- the statement splitter ----------------------------------------------------------------

struct SplitCase {
    const char *name;
    const char *text;
    // Expected pieces in order, compared exactly: the line ends between statements are gone, while
    // a comment, a line break or a semicolon inside a statement stays, as does the closing
    // semicolon.
    QStringList statements;
};

// The texts pair things that end a statement with lookalikes that don't. In the trigger text four
// semicolons stand before "SELECT 2;", yet only the one after END closes the statement. The text
// of comments and two lone semicolons gives an empty list, and an unclosed string is still
// returned, so that running it can fail instead of the tail being lost silently.
const SplitCase kSplitCases[] = {
    {"LF line ends",
     "CREATE TABLE t(a);\nINSERT INTO t VALUES(1);\n",
     {"CREATE TABLE t(a);", "INSERT INTO t VALUES(1);"}},
    {"CR LF line ends",
     "CREATE TABLE t(a);\r\nINSERT INTO t VALUES(1);\r\n",
     {"CREATE TABLE t(a);", "INSERT INTO t VALUES(1);"}},
    {"CR line ends",
     "CREATE TABLE t(a);\rINSERT INTO t VALUES(1);\r",
     {"CREATE TABLE t(a);", "INSERT INTO t VALUES(1);"}},
    {"two statements on one line",
     "INSERT INTO t VALUES(1);INSERT INTO t VALUES(2);",
     {"INSERT INTO t VALUES(1);", "INSERT INTO t VALUES(2);"}},
    {"semicolon and line break inside a string",
     "INSERT INTO t VALUES('a;\nb;');\nSELECT 1;",
     {"INSERT INTO t VALUES('a;\nb;');", "SELECT 1;"}},
    {"trigger body kept whole",
     "CREATE TRIGGER r AFTER INSERT ON t BEGIN\n  UPDATE t SET a=1;\n  DELETE FROM t WHERE 0;\nEND;\nSELECT 2;",
     {"CREATE TRIGGER r AFTER INSERT ON t BEGIN\n  UPDATE t SET a=1;\n  DELETE FROM t WHERE 0;\nEND;", "SELECT 2;"}},
    {"statement over lines with a comment",
     "-- made by hand\nCREATE TABLE t(\n  a, -- first; column\n  b);\n",
     {"-- made by hand\nCREATE TABLE t(\n  a, -- first; column\n  b);"}},
    {"DEFAULT CURRENT_TIMESTAMP kept",
     "CREATE TABLE t(ts TIMESTAMP DEFAULT CURRENT_TIMESTAMP);",
     {"CREATE TABLE t(ts TIMESTAMP DEFAULT CURRENT_TIMESTAMP);"}},
    {"blank lines, comments and lone semicolons are no statements", "\n\n-- only\n;\n/* note */;\n", {}},
    {"an unfinished last statement is kept",
     "SELECT 1;\nINSERT INTO t VALUES('open",
     {"SELECT 1;", "INSERT INTO t VALUES('open"}},
};

TEST(SqlDumpTextSplit, StatementsEndWhereSQLiteSaysTheyAreComplete)
{
    // EXPECT rather than ASSERT lets the remaining texts run after a mismatch; the case's name in
    // the message tells which one failed.
    for (const SplitCase &c : kSplitCases)
        EXPECT_EQ(SqlDumpText::statements(QString::fromUtf8(c.text)), c.statements) << c.name;
}

TEST(SqlDumpTextSplit, SavepointStatementsAreReadAsSQLiteReadsThem)
{
    using K = SqlDumpText::Savepoint::Kind;
    // The name is expected as SQLite holds it: quotes of any of the styles removed and doubled
    // ones halved, so "a ""b""" gives a "b" and 'it''s' gives it's. The word SAVEPOINT after
    // RELEASE is optional, so in "RELEASE savepoint;" it is the name itself, not the keyword.
    // Texts that merely contain the word release give None and an empty name.
    const std::tuple<const char *, K, const char *> cases[] = {
        {"SAVEPOINT a;", K::Open, "a"},
        {"-- x\nrelease a;", K::Release, "a"},
        {"RELEASE SAVEPOINT \"a \"\"b\"\"\";", K::Release, "a \"b\""},
        {"RELEASE [x y];", K::Release, "x y"},
        {"RELEASE /* c */ 'it''s';", K::Release, "it's"},
        {"RELEASE savepoint;", K::Release, "savepoint"},
        {"RELEASE SAVEPOINT savepoint;", K::Release, "savepoint"},
        {"CREATE TABLE release_(a);", K::None, ""},
        {"SELECT 'RELEASE x';", K::None, ""},
    };
    for (const auto &[text, kind, name] : cases) {
        const SqlDumpText::Savepoint savepoint = SqlDumpText::savepointStatement(QString::fromUtf8(text));
        EXPECT_EQ(savepoint.kind, kind) << text;
        EXPECT_EQ(savepoint.name, QString::fromUtf8(name)) << text;
    }
    // Names match without regard to case for ASCII letters only. The accented pair below differs
    // only in case and must still count as two names.
    EXPECT_TRUE(SqlDumpText::sameSavepoint(QStringLiteral("Quor_A"), QStringLiteral("qUOR_a")));
    EXPECT_FALSE(SqlDumpText::sameSavepoint(QStringLiteral("\u00e9"), QStringLiteral("\u00c9")));
}

TEST(SqlDumpTextSplit, TransactionStatementsAreRecognised)
{
    using T = SqlDumpText::Transaction;
    // END is another spelling of COMMIT, leading comments are skipped, case is ignored and the
    // closing semicolon may be missing. A table called begin_ must not be taken for BEGIN.
    const std::pair<const char *, T> cases[] = {
        {"BEGIN TRANSACTION;", T::Begin},     {"begin immediate;", T::Begin},        {"COMMIT;", T::Commit},
        {"END TRANSACTION;", T::Commit},      {"-- x\nROLLBACK;", T::Rollback},      {"/* a */ commit", T::Commit},
        {"CREATE TABLE begin_(a);", T::None}, {"INSERT INTO t VALUES(1);", T::None},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(SqlDumpText::transactionStatement(QString::fromUtf8(text)), expected) << text;
}

// ---- whole imports -----------------------------------------------------------------------

QByteArray sqlite3Dump(const QString &path)
{
    // Needs a sqlite3 program on the search path; if it can't be started, the result is empty.
    // Being a separate process, it sees only what has been committed to the file, so a dump of the
    // target also shows whether the import's work really reached it.
    QProcess program;
    program.start(QStringLiteral("sqlite3"), {path, QStringLiteral(".dump")});
    program.waitForFinished(20000);
    return program.readAllStandardOutput();
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. The QFile closes as it
// goes out of scope, so the bytes are in the file before an import opens it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A database with what dumps find hard: defaults taken from the clock, AUTOINCREMENT, quotes,
// semicolons and line breaks in values, blobs, NULLs, an index, a trigger and a view.
const char *kSourceScript = R"(
CREATE TABLE "odd ""name""; t" (id INTEGER PRIMARY KEY AUTOINCREMENT, note TEXT, made TIMESTAMP DEFAULT CURRENT_TIMESTAMP, data BLOB);
INSERT INTO "odd ""name""; t" (note, made, data) VALUES ('it''s; fine', '2024-01-02 03:04:05', x'00FF10');
INSERT INTO "odd ""name""; t" (note, made, data) VALUES ('line1' || char(13,10) || 'line2;', NULL, NULL);
CREATE TABLE log (msg TEXT NOT NULL DEFAULT 'none', at TEXT DEFAULT (datetime('now')));
CREATE INDEX log_msg ON log(msg);
CREATE TRIGGER keep_log AFTER INSERT ON "odd ""name""; t" BEGIN
  INSERT INTO log (msg, at) VALUES ('added; ' || new.id, 'x');
END;
CREATE VIEW notes AS SELECT note FROM "odd ""name""; t";
INSERT INTO "odd ""name""; t" (note, made) VALUES ('third', '2024-05-06 07:08:09');
)";

// Each test gets a new fixture with a filled source database. The target is not made here: a test
// calls openTarget() first, then importThroughSheet(), and then reads the target file directly.
class SqlDumpImportRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scripted answers and collected messages live in one instance shared by all tests, so
        // leftovers of an earlier test would answer this one's dialogs or appear among its
        // messages.
        ScriptedUI::instance().reset();
        source = temp.path(QStringLiteral("source.sqlite"));
        SqlFixture::run(source, QString::fromUtf8(kSourceScript));
    }
    void TearDown() override
    {
        // Both checks are needed: a test may fail before it opens a window, and a window can be
        // without a database.
        if (window && window->myrealdb)
            window->myrealdb->Close();
    }

    // The script runs before the window opens the file. The default one creates no table, index,
    // trigger or view, so sqlite_master counts 0 in a fresh target; the tests for refused dumps
    // rely on that count.
    void openTarget(const QString &script = QStringLiteral("PRAGMA user_version=0;"))
    {
        // The path is the same on each call, so a test that loops over cases closes the database
        // and removes the file first; otherwise the script would run on the previous case's
        // result.
        target = temp.path(QStringLiteral("target.sqlite"));
        SqlFixture::run(target, script);
        window = SqlFixture::openWindowOn(target);
        ASSERT_TRUE(window);
    }

    // The progress sheet runs the "importquordump" job on `dump`; `onDialog` answers the
    // dialogs the import shows, in order.
    void importThroughSheet(const QString &dump, std::deque<std::function<void(QDialog *)>> onDialog = {})
    {
        // The sheet takes no arguments: window, command and file reach it through these static
        // members, which must be set before ShowModal(). The window pointer is set anew on each
        // call because openTarget() replaces the window.
        Module1::pwindow = window.get();
        ImportExportModule::ImpExCommand = QStringLiteral("importquordump");
        ImportExportModule::ImpExFile = std::make_shared<platform::FolderItem>(dump);
        auto &actions = ScriptedUI::instance().dialogActions;
        // Actions are used up in order, one for each dialog. Without this empty one for the sheet,
        // the first entry of `onDialog` would go to the sheet instead of to the question that
        // follows it.
        actions.push_back([](QDialog *) {}); // the sheet itself runs and closes
        for (auto &action : onDialog)
            actions.push_back(std::move(action));
        ImportExportSheet sheet;
        sheet.ShowModal();
    }

    // Dumps the source with the program's own writer and returns the bytes. They are empty if the
    // file can't be opened, which the caller checks.
    QByteArray ownDump()
    {
        const QString path = temp.path(QStringLiteral("own.sql"));
        SqlDumpRun run;
        bool done = false, succeeded = false;
        // The result arrives through this callback, so it is set before Start(); `done` is kept
        // apart from `succeeded` to tell a failed run from one that has not ended.
        run.Finished = [&](bool ok) { done = true, succeeded = ok; };
        EXPECT_TRUE(run.Start(source, path));
        // qWait() keeps the event loop turning so that the run can report back; the deadline of 20
        // seconds keeps a run that never reports from hanging the test.
        for (QDeadlineTimer deadline(20000); !done && !deadline.hasExpired();)
            QTest::qWait(20);
        EXPECT_TRUE(done && succeeded) << run.Error.toStdString();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared before the window and therefore destroyed after it.
    TempDir temp;
    QString source;
    QString target;
    std::unique_ptr<TABLEBROWSER> window;
};

// The third insert in the source script fires the trigger once, so log holds one row. An import
// that fired the trigger again while loading the rows would leave a second one, and the final
// comparison would show it.
TEST_F(SqlDumpImportRun, DumpsOfBothWritersComeBackAsTheSameDatabase)
{
    // The sqlite3 dump of the source is both the first input and the yardstick for both imports.
    // The two writers' texts are never compared with each other, only the databases they produce,
    // so they may be laid out differently.
    const QByteArray expected = sqlite3Dump(source);
    // Stops the test if the dump came back empty, and makes sure the default is still written as
    // the keyword rather than as a fixed time.
    ASSERT_TRUE(expected.contains("DEFAULT CURRENT_TIMESTAMP"));
    struct Case {
        const char *name;
        QByteArray dump;
    };
    const Case cases[] = {{"the sqlite3 program's .dump", expected}, {"the program's own SQL dump", ownDump()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.dump.isEmpty());
        // On the first pass there is no window yet. On later ones the old database must be closed
        // before its file is removed and built again under the same name.
        if (window && window->myrealdb)
            window->myrealdb->Close();
        QFile::remove(temp.path(QStringLiteral("target.sqlite")));
        openTarget();
        const QString dump = temp.path(QStringLiteral("in.sql"));
        writeFile(dump, c.dump);
        importThroughSheet(dump);
        EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty())
            << ScriptedUI::instance().messages.join(u'|').toStdString();
        EXPECT_FALSE(window->INTRANSACTION());
        EXPECT_EQ(sqlite3Dump(target), expected);
    }
}

TEST_F(SqlDumpImportRun, ACrLfDumpImportsLikeItsLfForm)
{
    openTarget();
    const QByteArray expected = sqlite3Dump(source);
    const QString dump = temp.path(QStringLiteral("crlf.sql"));
    // Each LF becomes CR LF, including those inside the trigger's body.
    writeFile(dump, QByteArray(expected).replace("\n", "\r\n"));
    importThroughSheet(dump);
    // The trigger's body stood on several lines of the file: its stored text keeps the file's
    // line ends, so the comparison leaves CRs aside.
    EXPECT_EQ(sqlite3Dump(target).replace("\r", ""), QByteArray(expected).replace("\r", ""));
    // Two rows were inserted before the trigger existed and one after it, which makes three.
    EXPECT_EQ(SqlFixture::value(target, QStringLiteral("SELECT count(*) FROM \"odd \"\"name\"\"; t\"")),
              QStringLiteral("3"));
}

TEST_F(SqlDumpImportRun, AFailingStatementLeavesTheTargetAsItWasAndIsReportedByNumber)
{
    // The target starts with rows of its own, so that the dump's DELETE has something to destroy
    // and the comparison with `before` can prove that it was undone.
    openTarget(QStringLiteral("CREATE TABLE kept(a); INSERT INTO kept VALUES (1), (2);"));
    const QByteArray before = sqlite3Dump(target);
    const QString dump = temp.path(QStringLiteral("bad.sql"));
    // BEGIN counts as a command too: BEGIN 1, CREATE 2, INSERT 3, DELETE 4, so the insert into
    // nosuch is number 5. The statements after it would be valid on their own but must leave no
    // trace either.
    writeFile(dump, "BEGIN TRANSACTION;\n"
                    "CREATE TABLE added(a);\n"
                    "INSERT INTO added VALUES (1);\n"
                    "DELETE FROM kept;\n"
                    "INSERT INTO nosuch VALUES (2);\n"
                    "INSERT INTO added VALUES (3);\n"
                    "COMMIT;\n");
    QString question;
    // The question's text is copied out while the dialog is open, and clicking the first button is
    // what brings up the error list read below.
    importThroughSheet(dump, {[&question](QDialog *dialog) {
                           auto &ask = dynamic_cast<GeneralApprovalModal &>(*dialog);
                           question = ask.StaticText1().Text();
                           EXPECT_EQ(ask.PushButton1().Caption(), QStringLiteral("View Errors"));
                           QTest::mouseClick(ask.PushButton1().button(), Qt::LeftButton);
                       }});
    EXPECT_EQ(question, QStringLiteral("There were errors during import.  Nothing was imported."));
    tableviewereditor1 *viewer = tableviewereditor1::Current();
    ASSERT_TRUE(viewer);
    saveScreenshot(viewer, QStringLiteral("importexport_dump_errors"));
    EXPECT_EQ(viewer->EditField1().Text(), QStringLiteral("Command # 5: no such table: nosuch"));
    // The viewer is found through a static Current(), and another test expects that to be null, so
    // it is not left open.
    viewer->Close();
    EXPECT_EQ(sqlite3Dump(target), before);
    EXPECT_FALSE(window->INTRANSACTION());
    // No transaction is left open on the file: another connection can write.
    SqlFixture::run(target, QStringLiteral("INSERT INTO kept VALUES (3);"));
}

TEST_F(SqlDumpImportRun, ACutDumpIsRefusedWhole)
{
    const QByteArray full = sqlite3Dump(source);
    struct Case {
        const char *name;
        qsizetype cut;
        QString error;
    };
    // The first cut leaves only whole statements, so nothing fails in SQLite and only the absent
    // COMMIT gives it away. The second stops just before the trigger's END, so the last statement
    // itself is unfinished and the error is SQLite's own.
    const Case cases[] = {
        {"cut after a whole statement", full.indexOf("CREATE INDEX"),
         QStringLiteral("The dump ends before the COMMIT of its transaction: it is not complete.")},
        {"cut inside the trigger", full.indexOf("END;"), QStringLiteral("incomplete input")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // indexOf() gives -1 when the text is not found; a cut at that place, or at 0, would not
        // test a shortened dump.
        ASSERT_GT(c.cut, 0);
        if (window && window->myrealdb)
            window->myrealdb->Close();
        QFile::remove(temp.path(QStringLiteral("target.sqlite")));
        openTarget();
        const QString dump = temp.path(QStringLiteral("cut.sql"));
        writeFile(dump, full.left(c.cut));
        importThroughSheet(dump, {[](QDialog *dialog) {
                               auto &ask = dynamic_cast<GeneralApprovalModal &>(*dialog);
                               QTest::mouseClick(ask.PushButton1().button(), Qt::LeftButton);
                           }});
        tableviewereditor1 *viewer = tableviewereditor1::Current();
        ASSERT_TRUE(viewer);
        // Only the end is compared, since the command number may stand before the message.
        EXPECT_TRUE(viewer->EditField1().Text().endsWith(c.error)) << viewer->EditField1().Text().toStdString();
        viewer->Close();
        // The tables and rows ahead of the cut were valid, and still none of them may remain.
        EXPECT_EQ(SqlFixture::value(target, QStringLiteral("SELECT count(*) FROM sqlite_master")), QStringLiteral("0"));
    }
}

// The dump's text cannot end the import's own savepoint, whatever its spelling; savepoints the
// dump opens itself it may end (even one named like the import's), and a later failure still
// takes back everything.
TEST_F(SqlDumpImportRun, TheDumpCannotEndTheImportsOwnSavepoint)
{
    struct Case {
        const char *name;
        const char *middle; // between the first and the second table's creation
        const char *last;   // the dump's last statement before its COMMIT
        bool kept;
    };
    // Savepoints nest, and RELEASE takes the newest one of that name. In the fourth case the
    // dump's own savepoint is therefore released legitimately, and the import's must still be
    // there to undo everything when nosuch fails. The first three have no savepoint of their own
    // to release, so the import must be refused.
    const Case cases[] = {
        {"the import's savepoint released", "RELEASE quorsqlite_dump_import;", "SELECT 1;", false},
        {"released in quotes and capitals", "RELEASE SAVEPOINT \"QUORSQLITE_DUMP_IMPORT\";", "SELECT 1;", false},
        {"released as a string", "release 'quorsqlite_dump_import';", "SELECT 1;", false},
        {"its own savepoint, then a failure",
         "SAVEPOINT quorsqlite_dump_import; INSERT INTO first VALUES (2); RELEASE quorsqlite_dump_import;",
         "INSERT INTO nosuch VALUES (1);", false},
        {"its own savepoint", "SAVEPOINT mine; INSERT INTO first VALUES (2); RELEASE SAVEPOINT mine;", "SELECT 1;",
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (window && window->myrealdb)
            window->myrealdb->Close();
        QFile::remove(temp.path(QStringLiteral("target.sqlite")));
        openTarget();
        const QString dump = temp.path(QStringLiteral("savepoint.sql"));
        writeFile(dump, QByteArray("BEGIN TRANSACTION;\nCREATE TABLE first(a);\nINSERT INTO first VALUES (1);\n") +
                            c.middle + "\nCREATE TABLE second(b);\nINSERT INTO second VALUES (1);\n" + c.last +
                            "\nCOMMIT;\n");
        // The answer is queued for every case, although the kept one should ask nothing. The
        // second button declines the error list, so no viewer has to be closed.
        importThroughSheet(dump, {[](QDialog *dialog) {
                               QTest::mouseClick(dynamic_cast<GeneralApprovalModal &>(*dialog).PushButton2().button(),
                                                 Qt::LeftButton);
                           }});
        ScriptedUI::instance().dialogActions.clear(); // no question when the import was kept
        // A kept import leaves exactly the tables first and second, hence 2; a refused one leaves
        // neither, even though the first was created before the savepoint statements ran.
        EXPECT_EQ(SqlFixture::value(target, QStringLiteral("SELECT count(*) FROM sqlite_master")),
                  c.kept ? QStringLiteral("2") : QStringLiteral("0"));
        EXPECT_FALSE(window->INTRANSACTION());
    }
}

TEST_F(SqlDumpImportRun, AnsweringCancelShowsNoErrorList)
{
    openTarget();
    const QString dump = temp.path(QStringLiteral("bad.sql"));
    // This dump has no BEGIN or COMMIT, so the table t, created without error, can only disappear
    // again through the import's own rollback.
    writeFile(dump, "CREATE TABLE t(a);\nINSERT INTO nosuch VALUES (1);\n");
    importThroughSheet(dump, {[](QDialog *dialog) {
                           QTest::mouseClick(dynamic_cast<GeneralApprovalModal &>(*dialog).PushButton2().button(),
                                             Qt::LeftButton);
                       }});
    EXPECT_EQ(tableviewereditor1::Current(), nullptr);
    EXPECT_EQ(SqlFixture::value(target, QStringLiteral("SELECT count(*) FROM sqlite_master")), QStringLiteral("0"));
}

TEST_F(SqlDumpImportRun, WithoutALocalDatabaseTheUserIsAskedToConnect)
{
    openTarget();
    window->myrealdb->Close();
    // The second reference keeps the database object alive while the window has none, so that it
    // can be put back after the import and TearDown() finds the window as usual.
    auto keep = window->myrealdb;
    window->myrealdb.reset();
    const QString dump = temp.path(QStringLiteral("in.sql"));
    writeFile(dump, "CREATE TABLE t(a);\n");
    importThroughSheet(dump);
    window->myrealdb = keep;
    // Compares the whole list, so the request must appear exactly once and with no other message.
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QStringLiteral("Please connect to a database first.")});
}

} // namespace
