// The export commands end to end in a real main window over a real SQLite file: the table
// chooser, the save dialog and the options dialog answered as a user would, the progress sheet
// running its writer, and the written file read back. Also: a target that cannot be written
// leaves no file and is reported, the choosers' first choice and refusal, the code export.
#include "controls/CrossplatProgressBar.h"
#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "core/ExportClass.h"
#include "core/ImportExportModule.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "importexport/ImportExportSheet.h"
#include "importexport/SinglePopupModal.h"
#include "importexport/SinglePopupSheet.h"
#include "importexport/queryexport.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "support/BasicStatements.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/Sqlite3Program.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <functional>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QString kTable = QStringLiteral("my \"odd\" t");

QString readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

class ExportRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        ImportExportModule::currentexport.reset();
        path = temp.path(QStringLiteral("export.sqlite"));
        SqlFixture::run(path,
                        QStringLiteral("CREATE TABLE \"my \"\"odd\"\" t\" (ID INTEGER, name TEXT, note TEXT);"
                                       "INSERT INTO \"my \"\"odd\"\" t\" VALUES (1, 'a,b', 'say \"hi\"');"
                                       "INSERT INTO \"my \"\"odd\"\" t\" VALUES (2, NULL, 'l1' || char(13,10) || 'l2');"
                                       "CREATE TABLE empty (x);"));
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
    }
    void TearDown() override
    {
        if (window && window->myrealdb)
            window->myrealdb->Close();
    }

    // Chooses `table` in the next table chooser and presses OK.
    void answerChooser(const QString &table)
    {
        ScriptedUI::instance().dialogActions.push_back([table](QDialog *dialog) {
            auto &chooser = dynamic_cast<SinglePopupModal &>(*dialog);
            saveScreenshot(dialog, QStringLiteral("importexport_table_chooser"));
            for (int i = 0; i < chooser.PopupMenu1().ListCount(); ++i)
                if (chooser.PopupMenu1().List(i) == table)
                    chooser.PopupMenu1().setListIndex(i);
            chooser.PushButton1().Push();
        });
    }
    // Answers the next options dialog with Okay, after `adjust`; records its group caption.
    void answerOptions(std::function<void(queryexport &)> adjust = {})
    {
        ScriptedUI::instance().dialogActions.push_back([this, adjust](QDialog *dialog) {
            auto &options = dynamic_cast<queryexport &>(*dialog);
            caption = options.GroupBox1().Caption();
            saveScreenshot(dialog, QStringLiteral("importexport_options"));
            if (adjust)
                adjust(options);
            options.PushButton3().Push();
        });
    }
    // Runs the code export with the rows into a new file, as the menu item does; the file's path.
    QString exportCodeWithRows()
    {
        const QString target = temp.path(QStringLiteral("Createdbcode.txt"));
        ScriptedUI::instance().dialogActions.push_back(
            [](QDialog *dialog) { dynamic_cast<SinglePopupSheet &>(*dialog).PushButton1().Push(); });
        ScriptedUI::instance().saveFiles.push_back(target);
        window->HandleMenuItem(QStringLiteral("FileDropREALBasicCreatedbcode"));
        return target;
    }
    // Lets the next progress sheet run its job and close itself.
    void letSheetRun()
    {
        ScriptedUI::instance().dialogActions.push_back([this](QDialog *dialog) {
            sheetTitle = dialog->windowTitle();
            QTimer::singleShot(600, dialog,
                               [dialog] { saveScreenshot(dialog, QStringLiteral("importexport_progress")); });
        });
    }

    TempDir temp;
    QString path;
    QString caption;
    QString sheetTitle;
    std::unique_ptr<TABLEBROWSER> window;
};

