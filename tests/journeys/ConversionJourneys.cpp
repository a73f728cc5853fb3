// Conversion journeys: a file encrypted and decrypted through the File menu as a user does it,
// the key typed into the masked prompt. The file is then read from outside the program: the
// sqlite3 program without a key, a keyed connection of its own, and a second plain connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/sqlite/ConversionRecord.h"
#include "platform/ui/PopupMenu.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "prefs/Prefsmodule.h"
#include "support/FullDisk.h"
#include "support/SqlFixture.h"
#include "support/Sqlite3Program.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kKey = QStringLiteral("k3y with 'quote");

// Rows with NULLs, a blob and a real, an index, a trigger that writes a log and a view, in pages
// of SQLCipher 3's size, which an encryption keeps: no question comes before the key prompt.
const QString kSchema = QStringLiteral(
    "PRAGMA page_size = 1024;"
    "CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT, photo BLOB, score REAL);"
    "CREATE INDEX people_name ON people(name);"
    "CREATE TABLE log(entry TEXT);"
    "CREATE TRIGGER people_log AFTER INSERT ON people BEGIN INSERT INTO log VALUES (new.name); END;"
    "CREATE VIEW names AS SELECT name FROM people;"
    "INSERT INTO people VALUES (1, 'O''Brien', x'00ff10', 2.5), (2, NULL, NULL, -1e20), (3, 'Zoe', x'', 0);");

// Every value of the file in SQL's own notation, so NULLs, blobs and reals compare exactly.
const QString kContents =
    QStringLiteral("SELECT 'people', quote(id), quote(name), quote(photo), quote(score) FROM people "
                   "UNION ALL SELECT 'log', quote(rowid), quote(entry), '', '' FROM log "
                   "UNION ALL SELECT 'names', quote(name), '', '', '' FROM names");

class ConversionJourney : public Journey {
protected:
    TABLEBROWSER &openFile()
    {
        file = path(QStringLiteral("people.sqlite"));
        SqlFixture::run(file, kSchema);
        contents = FileCheck::rows(file, kContents);
        schema = FileCheck::schema(file);
        launch({file});
        return front();
    }

    // The key prompt answered: `typed` typed into its field, then `button` pressed. Whether
    // the field masked what was typed is kept.
    void answerKeyPrompt(const QString &typed, const QString &button)
    {
        ui().dialogActions.push_back([this, typed, button](QDialog *dialog) {
            auto *field = qobject_cast<QLineEdit *>(dialog->focusWidget());
            if (!field) {
                ADD_FAILURE() << "the key prompt has no focused field";
                return;
            }
            QTest::keyClicks(field, typed);
            masked.append(field->echoMode() == QLineEdit::Password);
            dialogTexts << visibleTexts(dialog).join(QLatin1Char('\n'));
            pressButton(dialog, button);
        });
    }

    // The file as the sqlite3 program reads it without a key: its output, or its complaint.
    QString readBySqlite3() const
    {
        const Sqlite3Run run = runSqlite3({file, QStringLiteral("SELECT count(*) FROM people;")});
        EXPECT_TRUE(run.finished);
        return (run.out + run.err).trimmed();
    }

