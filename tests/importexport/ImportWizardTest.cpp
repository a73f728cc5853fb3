// The import wizard on a real database file: the lists it shows for a file and a table, an
// import through the map with hostile names, and an import whose records partly fail, which
// must report the failures instead of success.
#include "app/MainWindowImportTarget.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApproval.h"
#include "importexport/ImportWizard.h"
#include "platform/ui/TextField.h"
#include "importexport/SinglePopupModal.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "support/CubeSQLTestServer.h"
#include "support/FullDisk.h"
#include "support/ListGestures.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Writes the bytes exactly as given, with no translation of line ends, so a "\r\n" or a lone "\r"
// in a test's literal reaches the importer unchanged. A file of the same name is replaced. A
// failed open ends this helper alone; the calling test goes on with the failure recorded.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // The file is closed and flushed when this object goes out of scope, so the bytes are on disk
    // before the wizard opens the path.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Confirms the next modal question (the field count, or "View Errors").
void confirmNextDialog()
{
    // Only queues the answer, so it has to be called before the push or click that opens the
    // dialog: that call does not return until the dialog is gone. The action is used up by
    // whichever dialog comes next, and leaves one that is no GeneralApproval unanswered.
    ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) {
        if (auto *approval = qobject_cast<GeneralApproval *>(dialog))
            approval->PushButton1().Push();
    });
}

// The texts the list holds in its first column, whether or not they can be seen; empty rows are
// kept as "" so that positions still match the table's columns. shownRows() is the counterpart
// that checks the screen.
QStringList listRows(platform::Listbox &list)
{
    QStringList rows;
    for (int i = 0; i < list.ListCount(); ++i)
        rows << list.Cell(i, 0);
    return rows;
}

// The point is in the widget's own coordinates; for a list that means its viewport's, not those of
// the tree around it.
void click(QWidget *widget, QPoint at) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); }

// A click at the middle of a control, on whatever widget is on screen there.
void click(platform::Control &control)
{
    // A platform control may wrap an inner widget that handles the mouse. The event goes to the
    // child found at the centre, or to the control itself when there is none.
    const QPoint centre = control.rect().center();
    QWidget *target = control.childAt(centre);
    if (!target)
        target = &control;
    // The centre was measured in the control, so it is mapped into the target's coordinates;
    // otherwise a child placed away from the control's corner would be hit off centre.
    click(target, target->mapFrom(&control, centre));
}

// The rows a list shows: a row's text counts when it lies whole inside the list's viewport
// where its alignment puts it, else "<hidden>".
QStringList shownRows(platform::Listbox &list)
{
    // Works out where the text is drawn from the cell, the alignment and the font. In a cell from
    // x = 0 to 99, a right-aligned text 30 wide starts at 69, a left-aligned one at 0.
    QStringList rows;
    QTreeWidget *tree = list.tree();
    const QRect viewport = tree->viewport()->rect();
    for (int i = 0; i < list.ListCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        const QRect cell = listRowRect(list, i);
        const int width = tree->fontMetrics().horizontalAdvance(item->text(0));
        const bool right = (item->textAlignment(0) & Qt::AlignRight) != 0;
        const QRect text(right ? cell.right() - width : cell.left(), cell.top(), width, cell.height());
        // The width test is needed beside the viewport test: a text wider than its column is cut
        // off even where the viewport has room for it.
        rows << (tree->isVisible() && viewport.contains(text) && cell.width() >= width ? item->text(0)
                                                                                       : QStringLiteral("<hidden>"));
    }
    return rows;
}