TEST_F(ExportRun, TableAsCsvReadsBackEveryValue)
{
    const QString target = temp.path(QStringLiteral("out.csv"));
    answerChooser(kTable);
    ScriptedUI::instance().saveFiles.push_back(target);
    answerOptions();
    letSheetRun();
    EXPECT_TRUE(window->HandleMenuItem(QStringLiteral("TableCSV")));

    EXPECT_EQ(caption, kTable + QStringLiteral(" export parameters:"));
    EXPECT_EQ(sheetTitle, window->windowTitle()) << "the progress sheet shows its main window's title";
    // Every line ends in LF; inner quotes doubled, commas and line breaks kept inside the
    // enclosure; NULL as an empty value.
    EXPECT_EQ(readAll(target), QStringLiteral("\"ID\",\"name\",\"note\"\n"
                                              "\"1\",\"a,b\",\"say \"\"hi\"\"\"\n"
                                              "\"2\",\"\",\"l1\r\nl2\"\n"));
    EXPECT_EQ(ImportExportModule::ImpExTable, kTable);
    EXPECT_FALSE(Module1::modalresponse);
}

TEST_F(ExportRun, TableAsTabWithEscapesAndNoNames)
{
    const QString target = temp.path(QStringLiteral("out.tab"));
    answerChooser(kTable);
    ScriptedUI::instance().saveFiles.push_back(target);
    answerOptions([](queryexport &options) {
        options.CheckBox2().setValue(false);
        options.CheckBox1().setValue(true);
    });
    letSheetRun();
    window->HandleMenuItem(QStringLiteral("TableTAB"));
    EXPECT_EQ(readAll(target), QStringLiteral("1\ta,b\tsay \\\"hi\\\"\n2\t\tl1\\r\\nl2\n"));
    ASSERT_TRUE(ImportExportModule::currentexport);
    // The window showed the separator a tab export writes.
    EXPECT_EQ(ImportExportModule::currentexport->FieldTerminator, QStringLiteral("\\t"));
    EXPECT_EQ(ImportExportModule::currentexport->FieldEnclosure, QString());
    EXPECT_EQ(ImportExportModule::currentexport->LineTerminator, QStringLiteral("\n"));
}

// The options window shows LF as the line end and writes it; another choice there is written
// after every line, the names line included.
TEST_F(ExportRun, LinesEndAsTheOptionsWindowShows)
{
    const QString target = temp.path(QStringLiteral("crlf.csv"));
    QString shownLineEnd;
    answerChooser(kTable);
    ScriptedUI::instance().saveFiles.push_back(target);
    answerOptions([&shownLineEnd](queryexport &options) {
        shownLineEnd = queryexport::comboText(options.ComboBox3());
        queryexport::setComboText(options.ComboBox3(), QStringLiteral("\\r\\n"));
    });
    letSheetRun();
    window->HandleMenuItem(QStringLiteral("TableCSV"));
    EXPECT_EQ(shownLineEnd, QStringLiteral("\\n"));
    EXPECT_EQ(readAll(target), QStringLiteral("\"ID\",\"name\",\"note\"\r\n"
                                              "\"1\",\"a,b\",\"say \"\"hi\"\"\"\r\n"
                                              "\"2\",\"\",\"l1\r\nl2\"\r\n"));
}

TEST_F(ExportRun, UnwritableTargetLeavesNoFileAndSaysSo)
{
    // The target's folder is a plain file, so nothing can be created there.
    const QString blocker = temp.path(QStringLiteral("blocker"));
    SqlFixture::run(blocker, QStringLiteral("CREATE TABLE z (a);"));
    const QString target = blocker + QStringLiteral("/out.csv");
    answerChooser(kTable);
    ScriptedUI::instance().saveFiles.push_back(target);
    answerOptions();
    letSheetRun();
    window->HandleMenuItem(QStringLiteral("TableCSV"));
    EXPECT_FALSE(QFile::exists(target));
    ASSERT_FALSE(ScriptedUI::instance().messages.isEmpty());
    const QString told = ScriptedUI::instance().messages.last();
    EXPECT_TRUE(told.startsWith(QStringLiteral("The export file could not be written because ")) &&
                told.endsWith(QStringLiteral(": ") + target))
        << told.toStdString();
    EXPECT_FALSE(ScriptedUI::instance().messages.contains(QStringLiteral("Done.")));
}

