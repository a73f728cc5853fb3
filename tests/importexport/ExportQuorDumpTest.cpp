// The SQL dump options window and the dump it starts, in a real main window over a real SQLite
// file: what Okay, Cancel and Escape leave in currentexport, the tick-all and untick-all
// picture buttons, the height that follows the number of tables, no export without a ticked
// table, and a real dump of two of three tables (one with a hostile name, one a decoy that an
// unescaped name pattern would match) that reloads in sqlite3 to exactly those tables.
#include "core/SqlDumpRun.h"
#include "core/ExportClass.h"
#include "core/ImportExportModule.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "importexport/ExportQuorDump.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/text/StoredText.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/Sqlite3Program.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// Holds an apostrophe, double quotes, both of LIKE's wildcards and a backslash at the very end, so
// it goes wrong if quoting is left out for SQL text, for identifiers, for patterns or for command
// arguments.
const QString kHostile = QStringLiteral("o'd \"t\" 50%_x\\");
// Differs from kHostile in one character: Z stands where kHostile has the underscore. LIKE's
// underscore matches any one character, so kHostile used as a raw pattern would match this name
// too.
const QString kDecoy = QStringLiteral("o'd \"t\" 50%Zx\\");

// Copies the stored choice slot by slot, slot 0 included. The tests below expect slot 0 to be an
// empty string with the chosen names from slot 1 on, so an empty choice has Ubound 0, not -1.
QStringList tableNames(const ExportClass &options)
{
    QStringList names;
    // Ubound is the last valid index rather than a count, hence the <=.
    for (int64_t i = 0; i <= options.tablenames.Ubound(); ++i)
        names << options.tablenames[i];
    return names;
}

// Gives one string per row, the name from column 1 followed by the tick of column 0: "alpha+" is a
// ticked row, "alpha-" an unticked one. One comparison then checks names, order and ticks
// together.
QStringList listedTables(const ExportQuorDump &dialog)
{
    QStringList names;
    for (int row = 0; row < dialog.ListBox1().ListCount(); ++row)
        names << dialog.ListBox1().Cell(row, 1) + QLatin1String(dialog.ListBox1().CellCheck(row, 0) ? "+" : "-");
    return names;
}

// A press on a picture button and its release, released where the test says.
void clickPicture(platform::Canvas &canvas, QPoint releaseAt = QPoint(5, 5))
{
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&canvas, releaseAt);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, releaseAt);
}