// The message of an import that met a full disk: the cause, and that nothing was imported.
void expectToldTheDiskIsFullAndNothingWasImported()
{
    // Looks at the messages gathered since the last reset(), so a test that runs several imports
    // has to reset between them.
    const QStringList &messages = ScriptedUI::instance().messages;
    const QStringList told = messages.filter(QStringLiteral("Nothing was imported; the table is as it was."));
    // Exactly one such message is wanted. This is an ASSERT because first() below needs a list
    // that is not empty.
    ASSERT_EQ(told.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("disk is full"))) << told.first().toStdString();
    // Both openings the wizard uses for kept records are ruled out: "Successfully added ..." and
    // "Added 2 records, 2 failed."
    for (const QString &message : messages)
        EXPECT_FALSE(message.startsWith(QStringLiteral("Successfully")) || message.startsWith(QStringLiteral("Added")))
            << message.toStdString();
}

// Each test gets its own fixture object and thus its own directory, which is why the tests can all
// use names such as w.sqlite and data.csv.
class ImportWizardTest : public ::testing::Test {
protected:
    // The scripted UI is a single shared instance, so messages and queued answers of an earlier
    // test must go before this one starts.
    void SetUp() override { ScriptedUI::instance().reset(); }
    void TearDown() override
    {
        // The wizard is shared too and outlives the body of a test that leaves it open or stops at
        // an ASSERT. Closing it here keeps it from being carried into the next test. Current() is
        // null when the import has already closed it.
        if (ImportWizard *wizard = ImportWizard::Current())
            wizard->Close();
    }
    TempDir dir;
};