// A table without rows gives its names line, and the user is told no records were written;
// declined options keep the old file.
TEST_F(ExportRun, EmptyTableGivesItsNamesLineAndDeclinedOptionsKeepTheOldFile)
{
    const QString target = temp.path(QStringLiteral("keep.csv"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QString names = temp.path(QStringLiteral("names.csv"));
    answerChooser(QStringLiteral("empty"));
    ScriptedUI::instance().saveFiles.push_back(names);
    answerOptions();
    letSheetRun();
    window->HandleMenuItem(QStringLiteral("TableCSV"));
    EXPECT_EQ(readAll(names), QStringLiteral("\"x\"\n"));
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QStringLiteral("0 records were written to ") + names});

    answerChooser(kTable);
    ScriptedUI::instance().saveFiles.push_back(target);
    ScriptedUI::instance().dialogActions.push_back(
        [](QDialog *dialog) { dynamic_cast<queryexport &>(*dialog).PushButton4().Push(); });
    window->HandleMenuItem(QStringLiteral("TableCSV"));
    EXPECT_EQ(readAll(target), QStringLiteral("old"));
}

TEST_F(ExportRun, QueryResultAsCsvEnclosesOnlyWhatNeedsIt)
{
    ResultListbox &list = window->ControlAs<ResultListbox>(QStringLiteral("ListBox2"));
    list.setColumnCount(2);
    list.setHasHeading(true);
    list.setHeadings({QStringLiteral("Id"), QStringLiteral("v")});
    list.AddRow(QStringList{QStringLiteral("1"), QStringLiteral("plain")});
    list.AddRow(QStringList{QStringLiteral("2"), QStringLiteral("a \"q\", b")});
    // A NULL cell shows the list's word for NULL; the file gets an empty field, unlike the text.
    list.AddRow(QStringList{QStringLiteral("null"), QStringLiteral("null")});
    list.setCellNull(2, 0);
    const QString target = temp.path(QStringLiteral("specialquery.csv"));
    ScriptedUI::instance().saveFiles.push_back(target);
    answerOptions();
    letSheetRun();
    window->HandleMenuItem(QStringLiteral("CustomQueryResultCSV"));
    EXPECT_EQ(readAll(target), QStringLiteral("\"Id\",\"v\"\n1,plain\n2,\"a \"\"q\"\", b\"\n,null\n"));
    EXPECT_EQ(ImportExportModule::ImpExpbarmax, 3);
}

