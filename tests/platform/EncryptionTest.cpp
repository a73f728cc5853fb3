#include "platform/sqlite/ConversionRecord.h"
#include "platform/sqlite/SQLCipher.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/SqliteConnection.h"

#include "support/TempDir.h"
#include "support/WritingProgram.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

const QString key = QStringLiteral("s3cret 'key\"");

class EncryptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.DatabaseFile = dir.path(QStringLiteral("data.sqlite"));
        ASSERT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage().toStdString();
        db.SQLExecute(QStringLiteral(
            "CREATE TABLE people(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, photo BLOB, score REAL);"
            "CREATE INDEX people_name ON people(name);"
            "CREATE TABLE log(entry);"
            "CREATE TRIGGER people_log AFTER INSERT ON people BEGIN INSERT INTO log VALUES (new.name); END;"
            "CREATE VIEW names AS SELECT name FROM people;"
            "INSERT INTO people(name, photo, score) VALUES ('O''Brien', x'00ff10', 2.5), ('Zo\u00eb', NULL, -1e20);"
            "PRAGMA user_version = 7;"));
        ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    }

    // Opens the file afresh with `withKey`; the outcome stays in `reader`.
    bool reopen(SQLiteDatabase &reader, const QString &withKey)
    {
        reader.DatabaseFile = db.DatabaseFile;
        reader.EncryptionKey = withKey;
        return reader.Connect();
    }

    // Every row of the test data, with the schema, as text.
    static QStringList snapshot(SQLiteDatabase &source)
    {
        QStringList lines;
        for (const char *query : {"SELECT id, name, hex(photo), score FROM people ORDER BY id", "SELECT entry FROM log",
                                  "SELECT type, name, sql FROM sqlite_master ORDER BY name", "PRAGMA user_version"}) {
            RecordSetRef rs = source.SQLSelect(QString::fromUtf8(query));
            if (!rs)
                return {source.ErrorMessage()};
            for (; !rs->EOF_(); rs->MoveNext()) {
                QStringList fields;
                for (int64_t i = 1; i <= rs->FieldCount(); ++i)
                    fields.append(rs->IdxField(i).StringValue());
                lines.append(fields.join(QLatin1Char('|')));
            }
        }
        return lines;
    }

    QByteArray fileBytes() const
    {
        QFile file(db.DatabaseFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs a Decrypt of the file in a child process that is killed between its verified copy
    // and the rename (recording it in `records` when given); the name of the copy it left.
    QString decryptKilledBeforeTheRename(const QString &records = QString())
    {
        const pid_t child = ::fork();
        if (child == 0) {
            if (!records.isEmpty())
                ConversionRecord::setFolder(records);
            db.beforeReplacingFile = [] {
                ::raise(SIGKILL);
                return true;
            };
            db.Connect();
            db.Decrypt();
            ::_exit(0);
        }
        EXPECT_GT(child, 0);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the conversion was not stopped there";
        const QStringList left = folderEntries().filter(QRegularExpression(QStringLiteral("^\\.data\\.sqlite\\.")));
        EXPECT_EQ(left.size(), 1) << folderEntries().join(u' ').toStdString();
        return left.value(0);
    }

    QStringList folderEntries() const
    {
        return QDir(dir.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    TempDir dir;
    SQLiteDatabase db;
};

} // namespace

TEST_F(EncryptionTest, AnEncryptedFileOpensOnlyWithItsKeyAndKeepsEveryRow)
{
    const QStringList before = snapshot(db);
    db.Encrypt(key);
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    EXPECT_TRUE(db.IsConnected());
    EXPECT_EQ(db.handle(), nullptr); // an SQLCipher handle is never handed out
    EXPECT_EQ(snapshot(db), before);
    EXPECT_FALSE(fileBytes().startsWith("SQLite format 3"));
    EXPECT_EQ(folderEntries(), QStringList({"data.sqlite"}));

    for (const QString &wrong : {QString(), QStringLiteral("other"), key + QLatin1Char(' ')}) {
        SQLiteDatabase reader;
        EXPECT_FALSE(reopen(reader, wrong)) << wrong.toStdString();
        EXPECT_EQ(reader.ErrorCode(), SQLITE_NOTADB) << wrong.toStdString();
    }
    SQLiteDatabase reader;
    ASSERT_TRUE(reopen(reader, key)) << reader.ErrorMessage().toStdString();
    EXPECT_EQ(snapshot(reader), before);
    // The trigger still works in the encrypted file.
    reader.SQLExecute(QStringLiteral("INSERT INTO people(name) VALUES ('new')"));
    EXPECT_EQ(reader.ErrorCode(), 0) << reader.ErrorMessage().toStdString();
    EXPECT_EQ(reader.LastRowID(), 3);
}

TEST_F(EncryptionTest, ADecryptedFileIsReadByTheSqlite3Program)
{
    const QStringList before = snapshot(db);
    db.Encrypt(key);
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    db.Decrypt();
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    EXPECT_TRUE(db.EncryptionKey.isEmpty());
    EXPECT_NE(db.handle(), nullptr);
    EXPECT_EQ(snapshot(db), before);
    db.Close();

    QProcess sqlite3;
    sqlite3.start(QStringLiteral("/usr/bin/sqlite3"),
                  {db.DatabaseFile, QStringLiteral("SELECT name FROM people ORDER BY id; PRAGMA integrity_check;")});
    ASSERT_TRUE(sqlite3.waitForFinished(10000));
    EXPECT_EQ(sqlite3.exitCode(), 0) << sqlite3.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(sqlite3.readAllStandardOutput()), QStringLiteral("O'Brien\nZo\u00eb\nok\n"));
}

TEST_F(EncryptionTest, EncryptingAgainChangesTheKey)
{
    db.Encrypt(key);
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    db.Encrypt(QStringLiteral("second"));
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    SQLiteDatabase reader;
    EXPECT_FALSE(reopen(reader, key));
    EXPECT_TRUE(reopen(reader, QStringLiteral("second"))) << reader.ErrorMessage().toStdString();
}

TEST_F(EncryptionTest, ANewFileCreatedWithAKeyIsEncryptedFromTheStart)
{
    SQLiteDatabase created;
    created.DatabaseFile = dir.path(QStringLiteral("new.sqlite"));
    created.EncryptionKey = key;
    ASSERT_TRUE(created.CreateDatabaseFile()) << created.ErrorMessage().toStdString();
    created.Close();
    SQLiteDatabase reader;
    reader.DatabaseFile = created.DatabaseFile;
    EXPECT_FALSE(reader.Connect());
    EXPECT_EQ(reader.ErrorCode(), SQLITE_NOTADB);
    reader.EncryptionKey = key;
    EXPECT_TRUE(reader.Connect()) << reader.ErrorMessage().toStdString();
}

// Each failure leaves the file byte for byte as it was, no copy behind, and the connection
// open on the original.
TEST_F(EncryptionTest, AFailedConversionLeavesTheFileUnchanged)
{
    const QByteArray plainBytes = fileBytes();
    const QStringList before = snapshot(db);

    db.beforeReplacingFile = [] { return false; }; // fails after the copy is complete
    db.Encrypt(key);
    EXPECT_NE(db.ErrorCode(), 0);
    EXPECT_EQ(fileBytes(), plainBytes);
    EXPECT_EQ(folderEntries(), QStringList({"data.sqlite"}));
    EXPECT_TRUE(db.EncryptionKey.isEmpty());
    EXPECT_EQ(snapshot(db), before);

    // A transaction in progress: its uncommitted row could not go into the copy.
    db.beforeReplacingFile = nullptr;
    db.SQLExecute(QStringLiteral("BEGIN; INSERT INTO log VALUES ('pending')"));
    db.Encrypt(key);
    EXPECT_EQ(db.ErrorCode(), SQLITE_BUSY);
    db.Commit();
    EXPECT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    const QByteArray committedBytes = fileBytes();

    // A failure inside the export itself: SQLCipher's older SQLite cannot read this schema.
    db.SQLExecute(QStringLiteral("CREATE TABLE modern(a INTEGER, b AS (a * 2))"));
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    const QByteArray modernBytes = fileBytes();
    db.Encrypt(key);
    EXPECT_NE(db.ErrorCode(), 0);
    EXPECT_FALSE(db.ErrorMessage().isEmpty());
    EXPECT_EQ(fileBytes(), modernBytes);
    EXPECT_NE(committedBytes, modernBytes);
    EXPECT_EQ(folderEntries(), QStringList({"data.sqlite"}));
    EXPECT_TRUE(db.IsConnected());

    // The same seam on the way back: an encrypted file stays encrypted under its key.
    db.SQLExecute(QStringLiteral("DROP TABLE modern"));
    db.Encrypt(key);
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    const QByteArray encryptedBytes = fileBytes();
    db.beforeReplacingFile = [] { return false; };
    db.Decrypt();
    EXPECT_NE(db.ErrorCode(), 0);
    EXPECT_EQ(fileBytes(), encryptedBytes);
    EXPECT_EQ(db.EncryptionKey, key);
    EXPECT_TRUE(db.IsConnected());
    EXPECT_EQ(folderEntries(), QStringList({"data.sqlite"}));
}

namespace {

class EncryptionBesideAWriter : public EncryptionTest, public ::testing::WithParamInterface<const char *> {
protected:
    QString journalMode() const { return QString::fromLatin1(GetParam()); }
    void SetUp() override
    {
        EncryptionTest::SetUp();
        RecordSetRef mode = db.SQLSelect(QStringLiteral("PRAGMA journal_mode = ") + journalMode());
        ASSERT_TRUE(mode && mode->IdxField(1).StringValue() == journalMode()) << db.ErrorMessage().toStdString();
    }
    QStringList logEntries(SQLiteDatabase &reader)
    {
        QStringList entries;
        RecordSetRef rs = reader.SQLSelect(QStringLiteral("SELECT entry FROM log ORDER BY rowid"));
        for (; rs && !rs->EOF_(); rs->MoveNext())
            entries << rs->IdxField(1).StringValue();
        return entries;
    }
};

} // namespace

// Another program is writing: encrypting now would copy the file without its coming row and
// then put the copy in its place. The conversion must refuse, and the row must reach the file.
TEST_P(EncryptionBesideAWriter, EncryptRefusesWhileTheSqlite3ProgramWrites)
{
    WritingProgram other(db.DatabaseFile, "INSERT INTO log VALUES ('other program')");
    ASSERT_TRUE(other.writing());
    db.Encrypt(key);
    EXPECT_EQ(db.ErrorCode(), SQLITE_BUSY) << db.ErrorMessage().toStdString();
    EXPECT_TRUE(db.ErrorMessage().contains(QStringLiteral("in use"))) << db.ErrorMessage().toStdString();
    EXPECT_TRUE(db.EncryptionKey.isEmpty());
    db.Close();
    EXPECT_TRUE(other.commit());

    EXPECT_TRUE(fileBytes().startsWith("SQLite format 3"));
    SQLiteDatabase reader;
    ASSERT_TRUE(reopen(reader, QString())) << reader.ErrorMessage().toStdString();
    EXPECT_EQ(logEntries(reader), (QStringList{"O'Brien", "Zo\u00eb", "other program"}));
    RecordSetRef check = reader.SQLSelect(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_TRUE(check);
    EXPECT_EQ(check->IdxField(1).StringValue(), QStringLiteral("ok"));
}

// The same with a second SQLCipher connection writing to the encrypted file (the sqlite3
// program cannot open it): Decrypt refuses and the row is kept, encrypted.
TEST_P(EncryptionBesideAWriter, DecryptRefusesWhileAnotherConnectionWrites)
{
    db.Encrypt(key);
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    db.SQLSelect(QStringLiteral("PRAGMA journal_mode = ") + journalMode());
    ASSERT_NE(SQLCipher::api(), nullptr);
    SqliteConnection other(*SQLCipher::api());
    ASSERT_TRUE(other.open(db.DatabaseFile, key.toUtf8(), SqliteConnection::OpenMode::Existing))
        << other.message().toStdString();
    ASSERT_TRUE(other.execute(QStringLiteral("BEGIN IMMEDIATE; INSERT INTO log VALUES ('other connection')")))
        << other.message().toStdString();
    db.Decrypt();
    EXPECT_EQ(db.ErrorCode(), SQLITE_BUSY) << db.ErrorMessage().toStdString();
    EXPECT_EQ(db.EncryptionKey, key);
    db.Close();
    EXPECT_TRUE(other.execute(QStringLiteral("COMMIT"))) << other.message().toStdString();
    other.close();

    EXPECT_FALSE(fileBytes().startsWith("SQLite format 3"));
    SQLiteDatabase reader;
    ASSERT_TRUE(reopen(reader, key)) << reader.ErrorMessage().toStdString();
    EXPECT_EQ(logEntries(reader), (QStringList{"O'Brien", "Zo\u00eb", "other connection"}));
    EXPECT_EQ(folderEntries().filter(QStringLiteral(".data.sqlite.")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(JournalModes, EncryptionBesideAWriter, ::testing::Values("delete", "wal"));

// Every conversion is recorded in the program's data folder (made owner-only when missing).
// A Decrypt killed between its steps leaves its plaintext copy readable by its owner only, and
// the next start removes it through the record, without the file being opened; a record whose
// conversion still runs is left alone.
TEST_F(EncryptionTest, AKilledConversionsCopyIsOwnerOnlyAndGoesAtTheNextStart)
{
    db.Encrypt(key);
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    const QByteArray encryptedBytes = fileBytes();
    db.Close();
    ASSERT_TRUE(QFile::setPermissions(db.DatabaseFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QString records = dir.path(QStringLiteral("data/Conversions"));
    struct Unset {
        ~Unset() { ConversionRecord::setFolder(QString()); }
    } unset;

    const QString copyName = decryptKilledBeforeTheRename(records);
    ASSERT_FALSE(HasFailure());
    const auto mode = [](const QString &path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    };
    EXPECT_EQ(mode(dir.path(copyName)), 0600) << "the plaintext copy is readable by its owner only";
    EXPECT_EQ(mode(records), 0700);
    EXPECT_EQ(mode(dir.path(QStringLiteral("data"))), 0700) << "the whole data path is the owner's only";
    EXPECT_EQ(QDir(records).entryList(QDir::Files | QDir::Hidden).size(), 1);

    ConversionRecord::setFolder(records);
    ConversionRecord::removeUnfinished();
    EXPECT_EQ(folderEntries(), QStringList({"data", "data.sqlite"}));
    EXPECT_EQ(QDir(records).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(fileBytes(), encryptedBytes);

    // A start while a conversion runs leaves that conversion's copy and record alone.
    SQLiteDatabase running;
    ASSERT_TRUE(reopen(running, key));
    bool copyKept = false;
    running.beforeReplacingFile = [&] {
        ConversionRecord::removeUnfinished();
        copyKept = folderEntries().filter(QRegularExpression(QStringLiteral("^\\.data\\.sqlite\\.[^-]*$"))).size() ==
                       1 &&
                   QDir(records).entryList(QDir::Files).size() == 1;
        return true;
    };
    running.Decrypt();
    EXPECT_EQ(running.ErrorCode(), 0) << running.ErrorMessage().toStdString();
    EXPECT_TRUE(copyKept);
    EXPECT_TRUE(fileBytes().startsWith("SQLite format 3"));
    EXPECT_EQ(mode(db.DatabaseFile), 0644) << "the converted file keeps the original's permissions";
    EXPECT_EQ(QDir(records).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A Decrypt killed after its plaintext copy was written leaves that copy beside the encrypted
// file. The next opening of the file removes it, and the file itself is as it was.
TEST_F(EncryptionTest, APlaintextCopyLeftByAKilledDecryptGoesAtTheNextOpening)
{
    db.Encrypt(key);
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    const QStringList before = snapshot(db);
    const QByteArray encryptedBytes = fileBytes();
    db.Close();

    const QString copyName = decryptKilledBeforeTheRename();
    ASSERT_FALSE(HasFailure());
    QFile copy(dir.path(copyName));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.read(16).startsWith("SQLite format 3")) << "the leftover is the readable plaintext copy";
    copy.close();

    SQLiteDatabase reader;
    ASSERT_TRUE(reopen(reader, key)) << reader.ErrorMessage().toStdString();
    EXPECT_EQ(folderEntries(), QStringList({"data.sqlite"}));
    EXPECT_EQ(fileBytes(), encryptedBytes);
    EXPECT_EQ(snapshot(reader), before);
}