// Three file fields meet five table columns: the file's list is filled up with empty rows to the
// table's length, and the map between them has one mark per column.
TEST_F(ImportWizardTest, ListsFileFieldsBesideTableColumns)
{
    const QString db = dir.path("w.sqlite");
    SqlFixture::run(db, "CREATE TABLE t(a, b, c, d, e);");
    const QString csv = dir.path("data.txt");
    // The quotes around x belong to the file format and must not show up in the field's name.
    writeFile(csv, "\"x\"\ty\tz\n1\t2\t3\n");
    auto window = SqlFixture::openWindowOn(db);
    ASSERT_TRUE(window);
    ImportWizard &wizard = ImportWizard::Shared();
    wizard.openFor(MainWindowImportTarget::of(*window), "t", csv);
    EXPECT_EQ(wizard.Title(), QStringLiteral("Import t"));
    EXPECT_EQ(wizard.fieldseparator, QStringLiteral("\t")) << ".txt presets the tab";
    EXPECT_EQ(listRows(wizard.ListBox1()), (QStringList{"x", "y", "z", "", ""}));
    EXPECT_EQ(listRows(wizard.ListBox3()), (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(listRows(wizard.ListBox2()), QStringList(5, "*"));
    // Calls the click handler directly for row 1, column 0, without a mouse event. Rows count from
    // 0 here, so this maps the second row, y to b.
    wizard.ListBox2().CellClick(wizard.ListBox2(), 1, 0, 5, 5);
    wizard.listyesmaps();
    // The map's arrays are used from index 1: one mapped row gives an upper bound of 1, and
    // yesmaps[1] is 2 because it holds the row's number counted from 1. The column name in
    // fieldnames is already quoted for SQL.
    ASSERT_EQ(wizard.yesmaps.Ubound(), 1);
    EXPECT_EQ(wizard.yesmaps[1], 2);
    EXPECT_EQ(wizard.fieldnames[1], QStringLiteral("\"b\""));
    saveScreenshot(&wizard, "ImportWizard");
}

// The record delimiter shown is the one the file's lines end with.
TEST_F(ImportWizardTest, ShowsTheRecordDelimiterOfTheFile)
{
    const QString db = dir.path("w.sqlite");
    SqlFixture::run(db, "CREATE TABLE t(a, b);");
    auto window = SqlFixture::openWindowOn(db);
    ASSERT_TRUE(window);
    const struct {
        const char *bytes;
        // The last case has no line end at all and falls back to LF.
        const char *shown;
    } cases[] = {{"a,b\n1,2\n", "LF"}, {"a,b\r\n1,2\r\n", "CRLF"}, {"a,b\r1,2\r", "CR"}, {"a,b", "LF"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        const QString csv = dir.path("data.csv");
        writeFile(csv, c.bytes);
        ImportWizard &wizard = ImportWizard::Shared();
        wizard.openFor(MainWindowImportTarget::of(*window), "t", csv);
        EXPECT_EQ(wizard.EditField3().Text(), QString::fromLatin1(c.shown));
        // Closed in each round, so that the next file is opened in a fresh wizard and the
        // delimiter shown cannot be left over from the file before.
        wizard.Close();
    }
}

TEST_F(ImportWizardTest, ImportsRecordsThroughTheMapWithBoundValues)
{
    const QString db = dir.path("w.sqlite");
    // Doubled quotes are SQL's way to write one quote inside a quoted name: the table is called my
    // "t" and its first column na"me. Any statement built without quoting these names would fail.
    SqlFixture::run(db, "CREATE TABLE \"my \"\"t\"\"\"(\"na\"\"me\" TEXT, note TEXT);");
    const QString csv = dir.path("data.csv");
    // Records end with CRLF, while the second one holds a bare LF inside quotes, which must stay
    // in the value and not end the record. The apostrophe and the SQL text would break an INSERT
    // put together from strings; as bound values they are plain data.
    writeFile(csv, "name,note\r\n\"O'Brien\",\"x'); DROP TABLE t;--\"\r\n\"multi\nline\",\"say \"\"hi\"\"\"\r\n");
    auto window = SqlFixture::openWindowOn(db);
    ASSERT_TRUE(window);
    ImportWizard &wizard = ImportWizard::Shared();
    // The table's name is passed raw, without SQL quoting.
    wizard.openFor(MainWindowImportTarget::of(*window), "my \"t\"", csv);
    // With the box off the first line is taken as names and left out; otherwise "name" and "note"
    // would arrive as a third record.
    wizard.CheckBox1().setValue(false);
    wizard.PushButton6().Push(); // Map All
    confirmNextDialog();
    wizard.PushButton1().Push(); // Import
    EXPECT_EQ(ImportWizard::Current(), nullptr) << "the wizard closes after the import";
    EXPECT_EQ(SqlFixture::column(db, "SELECT \"na\"\"me\" || '|' || note FROM \"my \"\"t\"\"\" ORDER BY rowid"),
              (QStringList{"O'Brien|x'); DROP TABLE t;--", "multi\nline|say \"hi\""}));
    EXPECT_EQ(ScriptedUI::instance().messages.last(), QStringLiteral("Successfully added 2 records."));
}

// A stray double quote folds the next line into its record: the message says so and where, and
// never "Successfully".
TEST_F(ImportWizardTest, LinesFoldedByAStrayQuoteAreToldWithTheirPlace)
{
    const QString db = dir.path("w.sqlite");
    SqlFixture::run(db, "CREATE TABLE t(k, v, w);");
    const QString csv = dir.path("data.csv");
    // The quote after a is followed by a space, so the field stays open across the line end. The
    // quote before c is followed by text and does not close it either; the one after c, followed
    // by a comma, does. The two lines thus become one record with three fields, as many as the
    // table has columns.
    writeFile(csv, "k,v,w\n1,\"a\" ,b\n2,\"c\",d\n");
    auto window = SqlFixture::openWindowOn(db);
    ASSERT_TRUE(window);
    ImportWizard &wizard = ImportWizard::Shared();
    wizard.openFor(MainWindowImportTarget::of(*window), "t", csv);
    wizard.CheckBox1().setValue(false);
    wizard.PushButton6().Push(); // Map All
    // Two dialogs follow, and answers are used in the order queued: first the field count, which
    // is confirmed, then the offer to view the errors, which is turned down.
    confirmNextDialog();
    ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) { dialog->reject(); }); // not View Errors
    wizard.PushButton1().Push();                                                               // Import
    EXPECT_EQ(ScriptedUI::instance().messages.value(0),
              QStringLiteral("Added 1 record.  1 line of the file was folded into quoted fields that a double quote "
                             "followed by other text left open, from record # 1 (line 2) on."));
    EXPECT_EQ(SqlFixture::column(db, "SELECT count(*) FROM t"), QStringList{"1"});
}

// `text` (UTF-8) in `encoding`, as the iconv program converts it.
QByteArray iconv(const QByteArray &text, const char *encoding)
{
    // Runs the external program with the text on its standard input. If it cannot be started or
    // takes longer than ten seconds, the result is empty.
    QProcess converter;
    converter.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                              QString::fromLatin1(encoding)});
    converter.write(text);
    // iconv reads until its input ends; without closing the channel it would wait for more and the
    // call would run into the timeout.
    converter.closeWriteChannel();
    return converter.waitForFinished(10000) ? converter.readAllStandardOutput() : QByteArray();
}