// Escape during an export stops it: the file chosen keeps what it held, and nothing says the
// rows were written.
TEST_F(ExportRun, AnExportCancelledWithEscapeLeavesTheOldFile)
{
    ResultListbox &list = window->ControlAs<ResultListbox>(QStringLiteral("ListBox2"));
    list.setColumnCount(1);
    list.setHasHeading(true);
    list.setHeadings({QStringLiteral("n")});
    for (int i = 0; i < 20000; ++i)
        list.AddRow(QStringList{QString::number(i)});
    const QString target = temp.path(QStringLiteral("keep.csv"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ScriptedUI::instance().saveFiles.push_back(target);
    answerOptions();
    // Escape once the sheet shows rows written, as a user presses it while the bar moves.
    ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) {
        auto *watch = new QTimer(dialog);
        QObject::connect(watch, &QTimer::timeout, dialog, [dialog, watch] {
            if (dynamic_cast<ImportExportSheet &>(*dialog).Progressbar1().value > 0) {
                watch->stop();
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        watch->start(0);
    });
    window->HandleMenuItem(QStringLiteral("CustomQueryResultCSV"));
    EXPECT_EQ(readAll(target), QStringLiteral("old"));
    for (const QString &message : ScriptedUI::instance().messages)
        EXPECT_FALSE(message.contains(QStringLiteral("records were written"))) << message.toStdString();
}

// A server's reason that ends in its own period gets no second one.
TEST(ExportMessages, AnUnreadableTableIsToldInWholeSentences)
{
    EXPECT_EQ(ImportExportSheet::unreadableText(QStringLiteral("no such table: t")),
              QStringLiteral("The table could not be read: no such table: t.  The export file was not written."));
    EXPECT_EQ(ImportExportSheet::unreadableText(QStringLiteral("The server closed the connection.")),
              QStringLiteral("The table could not be read: The server closed the connection.  The export file was "
                             "not written."));
}

// A writer that fails part-way (here the grid claims a column its rows do not hold) closes the
// sheet, says that the export failed, and leaves the old file as it was.
TEST_F(ExportRun, FailingWriterClosesTheSheetAndReportsIt)
{
    ASSERT_TRUE(SqlFixture::showTable(*window, kTable));
    const QString target = temp.path(QStringLiteral("keep.csv"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    window->Contentlistbox().columncount += 5;
    ScriptedUI::instance().saveFiles.push_back(target);
    answerOptions();
    bool leftOpen = false;
    ScriptedUI::instance().dialogActions.push_back([&leftOpen](QDialog *dialog) {
        QTimer::singleShot(10000, dialog, [dialog, &leftOpen] {
            leftOpen = true;
            dialog->reject();
        });
    });
    window->HandleMenuItem(QStringLiteral("TableContentResultCSV"));
    EXPECT_FALSE(leftOpen) << "the sheet stayed open after its writer failed";
    ASSERT_FALSE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_TRUE(ScriptedUI::instance().messages.last().startsWith(QStringLiteral("The export failed")))
        << qPrintable(ScriptedUI::instance().messages.join(" | "));
    EXPECT_EQ(readAll(target), QStringLiteral("old"));
}

TEST_F(ExportRun, ContentGridWithoutRowsIsRefused)
{
    ASSERT_EQ(window->Contentlistbox().listcount(), 0);
    window->HandleMenuItem(QStringLiteral("TableContentResultCSV"));
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{QStringLiteral("There are no rows to export.")});
}

TEST_F(ExportRun, ChoosersStartOnTheirOwnRowAndRefuseAnEmptyChoice)
{
    auto &tables = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    ASSERT_GE(tables.ListCount(), 3);
    Module1::pwindow = window.get();
    tables.setListIndex(2);
    {
        SinglePopupModal modal;
        EXPECT_EQ(modal.PopupMenu1().ListCount(), tables.ListCount() - 1);
        EXPECT_EQ(modal.PopupMenu1().Text(), tables.List(2));
        EXPECT_EQ(modal.StaticText1().Text(), QStringLiteral("Select a table to export:"));
        SinglePopupSheet sheet;
        EXPECT_EQ(sheet.PopupMenu1().ListIndex(), 0);
    }
    // No table chosen in the window: the first one, never an empty popup.
    tables.setListIndex(0);
    SinglePopupModal modal;
    EXPECT_EQ(modal.PopupMenu1().ListIndex(), 0);
    EXPECT_EQ(modal.PopupMenu1().Text(), tables.List(1));
    modal.PopupMenu1().setListIndex(-1);
    Module1::dialoguetext = QStringLiteral("before");
    modal.PushButton1().Push();
    EXPECT_EQ(ScriptedUI::instance().messages.last(), QStringLiteral("Please select a table or hit cancel."));
    EXPECT_FALSE(modal.IsClosed());
    modal.Event_KeyDown(QString(QChar(27)));
    EXPECT_TRUE(modal.IsClosed());
    EXPECT_FALSE(Module1::modalresponse);
    EXPECT_EQ(Module1::dialoguetext, QStringLiteral("before"));
}

TEST_F(ExportRun, OptionsDialogStoresTheLineEndItMeans)
{
    const struct {
        const char *typed;
        const char *expected;
    } cases[] = {{"\\n", "\n"}, {"\\R\\N", "\r\n"}, {"\\r", "\r"}, {"\\n ", ""}, {"word", ""}, {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(queryexport::lineTerminatorFor(QString::fromLatin1(c.typed)), QString::fromLatin1(c.expected))
            << c.typed;
    Module1::pwindow = window.get();
    queryexport options;
    queryexport::setComboText(options.ComboBox1(), QString());
    options.PushButton3().Push();
    ASSERT_TRUE(ImportExportModule::currentexport);
    EXPECT_TRUE(ImportExportModule::currentexport->includefieldnames);
    EXPECT_FALSE(ImportExportModule::currentexport->escapespecials);
    EXPECT_EQ(ImportExportModule::currentexport->FieldTerminator, QString());
    EXPECT_EQ(ImportExportModule::currentexport->FieldEnclosure, QStringLiteral("\""));
    EXPECT_EQ(ImportExportModule::currentexport->escapeCharacter, QStringLiteral("\\"));
}

TEST_F(ExportRun, CodeExportWritesSchemaAndQuotedInserts)
{
    const QString target = temp.path(QStringLiteral("Createdbcode.txt"));
    ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) {
        auto &sheet = dynamic_cast<SinglePopupSheet &>(*dialog);
        saveScreenshot(dialog, QStringLiteral("importexport_code_chooser"));
        EXPECT_EQ(sheet.StaticText1().Text(), QStringLiteral("Include records or not..."));
        sheet.PushButton1().Push();
    });
    ScriptedUI::instance().saveFiles.push_back(target);
    window->HandleMenuItem(QStringLiteral("FileDropREALBasicCreatedbcode"));
    const QStringList lines = readAll(target).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first(), QStringLiteral("dim f,g as folderitem"));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("myrealdb.SQLExecute(\"INSERT INTO \"\"my \"\"\"\"odd\"\"\"\" "
                       "t\"\"(\"\"ID\"\",\"\"name\"\",\"\"note\"\") VALUES(1,'a,b','say \"\"hi\"\"')\")")))
        << qPrintable(lines.join('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("myrealdb.SQLExecute(\"CREATE TABLE empty (x)\")")));
    EXPECT_EQ(ScriptedUI::instance().messages.last(), QStringLiteral("Your file was successfully created: ") + target);
}

// The statements of a code export file, as the REALbasic string literals carry them.
QStringList exportedStatements(const QString &path)
{
    const QString prefix = QStringLiteral("myrealdb.SQLExecute(\"");
    QStringList statements;
    for (const QString &line : readAll(path).split(QLatin1Char('\n'))) {
        if (!line.startsWith(prefix) || !line.endsWith(QStringLiteral("\")")))
            continue;
        QString text = line.mid(prefix.size(), line.size() - prefix.size() - 2);
        text.replace(QStringLiteral("\" + EndOfLine + \""), QStringLiteral("\n"));
        statements << text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return statements;
}

// The statements of the file, run in a new database, rebuild the rows exactly (NULL stays
// NULL, a trigger does not fire on the copied rows) with the indexes and triggers; SQLite's
// own tables are not created; a table whose rows cannot be read is named, not called a success.
TEST_F(ExportRun, CodeExportRebuildsRowsThenIndexesAndTriggers)
{
    window->myrealdb->Close();
    SqlFixture::run(
        path, QStringLiteral(
                  "CREATE TABLE log (id INTEGER PRIMARY KEY AUTOINCREMENT, what TEXT);"
                  "CREATE TABLE item (n INTEGER, label TEXT, price REAL, raw BLOB);"
                  "INSERT INTO item VALUES (1, NULL, 2.5, x'00ff'), (NULL, 'NULL', NULL, NULL), (3, '', 0.1, NULL);"
                  "CREATE INDEX item_label ON item(label);"
                  "CREATE TRIGGER item_log AFTER INSERT ON item BEGIN INSERT INTO log(what) VALUES (new.label); END;"
                  "INSERT INTO log(what) VALUES ('kept');"
                  "PRAGMA writable_schema = ON;"
                  "INSERT INTO sqlite_master VALUES ('table', 'ghost', 'ghost', 0, 'CREATE VIRTUAL TABLE ghost USING "
                  "nosuchmodule');"));
    window = SqlFixture::openWindowOn(path);
    ASSERT_TRUE(window);
    ScriptedUI::instance().reset();
    const QString target = exportCodeWithRows();
    const QStringList &messages = ScriptedUI::instance().messages;
    ASSERT_FALSE(messages.isEmpty());
    for (const QString &message : messages)
        EXPECT_FALSE(message.contains(QStringLiteral("successfully"))) << qPrintable(message);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("ghost"))) << qPrintable(messages.last());

    const QString rebuilt = temp.path(QStringLiteral("rebuilt.sqlite"));
    for (const QString &statement : exportedStatements(target))
        if (!statement.contains(QStringLiteral("ghost")))
            SqlFixture::run(rebuilt, statement);
    const QString item = QStringLiteral("SELECT quote(n) || ',' || quote(label) || ',' || quote(price) || ',' || "
                                        "quote(raw) FROM item ORDER BY rowid");
    EXPECT_EQ(SqlFixture::column(rebuilt, item), SqlFixture::column(path, item));
    EXPECT_EQ(SqlFixture::column(rebuilt, QStringLiteral("SELECT what FROM log ORDER BY id")), QStringList{"kept"});
    const QString schema = QStringLiteral("SELECT type || ' ' || name FROM sqlite_master WHERE type IN "
                                          "('index', 'trigger') ORDER BY name");
    EXPECT_EQ(SqlFixture::column(rebuilt, schema), (QStringList{"index item_label", "trigger item_log"}));
}

// What a file holds, byte for byte: every schema object's name and text, every row of every
// table with each value's type and bytes, and the AUTOINCREMENT counters.
QStringList holdings(sqlite3 *db)
{
    QStringList lines;
    const auto each = [&](const QByteArray &sql, const std::function<void(sqlite3_stmt *)> &row) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
            lines << QStringLiteral("<%1>").arg(QString::fromUtf8(sqlite3_errmsg(db)));
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            row(statement);
        sqlite3_finalize(statement);
    };
    const auto bytesOf = [](sqlite3_stmt *statement, int j) {
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, j)),
                          sqlite3_column_bytes(statement, j));
    };
    QList<QByteArray> tables;
    each("SELECT type, name, sql FROM sqlite_master ORDER BY name", [&](sqlite3_stmt *s) {
        lines << QStringLiteral("%1 %2: %3")
                     .arg(QString::fromLatin1(bytesOf(s, 0)), QString::fromLatin1(bytesOf(s, 1).toHex()),
                          QString::fromLatin1(bytesOf(s, 2).toHex()));
        if (bytesOf(s, 0) == "table" && !bytesOf(s, 1).startsWith("sqlite_"))
            tables << bytesOf(s, 1);
    });
    for (const QByteArray &table : tables)
        each("SELECT * FROM \"" + table + "\" ORDER BY rowid", [&](sqlite3_stmt *s) {
            QStringList values;
            for (int j = 0; j < sqlite3_column_count(s); ++j)
                values << QStringLiteral("%1:%2")
                              .arg(sqlite3_column_type(s, j))
                              .arg(QString::fromLatin1(bytesOf(s, j).toHex()));
            lines << QString::fromLatin1(table.toHex()) + QLatin1Char('|') + values.join(QLatin1Char('|'));
        });
    each("SELECT hex(name), seq FROM sqlite_sequence ORDER BY name", [&](sqlite3_stmt *s) {
        lines << QStringLiteral("counter %1 %2")
                     .arg(QString::fromLatin1(bytesOf(s, 0)), QString::fromLatin1(bytesOf(s, 1)));
    });
    return lines;
}