// A test first calls openOn, which makes the database and its window, and then runCommand, which
// queues the answers and runs the menu command. Results are read from
// ImportExportModule::currentexport and from what ScriptedUI recorded.
class ExportQuorDumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ScriptedUI's instance and currentexport outlive a test, so answers, messages or options
        // left by an earlier one would otherwise be taken for this one's.
        ScriptedUI::instance().reset();
        ImportExportModule::currentexport.reset();
        path = temp.path(QStringLiteral("dump.sqlite"));
    }
    void TearDown() override
    {
        // Either pointer may be null here: a test can stop before its window opens, and one test
        // drops myrealdb itself.
        if (window && window->myrealdb)
            window->myrealdb->Close();
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return.
    void openOn(const QString &sql)
    {
        SqlFixture::run(path, sql);
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
        // Cleared a second time, so that nothing recorded while the window opened counts in the
        // tests' checks of messages and modalTitles.
        ScriptedUI::instance().reset();
    }
    // Runs the command; `act` answers its options window.
    // `dumpRuns`: the dump starts, and its progress sheet is left to run.
    void runCommand(std::function<void(ExportQuorDump &)> act, bool dumpRuns = false)
    {
        // The answers must be queued before the command runs, in the order its windows appear:
        // options first, then the progress sheet. The cast is to a reference, so a different
        // dialog turning up here throws instead of being answered by mistake.
        ScriptedUI::instance().dialogActions.push_back(
            [act](QDialog *dialog) { act(dynamic_cast<ExportQuorDump &>(*dialog)); });
        if (dumpRuns)
            ScriptedUI::instance().dialogActions.push_back([](QDialog *) {});
        EXPECT_FALSE(window->HandleMenuItem(QStringLiteral("ExportQuorMysqlDump")));
    }

    // Members are destroyed in reverse order, so the window goes before the directory that holds
    // its file.
    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

TEST_F(ExportQuorDumpTest, ReturnStoresEveryTableAndTheInitialOptions)
{
    openOn(QStringLiteral("CREATE TABLE alpha (a); CREATE TABLE beta (b);"));
    QStringList listed;
    // Starts as true so that the check after the command can pass only if the dialog was really
    // shown and read.
    bool runExternallyEnabled = true;
    runCommand([&](ExportQuorDump &dialog) {
        saveScreenshot(&dialog, QStringLiteral("importexport_dump_options"));
        listed = listedTables(dialog);
        EXPECT_EQ(dialog.Title(), QStringLiteral("Export Quor Dump"));
        EXPECT_EQ(dialog.Width(), 440);
        // The lowest height: two rows would need only 2 * 16 + 65 = 97.
        EXPECT_EQ(dialog.Height(), 215);
        EXPECT_EQ(dialog.CheckBox1().Caption(), QStringLiteral("Add Drop Table Command"));
        EXPECT_EQ(dialog.PushButton1().Caption(), QStringLiteral("Okay"));
        EXPECT_EQ(ScreenFit::ownerOf(dialog), window.get());
        runExternallyEnabled = dialog.CheckBox4().isEnabled();
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(listed, (QStringList{QStringLiteral("alpha+"), QStringLiteral("beta+")}));
    EXPECT_FALSE(runExternallyEnabled);
    const ExportClass &options = platform::deref(ImportExportModule::currentexport);
    EXPECT_EQ(tableNames(options), (QStringList{QString(), QStringLiteral("alpha"), QStringLiteral("beta")}));
    EXPECT_TRUE(options.adddrop);
    EXPECT_TRUE(options.addcreatetable);
    EXPECT_FALSE(options.includecontents);
    EXPECT_FALSE(options.runexternally);
    EXPECT_FALSE(options.showsummary);
    EXPECT_FALSE(Module1::modalresponse);
    // The dump was started: its save dialog was cancelled.
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QStringLiteral("Could not create a dump file.")});
}

TEST_F(ExportQuorDumpTest, CancelAndEscapeLeaveTheStoredOptionsAlone)
{
    openOn(QStringLiteral("CREATE TABLE alpha (a);"));
    // A recognisable object to find again afterwards; the options in it do not matter.
    auto previous = std::make_shared<ExportClass>();
    ImportExportModule::currentexport = previous;
    const std::function<void(ExportQuorDump &)> answers[] = {
        [](ExportQuorDump &dialog) { QTest::mouseClick(dialog.PushButton2().button(), Qt::LeftButton); },
        [](ExportQuorDump &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
    };
    for (const auto &answer : answers) {
        // Set to true before each answer, so that false afterwards shows this run cleared it and
        // not an earlier one.
        Module1::modalresponse = true;
        runCommand(answer);
        EXPECT_FALSE(Module1::modalresponse);
        // Compares the pointers, so a new object with equal options would fail too.
        EXPECT_EQ(ImportExportModule::currentexport, previous);
    }
    // A dump that starts without a save target reports an error, as the test above shows, so no
    // message here means none was started. The two titles are the options window, once per answer.
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_EQ(ScriptedUI::instance().modalTitles.size(), 2);
}

TEST_F(ExportQuorDumpTest, PictureButtonsUntickAndTickEveryRow)
{
    openOn(QStringLiteral("CREATE TABLE alpha (a); CREATE TABLE beta (b); CREATE TABLE gamma (c);"));
    QStringList afterUntick, afterTick;
    runCommand([&](ExportQuorDump &dialog) {
        // Changes one option from its initial state. It must show up as includecontents after
        // Okay, and must be off again at the next showing.
        dialog.CheckBox3().setValue(true);
        clickPicture(dialog.Canvas24(), QPoint(300, -40)); // released outside: still acts
        afterUntick = listedTables(dialog);
        clickPicture(dialog.Canvas25());
        afterTick = listedTables(dialog);
        // Unticks again after the tick-all, so that Okay is pressed with no table chosen.
        clickPicture(dialog.Canvas24());
        dialog.PushButton1().Push();
    });
    EXPECT_EQ(afterUntick, (QStringList{QStringLiteral("alpha-"), QStringLiteral("beta-"), QStringLiteral("gamma-")}));
    EXPECT_EQ(afterTick, (QStringList{QStringLiteral("alpha+"), QStringLiteral("beta+"), QStringLiteral("gamma+")}));
    // Okay with nothing ticked stores an empty choice and starts no dump.
    const ExportClass &options = platform::deref(ImportExportModule::currentexport);
    // Only the blank slot 0 is left.
    EXPECT_EQ(options.tablenames.Ubound(), 0);
    EXPECT_TRUE(options.includecontents);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_EQ(ScriptedUI::instance().modalTitles.size(), 1);

    // The next showing starts again from every table ticked and the initial options.
    runCommand([&](ExportQuorDump &dialog) {
        afterTick = listedTables(dialog);
        EXPECT_FALSE(dialog.CheckBox3().Value());
        dialog.PushButton2().Push();
    });
    EXPECT_EQ(afterTick, (QStringList{QStringLiteral("alpha+"), QStringLiteral("beta+"), QStringLiteral("gamma+")}));
}

TEST_F(ExportQuorDumpTest, HeightFollowsTheNumberOfTables)
{
    struct Case {
        int tables;
        int expected;
    };
    // The height is 16 per table plus 65, kept between 215 and the limit given. 9 tables need 209
    // and get 215; 10 need 225 and 40 need 705, both kept; 41 need 721 and are cut to 710.
    const Case cases[] = {{0, 215}, {9, 215}, {10, 225}, {40, 705}, {41, 710}, {200, 710}};
    for (const Case &c : cases)
        EXPECT_EQ(ExportQuorDump::heightFor(c.tables, 710), c.expected) << c.tables << " tables";

    QString sql;
    // Twelve tables need 257, which is above the lowest height, so the window's height really
    // depends on the count.
    for (int i = 0; i < 12; ++i)
        sql += QStringLiteral("CREATE TABLE t%1 (x);").arg(i);
    openOn(sql);
    int height = 0;
    runCommand([&](ExportQuorDump &dialog) {
        height = dialog.Height();
        dialog.PushButton2().Push();
    });
    // The limit used in the program is the main window's height, so the expected value is cut the
    // same way.
    EXPECT_EQ(height, std::min(12 * 16 + 65, window->Height()));
}

TEST_F(ExportQuorDumpTest, CommandDoesNothingWithoutALocalDatabase)
{
    openOn(QStringLiteral("CREATE TABLE alpha (a);"));
    window->myrealdb->Close();
    // Closing alone would leave the pointer set; the command has to cope with a null one.
    window->myrealdb.reset();
    EXPECT_FALSE(window->HandleMenuItem(QStringLiteral("ExportQuorMysqlDump")));
    EXPECT_TRUE(ScriptedUI::instance().modalTitles.isEmpty());
}

// The names reach the program's ".dump" as patterns matching only themselves.
TEST_F(ExportQuorDumpTest, DumpOfTwoTablesReloadsToExactlyThoseTables)
{
    // Inside a quoted SQL identifier a double quote is written twice, so these names are kHostile
    // and kDecoy. The decoy's row would make a wrongly dumped table easy to recognise.
    openOn(QStringLiteral("CREATE TABLE \"o'd \"\"t\"\" 50%_x\\\" (id INTEGER PRIMARY KEY, v TEXT);"
                          "INSERT INTO \"o'd \"\"t\"\" 50%_x\\\" VALUES (1, 'it''s'), (2, NULL);"
                          "CREATE TABLE plain (n);"
                          "INSERT INTO plain VALUES (42);"
                          "CREATE TABLE \"o'd \"\"t\"\" 50%Zx\\\" (secret);"
                          "INSERT INTO \"o'd \"\"t\"\" 50%Zx\\\" VALUES ('not wanted');"));
    const QString target = temp.path(QStringLiteral("chosen.sql"));
    // The answer for the save dialog that follows Okay; with none queued the dump ends in an error
    // message.
    ScriptedUI::instance().saveFiles.push_back(target);
    runCommand(
        [&](ExportQuorDump &dialog) {
            platform::Listbox &list = dialog.ListBox1();
            // The list opens with every row ticked, so unticking the decoy leaves exactly the
            // other two chosen.
            for (int row = 0; row < list.ListCount(); ++row)
                if (list.Cell(row, 1) == kDecoy)
                    list.setCellCheck(row, 0, false);
            dialog.PushButton1().Push();
        },
        true);
    // The end of the dump is known only by its message. qWaitFor keeps the event loop running
    // until that arrives, for 15 seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([] { return !ScriptedUI::instance().messages.isEmpty(); }, 15000));
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QStringLiteral("Done.  The dump was written to ") + target});

    const QString reloaded = temp.path(QStringLiteral("reloaded.sqlite"));
    QProcess sqlite;
    sqlite.setStandardInputFile(target);
    // With -bail the program stops at the first failing statement, so a damaged dump shows in the
    // exit code instead of being half loaded.
    sqlite.start(SqlDumpRun::program(), {QStringLiteral("-batch"), QStringLiteral("-bail"), reloaded});
    ASSERT_TRUE(sqlite.waitForFinished(15000));
    ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    EXPECT_EQ(SqlFixture::column(reloaded,
                                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")),
              (QStringList{kHostile, QStringLiteral("plain")}));
    // quote() keeps NULL apart from an empty string and from the text 'NULL', which a plain SELECT
    // read as strings might not.
    EXPECT_EQ(
        SqlFixture::column(reloaded, QStringLiteral("SELECT quote(v) FROM \"o'd \"\"t\"\" 50%_x\\\" ORDER BY id")),
        (QStringList{QStringLiteral("'it''s'"), QStringLiteral("NULL")}));
    EXPECT_EQ(SqlFixture::value(reloaded, QStringLiteral("SELECT n FROM plain")), QStringLiteral("42"));
}

// A chosen table's indexes and triggers come with it whatever their names (one spells its
// table in capitals, one has LIKE's wildcards); those of a table not chosen stay out.
TEST_F(ExportQuorDumpTest, DumpOfChosenTablesKeepsTheirIndexesAndTriggers)
{
    // child_like starts with the chosen table's name but belongs to other, so picking indexes by
    // name would wrongly bring it in. The row goes into child after its trigger exists, so audit
    // already holds 'a' in the source; if loading the dump fired the trigger again, audit would
    // have two rows instead of one.
    openOn(QStringLiteral("CREATE TABLE child (id INTEGER PRIMARY KEY, pid INTEGER, v TEXT);"
                          "CREATE TABLE audit (what TEXT);"
                          "CREATE TABLE other (x);"
                          "CREATE INDEX child_pid ON child(pid);"
                          "CREATE UNIQUE INDEX \"50%_v\" ON child(v);"
                          "CREATE TRIGGER child_log AFTER INSERT ON CHILD BEGIN INSERT INTO audit VALUES (new.v); END;"
                          "CREATE INDEX child_like ON other(x);"
                          "CREATE TRIGGER other_log AFTER DELETE ON other BEGIN SELECT 1; END;"
                          "INSERT INTO child VALUES (1, 7, 'a');"));
    const QString target = temp.path(QStringLiteral("chosen.sql"));
    ScriptedUI::instance().saveFiles.push_back(target);
    runCommand(
        [&](ExportQuorDump &dialog) {
            platform::Listbox &list = dialog.ListBox1();
            for (int row = 0; row < list.ListCount(); ++row)
                list.setCellCheck(row, 0, list.Cell(row, 1) != QStringLiteral("other"));
            dialog.PushButton1().Push();
        },
        true);
    ASSERT_TRUE(QTest::qWaitFor([] { return !ScriptedUI::instance().messages.isEmpty(); }, 15000));
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QStringLiteral("Done.  The dump was written to ") + target});

    const QString reloaded = temp.path(QStringLiteral("reloaded.sqlite"));
    QProcess sqlite;
    sqlite.setStandardInputFile(target);
    sqlite.start(SqlDumpRun::program(), {QStringLiteral("-batch"), QStringLiteral("-bail"), reloaded});
    ASSERT_TRUE(sqlite.waitForFinished(15000));
    ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    EXPECT_EQ(SqlFixture::column(reloaded, QStringLiteral("SELECT type || ' ' || name FROM sqlite_master ORDER BY 1")),
              (QStringList{"index 50%_v", "index child_pid", "table audit", "table child", "trigger child_log"}));
    // The reloaded trigger works; the dump's rows did not fire it.
    EXPECT_EQ(SqlFixture::value(reloaded, QStringLiteral("SELECT count(*) FROM audit")), QStringLiteral("1"));
    SqlFixture::run(reloaded, QStringLiteral("INSERT INTO child VALUES (2, 7, 'b')"));
    EXPECT_EQ(SqlFixture::column(reloaded, QStringLiteral("SELECT what FROM audit")), (QStringList{"a", "b"}));
}