// A Shift-JIS file is named before the import and its texts arrive as the source text; a file
// whose encoding cannot be told says so before and after, and its bytes arrive as they are.
TEST_F(ImportWizardTest, TheEncodingIsNamedBeforeAndAfterAndTextsArriveAsWritten)
{
    // Names and a sentence each: names alone are too few characters for the detector.
    const QByteArray japanese = "name,city\n山田太郎,営業部の部長です\n鈴木花子,経理を担当しています\n"
                                "佐藤一郎,新しいプロジェクトの責任者\n田中美咲,毎週月曜日に会議があります\n"
                                "高橋健太,お客様からの問い合わせ対応\n伊藤直樹,東京本社に異動しました\n"
                                "渡辺由美,来月から新しい仕事を始めます\n中村大輔,日本語と英語を話します\n";
    // Three short records are too little text to tell the encoding from, which leads this file
    // down the path where bytes are kept undecoded.
    const QByteArray russian = "name,city\nIvan,Москва\nOlga,Санкт-Петербург\nPetr,Новосибирск\n";
    struct Case {
        const char *encoding;
        QByteArray text;
        QByteArray stored; // the source text, or the bytes as they stand
        QString shown;
        QString told;
    };
    // What the table should hold for the unknown encoding: the very bytes written to the file, not
    // the UTF-8 source.
    const QByteArray russianBytes = iconv(russian, "KOI8-R");
    const Case cases[] = {
        {"SHIFT_JIS", japanese, japanese, QStringLiteral("Shift_JIS"),
         QStringLiteral("Successfully added 8 records.  The file was read as Shift_JIS.")},
        {"KOI8-R", russian, russianBytes, QStringLiteral("not known: bytes kept as they stand"),
         QStringLiteral("Successfully added 3 records.  The file's text encoding could not be told, so its texts "
                        "were kept as the bytes they are; 3 records held bytes that are not UTF-8, which were kept "
                        "as they stand.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.encoding);
        // SetUp() resets once per test, but each round reads message 0 and needs it to be its own.
        ScriptedUI::instance().reset();
        // A database per encoding keeps the rows of one round out of the comparison of the next.
        const QString db = dir.path(QStringLiteral("%1.sqlite").arg(QLatin1String(c.encoding)));
        SqlFixture::run(db, "CREATE TABLE t(name, city);");
        const QString csv = dir.path(QStringLiteral("%1.csv").arg(QLatin1String(c.encoding)));
        writeFile(csv, iconv(c.text, c.encoding));
        auto window = SqlFixture::openWindowOn(db);
        ASSERT_TRUE(window);
        ImportWizard &wizard = ImportWizard::Shared();
        wizard.openFor(MainWindowImportTarget::of(*window), "t", csv);
        // Checked before the import starts: the encoding is already shown once the file is opened
        // in the wizard.
        EXPECT_EQ(wizard.EditField4().Text(), c.shown);
        wizard.CheckBox1().setValue(false);
        wizard.PushButton6().Push(); // Map All
        confirmNextDialog();
        wizard.PushButton1().Push(); // Import
        EXPECT_EQ(ScriptedUI::instance().messages.value(0), c.told);
        QByteArray stored;
        sqlite3 *check = nullptr;
        // Read through the SQLite API and not as QString, since converting to QString would
        // replace bytes that are not valid UTF-8 and hide whether they were kept.
        ASSERT_EQ(sqlite3_open(db.toUtf8().constData(), &check), SQLITE_OK);
        sqlite3_stmt *rows = nullptr;
        sqlite3_prepare_v2(check, "SELECT name, city, typeof(name) FROM t ORDER BY rowid", -1, &rows, nullptr);
        // The names line was left out of the import, so it is put back here. Each row then adds
        // name, comma, city and line end, which rebuilds the whole file for a single comparison.
        stored = "name,city\n";
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // Values that are not valid UTF-8 must still be stored with the type text, not as
            // BLOBs.
            EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(rows, 2))), "text");
            for (int j = 0; j < 2; ++j)
                stored +=
                    QByteArray(static_cast<const char *>(sqlite3_column_blob(rows, j)), sqlite3_column_bytes(rows, j)) +
                    (j == 0 ? "," : "\n");
        }
        // The statement has to be finalized first: sqlite3_close() refuses to close a connection
        // that still has one open.
        sqlite3_finalize(rows);
        sqlite3_close(check);
        EXPECT_EQ(stored, c.stored);
        window->myrealdb->Close();
    }
}