// The code export's statements, run back in a new file, give the source's schema, rows (every
// value's type and bytes: a NUL, a CR, a lone CR LF, text in bytes that are no UTF-8, extreme
// numbers) and AUTOINCREMENT counters, a table and a column named in Latin-1 bytes included.
TEST_F(ExportRun, CodeExportRunBackGivesTheSameFile)
{
    window->myrealdb->Close();
    window.reset();
    const QString file = temp.path(QStringLiteral("hostile.sqlite"));
    sqlite3 *source = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &source), SQLITE_OK);
    static const char script[] =
        "CREATE TABLE log(id INTEGER PRIMARY KEY AUTOINCREMENT, what TEXT);"
        "INSERT INTO log(what) VALUES ('kept'), ('gone'), ('gone');"
        "DELETE FROM log WHERE what = 'gone';"
        "CREATE TABLE v(k INTEGER PRIMARY KEY, t TEXT, x);"
        "INSERT INTO v VALUES (1, 'nul' || char(0) || 'inside', x'00ff'), (2, 'cr' || char(13) || 'only', 1e300),"
        " (3, 'crlf' || char(13, 10), 9223372036854775807), (4, char(10), -9223372036854775808),"
        " (5, CAST(x'4a6f73e9' AS TEXT), 'it''s \"q\"'), (6, 'emoji \xF0\x9F\x98\x80 \xE2\x80\xA8', NULL),"
        " (7, '', x'');"
        "CREATE TABLE \"lat\xE9\"(\"n\xE9\" TEXT, m INTEGER PRIMARY KEY AUTOINCREMENT);"
        "INSERT INTO \"lat\xE9\" VALUES ('caf\xC3\xA9', 5);"
        "UPDATE sqlite_sequence SET seq = 90 WHERE name = 'lat\xE9';"
        "CREATE TABLE crlf(\r\n  a TEXT,\r  b\n);"
        "CREATE INDEX \"lat\xE9_n\" ON \"lat\xE9\"(\"n\xE9\");";
    ASSERT_EQ(sqlite3_exec(source, script, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(source);
    const QStringList expected = holdings(source);
    sqlite3_close(source);
    window = SqlFixture::openWindowOn(file);
    ASSERT_TRUE(window);
    ScriptedUI::instance().reset();
    const QString target = exportCodeWithRows();
    EXPECT_EQ(ScriptedUI::instance().messages.value(0),
              QStringLiteral("Your file was successfully created: ") + target);
    QFile code(target);
    ASSERT_TRUE(code.open(QIODevice::ReadOnly));
    sqlite3 *rebuilt = nullptr;
    ASSERT_EQ(sqlite3_open(temp.path(QStringLiteral("rebuilt.sqlite")).toUtf8().constData(), &rebuilt), SQLITE_OK);
    for (const QByteArray &statement : basicStatements(code.readAll())) {
        sqlite3_stmt *prepared = nullptr;
        const char *tail = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(rebuilt, statement.constData(), int(statement.size()), &prepared, &tail),
                  SQLITE_OK)
            << sqlite3_errmsg(rebuilt) << ": " << statement.constData();
        EXPECT_EQ(tail, statement.constData() + statement.size()) << statement.constData();
        EXPECT_EQ(sqlite3_step(prepared), SQLITE_DONE) << sqlite3_errmsg(rebuilt) << ": " << statement.constData();
        sqlite3_finalize(prepared);
    }
    EXPECT_EQ(holdings(rebuilt), expected);
    sqlite3_close(rebuilt);
}