    // The contents read through a connection of this test's own, opened with `key`.
    QStringList readWithKey(const QString &key) const
    {
        platform::SQLiteDatabase reader;
        reader.DatabaseFile = file;
        reader.EncryptionKey = key;
        if (!reader.Connect())
            return {reader.ErrorMessage()};
        QStringList rows;
        for (const QString &query : {kContents, QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master")}) {
            platform::RecordSetRef rs = reader.SQLSelect(query);
            if (!rs)
                return {reader.ErrorMessage()};
            for (; !rs->EOF_(); rs->MoveNext()) {
                QStringList fields;
                for (int64_t i = 1; i <= rs->FieldCount(); ++i)
                    fields << rs->IdxField(i).StringValue();
                rows << fields.join(QLatin1Char('|'));
            }
        }
        reader.Close();
        return rows;
    }

    // File > Encrypt... answered with one message (a question or a refusal) holding each of `named`.
    void expectToldOnEncrypt(TABLEBROWSER &window, std::initializer_list<const char *> named)
    {
        menu(window, {QStringLiteral("File"), QStringLiteral("Encrypt...")});
        settle();
        ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
        for (const char *part : named)
            EXPECT_TRUE(ui().messages.first().contains(QString::fromUtf8(part))) << ui().messages.first().toStdString();
    }

    bool plainHeader() const
    {
        QFile opened(file);
        return opened.open(QIODevice::ReadOnly) && opened.read(16) == QByteArray("SQLite format 3", 16);
    }

    bool offers(TABLEBROWSER &window, const char *item)
    {
        return menuEnabled(window, {QStringLiteral("File"), QString::fromLatin1(item)});
    }

    QString file;
    QStringList contents;
    QStringList schema;
    QList<bool> masked;
};

// Encrypt refuses a cancelled and an empty key and changes nothing; with a key the file opens
// only with that key, every row and object kept; Decrypt gives back the plain file.
TEST_F(ConversionJourney, EncryptThenDecryptThroughTheMenuKeepsEveryRowAndObject)
{
    TABLEBROWSER &window = openFile();
    EXPECT_TRUE(offers(window, "Encrypt..."));
    EXPECT_FALSE(offers(window, "Decrypt..."));

    answerKeyPrompt(kKey, QStringLiteral("Cancel"));
    menu(window, {QStringLiteral("File"), QStringLiteral("Encrypt...")});
    settle();
    answerKeyPrompt(QString(), QStringLiteral("OK"));
    menu(window, {QStringLiteral("File"), QStringLiteral("Encrypt...")});
    settle();
    EXPECT_EQ(ui().messages, QStringList{"No Key was provided."});
    EXPECT_EQ(ui().beeps, 1);
    EXPECT_EQ(FileCheck::rows(file, kContents), contents) << "a refused key changed the file";
    EXPECT_TRUE(offers(window, "Encrypt..."));

    answerKeyPrompt(kKey, QStringLiteral("OK"));
    menu(window, {QStringLiteral("File"), QStringLiteral("Encrypt...")});
    ASSERT_TRUE(waitFor([&] { return ui().messages.size() >= 2; }, 20000));
    ASSERT_EQ(ui().messages.value(1), QStringLiteral("Database successfully encrypted."))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(masked, (QList<bool>{true, true, true})) << "a key prompt showed the key in clear";
    for (const QString &shown : dialogTexts)
        EXPECT_TRUE(shown.contains(QStringLiteral("Encryption Key:"))) << shown.toStdString();

    // Without the key the file is no database; with it every row and object is there.
    EXPECT_TRUE(readBySqlite3().contains(QStringLiteral("file is not a database"))) << readBySqlite3().toStdString();
    const QStringList keyed = readWithKey(kKey);
    EXPECT_EQ(keyed.mid(0, contents.size()), contents);
    for (const char *object : {"table|people|people", "index|people_name|people", "trigger|people_log|people",
                               "view|names|names", "table|log|log"})
        EXPECT_TRUE(keyed.contains(QString::fromLatin1(object))) << object;
    EXPECT_NE(readWithKey(QStringLiteral("not the key")).value(0), contents.value(0));
    EXPECT_TRUE(offers(window, "Decrypt..."));
    EXPECT_FALSE(offers(window, "Encrypt..."));

    // The window goes on working on the encrypted file.
    ASSERT_TRUE(chooseTable(window, QStringLiteral("people")));
    EXPECT_EQ(gridRow(window.Contentlistbox(), 0).mid(0, 2), (QStringList{"1", "O'Brien"}));

    menu(window, {QStringLiteral("File"), QStringLiteral("Decrypt...")});
    ASSERT_TRUE(waitFor([&] { return ui().messages.size() >= 3; }, 20000));
    EXPECT_EQ(ui().messages.value(2), QStringLiteral("Database successfully decrypted."))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(readBySqlite3(), QStringLiteral("3"));
    EXPECT_EQ(FileCheck::rows(file, kContents), contents);
    EXPECT_EQ(FileCheck::schema(file), schema);
    EXPECT_FILE_SOUND(file);
    EXPECT_TRUE(offers(window, "Encrypt..."));
    EXPECT_FALSE(offers(window, "Decrypt..."));
    ASSERT_TRUE(chooseTable(window, QStringLiteral("people")));
    EXPECT_EQ(gridRow(window.Contentlistbox(), 0).mid(0, 2), (QStringList{"1", "O'Brien"}));
}

// A second window of the program on the same file keeps its own connection to it: converting
// the file under it would leave that window writing to a file no longer there. The conversion
// is refused and the other window's later changes reach the file.
TEST_F(ConversionJourney, AFileAnotherWindowHasOpenIsLeftUnconvertedAndKeepsThatWindowsChanges)
{
    TABLEBROWSER &first = openFile();
    ui().openFiles.push_back(file);
    menu(first, {QStringLiteral("File"), QStringLiteral("Open Database...")});
    settle(1300);
    const std::vector<TABLEBROWSER *> windows = mainWindows();
    ASSERT_EQ(windows.size(), 2u);
    TABLEBROWSER &second = *(windows[0] == &first ? windows[1] : windows[0]);

    answerKeyPrompt(kKey, QStringLiteral("OK"));
    menu(second, {QStringLiteral("File"), QStringLiteral("Encrypt...")});
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 20000));
    EXPECT_EQ(ui().messages.last(),
              QStringLiteral("The database is in use by another program; the database file was left unchanged."));
    EXPECT_EQ(readBySqlite3(), QStringLiteral("3"));

    startQuery(first, QStringLiteral("INSERT INTO people(name) VALUES ('written after')"));
    EXPECT_TRUE(waitFor([&] {
        return FileCheck::rows(file, QStringLiteral("SELECT name FROM people WHERE id = 4")) ==
               QStringList{"written after"};
    })) << FileCheck::rows(file, QStringLiteral("SELECT name FROM people WHERE id = 4"))
               .join(QLatin1Char('|'))
               .toStdString();
    EXPECT_FILE_SOUND(file);
}