TEST_F(ImportWizardTest, FailedRecordsAreCountedAndReportedNotSuccess)
{
    const QString db = dir.path("w.sqlite");
    SqlFixture::run(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT NOT NULL CHECK (v <> 'bad'));");
    const QString csv = dir.path("data.csv");
    // There is no names line here, so all four lines are records. "1,ok" goes in, "2,bad" breaks
    // the CHECK, "1,dup" repeats a primary key, and "3,fine" goes in although no line end follows
    // it: two added, two failed. A failed record does not undo those beside it.
    writeFile(csv, "1,ok\n2,bad\n1,dup\n3,fine");
    auto window = SqlFixture::openWindowOn(db);
    ASSERT_TRUE(window);
    ImportWizard &wizard = ImportWizard::Shared();
    wizard.openFor(MainWindowImportTarget::of(*window), "t", csv);
    wizard.PushButton6().Push();
    confirmNextDialog();
    wizard.PushButton1().Push();
    EXPECT_EQ(SqlFixture::column(db, "SELECT id || v FROM t ORDER BY id"), (QStringList{"1ok", "3fine"}));
    EXPECT_TRUE(ScriptedUI::instance().messages.contains(QStringLiteral("Added 2 records, 2 failed.")))
        << ScriptedUI::instance().messages.join(" | ").toStdString();
    for (const QString &message : ScriptedUI::instance().messages)
        EXPECT_FALSE(message.startsWith(QStringLiteral("Successfully"))) << message.toStdString();
}

TEST_F(ImportWizardTest, NoMapOrDeclinedCountImportsNothing)
{
    const QString db = dir.path("w.sqlite");
    SqlFixture::run(db, "CREATE TABLE t(a);");
    const QString csv = dir.path("data.csv");
    writeFile(csv, "1\n2\n");
    auto window = SqlFixture::openWindowOn(db);
    ASSERT_TRUE(window);
    ImportWizard::Shared().openFor(MainWindowImportTarget::of(*window), "t", csv);
    // Pushes Import with no row mapped, which stops before any question about the field count.
    ImportWizard::Shared().PushButton1().Push();
    EXPECT_EQ(ScriptedUI::instance().messages.last(), QStringLiteral("No map was created.  Import is aborted."));
    // Now the rows are mapped, but no answer is queued for the question, and that must count as a
    // no. The row count at the end covers both attempts.
    ImportWizard &again = ImportWizard::Shared();
    again.openFor(MainWindowImportTarget::of(*window), "t", csv);
    again.PushButton6().Push();
    again.PushButton1().Push(); // the field-count question is closed unanswered
    EXPECT_EQ(SqlFixture::value(db, "SELECT count(*) FROM t"), QStringLiteral("0"));
}