// Tables named in Latin-1 bytes, as older tools wrote names: the program's dump patterns cannot
// tell "caf\xE9" from "caf\xE8", so the one without the other is refused before anything is
// written; both together are dumped by their bytes with their index, and the table left out
// stays out.
TEST_F(ExportQuorDumpTest, TablesNamedInLatin1BytesAreDumpedByTheirBytesOrRefused)
{
    // The script goes to the program as bytes, not through openOn, whose QString could not carry a
    // lone 0xE9 or 0xE8 as it is.
    ASSERT_TRUE(runSqlite3({path}, "CREATE TABLE \"caf\xE9\"(a TEXT); INSERT INTO \"caf\xE9\" VALUES ('x'), ('y');"
                                   "CREATE INDEX \"ix\xE9\" ON \"caf\xE9\"(a);"
                                   "CREATE TABLE \"caf\xE8\"(c TEXT); INSERT INTO \"caf\xE8\" VALUES ('z');"
                                   "CREATE TABLE plain(n);")
                    .ok());
    window = SqlFixture::openWindowOn(path);
    ASSERT_TRUE(window);
    const QString target = temp.path(QStringLiteral("chosen.sql"));
    // Dumps just the chosen tables and returns a copy of the messages, which the next call's reset
    // does not touch. It returns a value, so it uses EXPECT_TRUE; ASSERT_TRUE would not compile
    // here.
    const auto dumpOnly = [&](const QStringList &chosen) {
        // Without this the second call would find the first call's message and stop waiting at
        // once.
        ScriptedUI::instance().reset();
        ScriptedUI::instance().saveFiles.push_back(target);
        runCommand(
            [&](ExportQuorDump &dialog) {
                platform::Listbox &list = dialog.ListBox1();
                for (int row = 0; row < list.ListCount(); ++row)
                    list.setCellCheck(row, 0, chosen.contains(list.Cell(row, 1)));
                dialog.PushButton1().Push();
            },
            true);
        EXPECT_TRUE(QTest::qWaitFor([] { return !ScriptedUI::instance().messages.isEmpty(); }, 15000));
        return ScriptedUI::instance().messages;
    };
    // The names in the form the list's cells hold them, so that contains() can match them.
    const QString e9 = platform::storedText("caf\xE9"), e8 = platform::storedText("caf\xE8");
    EXPECT_EQ(dumpOnly({e9}), QStringList{QStringLiteral("The SQL dump failed: The dump would also hold caf\uFFFD: its "
                                                         "name differs from a chosen one only in bytes that are not "
                                                         "UTF-8, which the sqlite3 program cannot tell apart.  Choose "
                                                         "it too, or rename it.  No file was written.")});
    // A target had been queued for the save dialog, so a missing file shows that the refusal came
    // before any writing.
    EXPECT_FALSE(QFile::exists(target));

    ASSERT_EQ(dumpOnly({e9, e8}), QStringList{QStringLiteral("Done.  The dump was written to ") + target});
    QFile dump(target);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QString reloaded = temp.path(QStringLiteral("reloaded.sqlite"));
    // Passed on as the bytes read from the file; decoding them to text first would lose the names.
    ASSERT_TRUE(runSqlite3({QStringLiteral("-bail"), reloaded}, dump.readAll()).ok());
    // hex() compares names by their bytes: 636166E8 and 636166E9 differ only in the last one, and
    // would look alike once decoded as UTF-8. The table plain must not appear.
    EXPECT_EQ(runSqlite3({reloaded}, "SELECT group_concat(type || ' ' || hex(name), ', ') FROM "
                                     "(SELECT type, name FROM sqlite_master ORDER BY 1, 2);")
                  .out.trimmed()
                  .toStdString(),
              "index 6978E9, table 636166E8, table 636166E9");
    EXPECT_EQ(runSqlite3({reloaded}, "SELECT group_concat(a) FROM \"caf\xE9\";").out.trimmed().toStdString(), "x,y");
}

TEST(SqlDumpRunArguments, LongTableListsAreSplitOverSeveralDumpCommands)
{
    QStringList tables;
    for (int i = 0; i < 85; ++i)
        tables << QStringLiteral("t%1").arg(i);
    const QStringList commands = SqlDumpRun::dumpCommands(tables);
    ASSERT_EQ(commands.size(), 3);
    int named = 0;
    // The names t0 to t84 hold no quotes themselves, so each adds exactly one pair. The total of
    // 85 shows that none is lost or repeated where the list is split.
    for (const QString &command : commands)
        named += command.count(QLatin1Char('"')) / 2;
    EXPECT_EQ(named, 85);
    // Two layers of escaping. For the pattern, a backslash goes before an underscore, a percent
    // sign and a backslash; then, for the quoted argument, each backslash is doubled, a double
    // quote gets one and a line feed becomes \n. So _ ends up as \\_, a single backslash as four,
    // and the double quote, which is no wildcard, only as \".
    EXPECT_EQ(SqlDumpRun::dumpPatternArgument(QStringLiteral("a\"b_c%\\\n")),
              QStringLiteral("\"a\\\"b\\\\_c\\\\%\\\\\\\\\\n\""));
}

} // namespace