// A key of blanks is a key: only the empty one is refused.
TEST_F(ConversionJourney, AKeyOfBlanksEncryptsAndIsNeededToRead)
{
    TABLEBROWSER &window = openFile();
    answerKeyPrompt(QStringLiteral("   "), QStringLiteral("OK"));
    menu(window, {QStringLiteral("File"), QStringLiteral("Encrypt...")});
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 20000));
    EXPECT_EQ(ui().messages, QStringList{"Database successfully encrypted."});
    EXPECT_TRUE(readBySqlite3().contains(QStringLiteral("file is not a database"))) << readBySqlite3().toStdString();
    EXPECT_EQ(readWithKey(QStringLiteral("   ")).mid(0, contents.size()), contents);
}

// A Decrypt stopped between its steps (the process killed after the plaintext copy was
// written) leaves that copy beside the file. The next start removes it through the record the
// conversion kept in the program's data folder, although the user opens another file, and the
// encrypted file is as it was.
TEST_F(ConversionJourney, ACopyLeftByAKilledDecryptGoesAtTheNextStartWhateverFileIsOpened)
{
    file = path(QStringLiteral("people.sqlite"));
    SqlFixture::run(file, kSchema);
    {
        platform::SQLiteDatabase db;
        db.DatabaseFile = file;
        ASSERT_TRUE(db.Connect());
        db.Encrypt(kKey);
        ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    }
    const QStringList before = readWithKey(kKey);
    const pid_t child = ::fork();
    if (child == 0) {
        platform::ConversionRecord::setFolder(
            Prefsmodule::prefsfolder().Child(QStringLiteral("Conversions")).NativePath());
        platform::SQLiteDatabase db;
        db.DatabaseFile = file;
        db.EncryptionKey = kKey;
        db.beforeReplacingFile = [] {
            ::raise(SIGKILL);
            return true;
        };
        db.Connect();
        db.Decrypt();
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the conversion was not stopped";
    const auto copies = [&] {
        return QDir(temp.root()).entryList({QStringLiteral(".people.sqlite.*")}, QDir::Files | QDir::Hidden);
    };
    ASSERT_EQ(copies().size(), 1) << "the killed Decrypt left its copy";

    const QString other = path(QStringLiteral("other.sqlite"));
    SqlFixture::run(other, QStringLiteral("CREATE TABLE t(a);"));
    launch({other});
    ASSERT_TRUE(waitFor([&] { return !mainWindows().empty() && front().windowTitle() == other; }, 5000));
    EXPECT_EQ(copies(), QStringList());
    EXPECT_EQ(readWithKey(kKey), before);
    EXPECT_TRUE(readBySqlite3().contains(QStringLiteral("not a database"))) << "still encrypted";
}

// Encrypt on a full disk: the message says the disk is full and that the file was left as it
// was; the file still opens without a key with every row.
TEST_F(ConversionJourney, EncryptOnAFullDiskSaysSoAndLeavesTheFileUnchanged)
{
    const QString small = path(QStringLiteral("small"));
    SmallFileSystem disk(small, 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    file = small + QStringLiteral("/people.sqlite");
    SqlFixture::run(file, kSchema);
    SqlFixture::run(file,
                    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                                   "INSERT INTO people SELECT i, printf('%0100d', i), NULL, i FROM n;"));
    contents = FileCheck::rows(file, kContents);
    launch({file});
    TABLEBROWSER &window = front();
    disk.fill();

    answerKeyPrompt(kKey, QStringLiteral("OK"));
    menu(window, {QStringLiteral("File"), QStringLiteral("Encrypt...")});
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 20000));
    ASSERT_EQ(ui().messages.size(), 1) << ui().messages.join(QLatin1Char('|')).toStdString();
    const QString told = ui().messages.first();
    EXPECT_TRUE(told.contains(QStringLiteral("no room on the disk"))) << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("the database file was left unchanged."))) << told.toStdString();
    EXPECT_EQ(FileCheck::rows(file, kContents), contents);
    EXPECT_EQ(QDir(small).entryList({QStringLiteral(".people.sqlite.*")}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(offers(window, "Encrypt..."));
}

// A file with a full-text table of fts5 (which SQLCipher 3 lacks) and a trigger that writes it:
// Encrypt names both before it asks for a key, and Cancel there leaves the file as it was. Asked
// again and answered OK, the key prompt names the file, the file is encrypted with its owner
// application's id, and an edit the trigger cannot follow says why, in full.
TEST_F(ConversionJourney, EncryptingAFileWithFts5NamesWhatWillNotWorkAndAsksFirst)
{
    file = path(QStringLiteral("notes.sqlite"));
    SqlFixture::run(file, QStringLiteral("PRAGMA application_id = 1667329129; PRAGMA user_version = 5;"
                                         "CREATE TABLE docs(id INTEGER PRIMARY KEY, body TEXT);"
                                         "CREATE VIRTUAL TABLE docs_fts USING fts5(body, content='docs', "
                                         "content_rowid='id');"
                                         "CREATE TRIGGER docs_au AFTER UPDATE ON docs BEGIN "
                                         "INSERT INTO docs_fts(docs_fts, rowid, body) VALUES ('delete', old.id, "
                                         "old.body); INSERT INTO docs_fts(rowid, body) VALUES (new.id, new.body); END;"
                                         "INSERT INTO docs VALUES (1, 'first'), (2, 'second');"));
    const QStringList before = FileCheck::rows(file, QStringLiteral("SELECT id, body FROM docs"));
    launch({file});
    TABLEBROWSER &window = front();

    // The file has SQLite's own page size, which SQLCipher 3 cannot keep: that is said too.
    expectToldOnEncrypt(window, {"table \"docs_fts\" (no such module: fts5)", "changes to table \"docs\"",
                                 "page size of 1024 bytes, not the database's 4096", "anyway?"});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ui().askButtons, QList<int>{1 + 256}) << "Return keeps the file as it is";
    EXPECT_TRUE(ui().modalTitles.isEmpty()) << "a key was asked for after Cancel";
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, body FROM docs")), before);
    EXPECT_TRUE(plainHeader()) << "the file was encrypted after Cancel";

    ui().answers.push_back(platform::MsgBoxAnswer::Ok);
    answerKeyPrompt(kKey, QStringLiteral("OK"));
    menu(window, {QStringLiteral("File"), QStringLiteral("Encrypt...")});
    ASSERT_TRUE(waitFor([&] { return ui().messages.size() >= 3; }, 20000));
    EXPECT_EQ(ui().messages.value(2), QStringLiteral("Database successfully encrypted."))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui().modalTitles, QStringList{"notes.sqlite"});
    platform::SQLiteDatabase reader;
    reader.DatabaseFile = file;
    reader.EncryptionKey = kKey;
    ASSERT_TRUE(reader.Connect()) << reader.ErrorMessage().toStdString();
    platform::RecordSetRef header = reader.SQLSelect(QStringLiteral("PRAGMA application_id"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->IdxField(1).StringValue(), QStringLiteral("1667329129"));
    reader.Close();

    // The trigger's full-text table is missing in SQLCipher: the edit is refused with the reason.
    ASSERT_TRUE(chooseTable(window, QStringLiteral("docs")));
    listboxcanvasClass &grid = window.Contentlistbox();
    ui().messages.clear();
    typeOverCell(grid, 0, QStringLiteral("body"), QStringLiteral("changed"));
    clickCell(grid, 1, gridColumn(grid, QStringLiteral("body")));
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 5000));
    for (const QString &told : ui().messages)
        EXPECT_FALSE(told.trimmed().endsWith(QLatin1Char(':'))) << told.toStdString();
    EXPECT_TRUE(ui().messages.join(u' ').contains(QStringLiteral("fts5")))
        << ui().messages.join(QLatin1Char('|')).toStdString();

    // The full-text table itself cannot be shown there: the message says why, in full.
    ui().messages.clear();
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(tableChooser()), QStringLiteral("docs_fts")));
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 5000));
    for (const QString &told : ui().messages)
        EXPECT_FALSE(told.trimmed().endsWith(QLatin1Char(':'))) << told.toStdString();
    EXPECT_TRUE(ui().messages.join(u' ').contains(QStringLiteral("fts5")))
        << ui().messages.join(QLatin1Char('|')).toStdString();

    reader.Connect();
    platform::RecordSetRef body = reader.SQLSelect(QStringLiteral("SELECT body FROM docs WHERE id = 1"));
    ASSERT_TRUE(body && !body->EOF_()) << reader.ErrorMessage().toStdString();
    EXPECT_EQ(body->IdxField(1).StringValue(), QStringLiteral("first")) << "the refused edit reached the file";
}

// SQLCipher 3 cannot parse a generated column or a window function: Encrypt names every such
// object in one message before a key is asked for, and leaves the file as it was.
TEST_F(ConversionJourney, EncryptingAFileSQLCipherCannotReadNamesEveryObjectInOneRefusal)
{
    file = path(QStringLiteral("modern.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE g(a INTEGER, twice AS (a * 2)); INSERT INTO g(a) VALUES (4);"
                                         "CREATE VIEW ranked AS SELECT a, rank() OVER (ORDER BY a) FROM g;"));
    const QStringList schemaBefore = FileCheck::schema(file);
    launch({file});
    TABLEBROWSER &window = front();
    expectToldOnEncrypt(window, {"table \"g\"", "view \"ranked\"", "left unchanged"});
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(ui().messages.value(0).contains(QStringLiteral("malformed"))) << ui().messages.value(0).toStdString();
    EXPECT_TRUE(ui().modalTitles.isEmpty()) << "a key was asked for a file that cannot be encrypted";
    EXPECT_EQ(FileCheck::schema(file), schemaBefore);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT a, twice FROM g")), QStringList{"4|8"});
    EXPECT_TRUE(offers(window, "Encrypt..."));
}

} // namespace