// The import command as a user runs it: the table chosen, the file picked, the wizard's lists
// showing the file's fields beside the table's columns; a target row dragged to another place,
// two of four fields mapped by clicks, the first line left out, Import pressed.
TEST_F(ImportWizardTest, ImportCommandMapsReorderedAndSkippedFieldsByClicks)
{
    const QString db = dir.path("w.sqlite");
    SqlFixture::run(db, "CREATE TABLE t(w, x, y, z);");
    const QString csv = dir.path("fields.csv");
    writeFile(csv, "first,second,third,fourth\r\n1,2,3,4\r\n5,6,7,8\r\n");
    auto window = SqlFixture::openWindowOn(db);
    ASSERT_TRUE(window);
    // Drops whatever opening the window has left behind, so the queues below hold only what this
    // command needs.
    ScriptedUI::instance().reset();
    // Runs inside HandleMenuItem(), when the table chooser is up. The cast to a reference throws
    // if another dialog comes first, so the answer cannot go to the wrong one.
    ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) {
        auto &chooser = dynamic_cast<SinglePopupModal &>(*dialog);
        // Finds the table by its text, so the test does not depend on the order of the popup's
        // entries.
        for (int i = 0; i < chooser.PopupMenu1().ListCount(); ++i)
            if (chooser.PopupMenu1().List(i) == QStringLiteral("t"))
                chooser.PopupMenu1().setListIndex(i);
        chooser.PushButton1().Push();
    });
    // The path handed to the file dialog the command opens next. Like the chooser's answer, it
    // must be queued before the command runs.
    ScriptedUI::instance().openFiles.push_back(csv);
    window->HandleMenuItem(QStringLiteral("ImportCSV"));
    // Current() may be null, so this also proves that the command itself opened the wizard.
    ImportWizard *wizard = ImportWizard::Current();
    ASSERT_NE(wizard, nullptr);
    // Clicks and row positions mean something only once the window is on screen and laid out,
    // hence the wait and the events processed after it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownRows(wizard->ListBox1()), (QStringList{"first", "second", "third", "fourth"}));
    click(wizard->PushButton6()); // Map All
    EXPECT_EQ(shownRows(wizard->ListBox1()), (QStringList{"first", "second", "third", "fourth"}));
    saveScreenshot(wizard, "ImportWizard_mapped");
    // Starts the map afresh, so that the two clicks below set rows and do not toggle ones already
    // mapped.
    click(wizard->PushButton7()); // Clear Map

    // Moves the last column to the top: w, x, y, z becomes z, w, x, y, while the file's fields
    // stay where they are. Row 0 now pairs first with z, and row 2 pairs third with x.
    dragListRow(wizard->ListBox3(), 3, 0);
    EXPECT_EQ(listRows(wizard->ListBox3()), (QStringList{"z", "w", "x", "y"}));
    click(wizard->ListBox2().tree()->viewport(), listRowRect(wizard->ListBox2(), 0).center());
    click(wizard->ListBox2().tree()->viewport(), listRowRect(wizard->ListBox2(), 2).center());
    EXPECT_EQ(listRows(wizard->ListBox2()), (QStringList{"->", "\u2022", "->", "\u2022"}));
    click(wizard->CheckBox1()); // leave the names line out
    confirmNextDialog();
    click(wizard->PushButton1());
    EXPECT_EQ(ImportWizard::Current(), nullptr);
    // For the record 1,2,3,4 only 1 (to z) and 3 (to x) are mapped, so w and y stay NULL and the
    // row reads NULL, 3, NULL, 1. quote() would put apostrophes around a text, so the bare digits
    // show that numbers were stored.
    EXPECT_EQ(SqlFixture::column(db, "SELECT quote(w) || quote(x) || quote(y) || quote(z) FROM t ORDER BY rowid"),
              (QStringList{"NULL3NULL1", "NULL7NULL5"})); // numbers into untyped columns as numbers
    EXPECT_EQ(ScriptedUI::instance().messages.last(), QStringLiteral("Successfully added 2 records."));
}