// A file with full-text and r-tree tables (an FTS5 table of its own content, an external-content
// FTS5 index over another table, a contentless FTS5 index, an FTS4 table, an r-tree), a table with
// generated columns and its own stamps, made by the sqlite3 program: the code export's statements
// run without one error in a new file, create no shadow table of their own, and give the same
// rows, the same full-text answers and the same stamps.
TEST_F(ExportRun, CodeExportOfVirtualTablesRebuildsWhatTheirCreateMakes)
{
    window->myrealdb->Close();
    window.reset();
    const QString file = temp.path(QStringLiteral("fts.sqlite"));
    const Sqlite3Run made =
        runSqlite3({file}, "CREATE TABLE doc(id INTEGER PRIMARY KEY, body TEXT);"
                           "INSERT INTO doc VALUES (3, 'red fox'), (7, 'lazy dog'), (9, 'quick \"red\" hen');"
                           "CREATE VIRTUAL TABLE own USING fts5(title, body);"
                           "INSERT INTO own VALUES ('one', 'alpha beta'), ('two', 'beta gamma');"
                           "CREATE VIRTUAL TABLE ext USING fts5(body, content='doc', content_rowid='id');"
                           "INSERT INTO ext(ext) VALUES ('rebuild');"
                           "CREATE VIRTUAL TABLE old USING fts4(words);"
                           "INSERT INTO old(docid, words) VALUES (5, 'delta epsilon');"
                           "CREATE VIRTUAL TABLE box USING rtree(id, x0, x1);"
                           "INSERT INTO box VALUES (1, 0.5, 2.5);"
                           "CREATE VIRTUAL TABLE bare USING fts5(words, content='');"
                           "INSERT INTO bare(rowid, words) VALUES (7, 'zeta eta'), (8, 'eta theta');"
                           "CREATE TABLE price(net REAL, tax REAL AS (net * 0.2), gross REAL AS (net + tax) STORED,"
                           " note TEXT);"
                           "INSERT INTO price(net, note) VALUES (10, 'ten'), (2.5, NULL);"
                           "PRAGMA user_version = 42; PRAGMA application_id = 1179866181;");
    ASSERT_EQ(made.problems(), QString());
    window = SqlFixture::openWindowOn(file);
    ASSERT_TRUE(window);
    ScriptedUI::instance().reset();
    const QString target = exportCodeWithRows();
    EXPECT_EQ(ScriptedUI::instance().fileDialogs.value(0), QStringLiteral("Save Real Studio \"Create db\" Code"));
    EXPECT_EQ(ScriptedUI::instance().messages.value(0),
              QStringLiteral("Your file was successfully created: ") + target);

    const QString rebuilt = temp.path(QStringLiteral("rebuilt.sqlite"));
    for (const QString &statement : exportedStatements(target))
        SqlFixture::run(rebuilt, statement);
    const QString names = QStringLiteral("SELECT type || ' ' || name FROM sqlite_master ORDER BY name");
    EXPECT_EQ(SqlFixture::column(rebuilt, names), SqlFixture::column(file, names));
    const QStringList queries = {
        QStringLiteral("SELECT rowid || ':' || title || ':' || body FROM own ORDER BY rowid"),
        QStringLiteral("SELECT rowid FROM own WHERE own MATCH 'beta' ORDER BY rowid"),
        QStringLiteral("SELECT rowid || ':' || body FROM ext WHERE ext MATCH 'red' ORDER BY rowid"),
        QStringLiteral("SELECT docid || ':' || words FROM old WHERE old MATCH 'epsilon'"),
        QStringLiteral("SELECT id || ':' || x0 || ':' || x1 FROM box"),
        QStringLiteral("SELECT rowid FROM bare WHERE bare MATCH 'eta' ORDER BY rowid"),
        QStringLiteral(
            "SELECT quote(net) || ',' || quote(tax) || ',' || quote(gross) || ',' || quote(note) FROM price"),
        QStringLiteral("PRAGMA user_version"),
        QStringLiteral("PRAGMA application_id"),
    };
    for (const QString &query : queries)
        EXPECT_EQ(SqlFixture::column(rebuilt, query), SqlFixture::column(file, query)) << query.toStdString();
    EXPECT_EQ(SqlFixture::value(rebuilt, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

} // namespace