// A file system that fills up in the middle of an import: the report names exactly the records
// the table holds afterwards, the import stops instead of committing later records one by one,
// and the file stays sound.
TEST_F(ImportWizardTest, FullDiskStopsTheImportAndReportsWhatTheTableHolds)
{
    const QString small = dir.path("small");
    ASSERT_TRUE(QDir().mkpath(small));
    // Mounting needs rights that not every machine grants; the test is then skipped, not failed.
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=400k", "tmpfs", small}) != 0)
        GTEST_SKIP() << "a small file system cannot be mounted here";
    // Unmounts on every way out of the test, a failed ASSERT included. The window is declared
    // later and so destroyed earlier, and the lazy unmount works even if a file is still open
    // there.
    struct Unmount {
        QString path;
        ~Unmount() { QProcess::execute("umount", {"-l", path}); }
    } unmount{small};
    const QString db = small + QStringLiteral("/full.sqlite");
    SqlFixture::run(db, "CREATE TABLE t(n INTEGER, text TEXT);");
    // Each line is at least 89 bytes long, so the file comes to over 3.5 MB against a disk of 400
    // KB: the import is bound to run out of space.
    constexpr int kRecords = 40000;
    QByteArray csv;
    for (int i = 1; i <= kRecords; ++i)
        csv += QByteArray::number(i) + ",row " + QByteArray::number(i) + ' ' + QByteArray(80, 'x') + '\n';
    // The source file lies outside the small file system, so only the database can fill it.
    const QString csvPath = dir.path("big.csv");
    writeFile(csvPath, csv);
    auto window = SqlFixture::openWindowOn(db);
    ASSERT_TRUE(window);
    // With autocommit on, the run must still be all or nothing and not keep the records that
    // fitted.
    window->mySuperDb->setAUTOCOMMIT(true);
    ScriptedUI::instance().reset();
    ImportWizard &wizard = ImportWizard::Shared();
    wizard.openFor(MainWindowImportTarget::of(*window), "t", csvPath);
    click(wizard.PushButton6());
    confirmNextDialog();
    click(wizard.PushButton1());
    // Closed first, so that the checks below read what is in the file and do not meet a connection
    // still open on it.
    window->myrealdb->Close();

    EXPECT_EQ(SqlFixture::value(db, "SELECT count(*) FROM t"), QStringLiteral("0")) << "all or nothing";
    expectToldTheDiskIsFullAndNothingWasImported();
    EXPECT_EQ(SqlFixture::value(db, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

// The same full file system under an encrypted file and under a cubeSQL server's database,
// whose records go through the database facade one by one: when the database rolls the
// import's transaction back, the run stops there instead of committing the records after it
// one by one. All or nothing: the table keeps none of the file's records.
TEST_F(ImportWizardTest, FullDiskKeepsNothingOnEncryptedFilesAndServers)
{
    constexpr int kRecords = 40000;
    QByteArray csv;
    for (int i = 1; i <= kRecords; ++i)
        csv += QByteArray::number(i) + ",row " + QByteArray::number(i) + ' ' + QByteArray(80, 'x') + '\n';
    const QString csvPath = dir.path("big.csv");
    writeFile(csvPath, csv);
    const QString key = QStringLiteral("k3y");
    for (const bool onServer : {false, true}) {
        SCOPED_TRACE(onServer ? "cubeSQL server" : "encrypted file");
        const QString small = dir.path(onServer ? "server-disk" : "file-disk");
        // Declared before the server and the window, and therefore destroyed after them: nothing
        // is still using the disk when it goes.
        SmallFileSystem disk(small, 400);
        if (!disk.mounted())
            GTEST_SKIP() << "a small file system cannot be mounted here";
        // Created in both rounds but started only in the server's.
        CubeSQLTestServer server(small, QStringLiteral("admin"), QStringLiteral("s3cret"));
        std::unique_ptr<TABLEBROWSER> window;
        QString db = small + QStringLiteral("/full.sqlite");
        if (onServer) {
            ASSERT_TRUE(server.start());
            db = server.addDatabase(QStringLiteral("main"));
            // The table is made directly in the database's file, before any client connects to the
            // server.
            SqlFixture::run(db, "CREATE TABLE t(n INTEGER, text TEXT);");
            auto connection = std::make_shared<platform::CubeSQLServer>();
            connection->Host = QStringLiteral("127.0.0.1");
            connection->Port = server.port();
            connection->UserName = QStringLiteral("admin");
            connection->Password = QStringLiteral("s3cret");
            ASSERT_TRUE(connection->Connect()) << connection->ErrorMessage().toStdString();
            connection->SQLExecute(QStringLiteral("USE DATABASE main"));
            // There is no local file for openWindowOn() to open, so the window is put together by
            // hand: the facade gets a plain pointer back to its window, and the connection and the
            // flag make it work on the server.
            window = std::make_unique<TABLEBROWSER>();
            window->mySuperDb = std::make_shared<SuperDatabaseClass>();
            window->mySuperDb->parentwindow = window.get();
            window->myServerdb = connection;
            window->AMConnectedtoServer = true;
        } else {
            SqlFixture::run(db, "CREATE TABLE t(n INTEGER, text TEXT);");
            window = SqlFixture::openWindowOn(db);
            ASSERT_TRUE(window);
            // Encrypts the file after the table was created in it, so from here on it can be
            // opened only with the key.
            window->mySuperDb->encrypt(key);
            ASSERT_EQ(window->mySuperDb->errorcode(), 0) << window->mySuperDb->errormessage().toStdString();
        }
        window->mySuperDb->setAUTOCOMMIT(true);
        ScriptedUI::instance().reset();
        ImportWizard &wizard = ImportWizard::Shared();
        wizard.openFor(MainWindowImportTarget::of(*window), "t", csvPath);
        click(wizard.PushButton6());
        confirmNextDialog();
        click(wizard.PushButton1());
        // Which of the two connections is set depends on the round. They are closed before the
        // server is stopped, and both before the file is opened directly below.
        if (window->myrealdb)
            window->myrealdb->Close();
        if (window->myServerdb)
            window->myServerdb->Close();
        server.stop();

        platform::SQLiteDatabase check;
        check.DatabaseFile = db;
        // The key goes with the encrypted file only; the server's database is read without one.
        check.EncryptionKey = onServer ? QString() : key;
        ASSERT_TRUE(check.Connect()) << check.ErrorMessage().toStdString();
        platform::RecordSetRef held = check.SQLSelect(QStringLiteral("SELECT count(*) FROM t"));
        ASSERT_TRUE(held);
        // Fields of a record count from 1, so this is the single column, count(*).
        EXPECT_EQ(held->IdxField(1).IntegerValue(), 0) << "the disk filled up: nothing of the run is kept";
        platform::RecordSetRef integrity = check.SQLSelect(QStringLiteral("PRAGMA integrity_check"));
        ASSERT_TRUE(integrity);
        EXPECT_EQ(integrity->IdxField(1).StringValue(), QStringLiteral("ok"));
        check.Close();
        expectToldTheDiskIsFullAndNothingWasImported();
    }
}

} // namespace
