// What an encryption keeps and what it cannot: the header's application_id, user_version and
// journal mode come through Encrypt and Decrypt (and a conversion stopped half-way leaves them
// and the file as they were); a schema SQLCipher 3 cannot read is refused before anything is
// done, every such object named in one message; what will not work in the encrypted file
// (full-text tables of fts5, the edits whose triggers write them, views calling newer
// functions) is named. Files are made by the sqlite3 program.
#include "platform/sqlite/EncryptionReadiness.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include "support/Sqlite3Program.h"
#include "support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace platform;

namespace {

const QString kKey = QStringLiteral("keeps-key");

// The values of these pragmas as a connection of its own reads the file, or the error it meets.
std::string pragmas(const QString &file, const QString &key, std::initializer_list<const char *> names)
{
    SQLiteDatabase reader;
    reader.DatabaseFile = file;
    reader.EncryptionKey = key;
    if (!reader.Connect())
        return reader.ErrorMessage().toStdString();
    QStringList fields;
    for (const char *pragma : names) {
        RecordSetRef rs = reader.SQLSelect(QStringLiteral("PRAGMA ") + QLatin1String(pragma));
        fields << (rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : reader.ErrorMessage());
    }
    return fields.join(QLatin1Char(' ')).toStdString();
}

struct HeaderCase {
    const char *name;
    int64_t applicationId;
    int64_t userVersion;
    const char *journalMode;
    int64_t autoVacuum; // 0 none, 1 full, 2 incremental
};

class EncryptionKeeps : public ::testing::TestWithParam<HeaderCase> {
protected:
    QString make(const QString &sql)
    {
        const QString file = dir.path(QStringLiteral("kept.sqlite"));
        const Sqlite3Run run = runSqlite3({file}, sql.toUtf8());
        EXPECT_TRUE(run.ok()) << run.problems().toStdString();
        return file;
    }
    // application_id, user_version, journal_mode and auto_vacuum of the file as a fresh connection
    // reads them.
    static std::string header(const QString &file, const QString &key)
    {
        return pragmas(file, key, {"application_id", "user_version", "journal_mode", "auto_vacuum"});
    }
    static QByteArray bytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    TempDir dir;
};

} // namespace

TEST_P(EncryptionKeeps, EncryptAndDecryptKeepTheHeaderFieldsAndAStoppedConversionChangesNothing)
{
    const HeaderCase &c = GetParam();
    const QString file =
        make(QStringLiteral("PRAGMA auto_vacuum = %4; PRAGMA application_id = %1; PRAGMA user_version = %2; "
                            "PRAGMA journal_mode = %3; CREATE TABLE t(a); INSERT INTO t VALUES (1);")
                 .arg(c.applicationId)
                 .arg(c.userVersion)
                 .arg(QLatin1String(c.journalMode))
                 .arg(c.autoVacuum));
    const std::string expected = QStringLiteral("%1 %2 %3 %4")
                                     .arg(c.applicationId)
                                     .arg(c.userVersion)
                                     .arg(QLatin1String(c.journalMode))
                                     .arg(c.autoVacuum)
                                     .toStdString();
    ASSERT_EQ(header(file, QString()), expected);

    SQLiteDatabase db;
    db.DatabaseFile = file;
    ASSERT_TRUE(db.Connect()) << db.ErrorMessage().toStdString();
    const QByteArray plain = bytes(file);
    db.beforeReplacingFile = [] { return false; };
    db.Encrypt(kKey);
    EXPECT_NE(db.ErrorCode(), 0);
    db.Close();
    EXPECT_EQ(bytes(file), plain) << "a stopped conversion changed the file";
    EXPECT_EQ(header(file, QString()), expected);

    ASSERT_TRUE(db.Connect()) << db.ErrorMessage().toStdString();
    db.beforeReplacingFile = nullptr;
    db.Encrypt(kKey);
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    db.Close();
    EXPECT_EQ(header(file, kKey), expected) << "encrypted";

    db.EncryptionKey = kKey;
    ASSERT_TRUE(db.Connect()) << db.ErrorMessage().toStdString();
    db.Decrypt();
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    db.Close();
    EXPECT_EQ(header(file, QString()), expected) << "decrypted";
    const Sqlite3Run check = runSqlite3({file, QStringLiteral("PRAGMA integrity_check; PRAGMA journal_mode;")});
    EXPECT_EQ(check.lines(), (QStringList{"ok", QLatin1String(c.journalMode)})) << check.problems().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Headers, EncryptionKeeps,
                         ::testing::Values(HeaderCase{"Wal", 42, 7, "wal", 1},
                                           HeaderCase{"LargeIdRollback", 1667329129, 0, "delete", 0},
                                           HeaderCase{"SmallIdWal", 1234, 3, "wal", 2}),
                         [](const auto &info) { return std::string(info.param.name); });

// The page size and auto_vacuum of 1024, 4096 and 8192-byte files, auto_vacuum NONE and FULL,
// through Encrypt and Decrypt, each read back from a second connection: auto_vacuum is kept both
// ways; the page size is kept where SQLCipher 3 can keep it (its own, 1024) and otherwise named,
// with the page size the file will have, before the conversion; a decryption keeps the page size
// of the encrypted file.
TEST(EncryptionPageSize, IsKeptOrNamedBeforeEncryptingAndKeptByDecrypting)
{
    // page_size and auto_vacuum as a connection of its own reads them.
    const auto layout = [](const QString &file, const QString &key) {
        return pragmas(file, key, {"page_size", "auto_vacuum"});
    };
    for (const int pageSize : {1024, 4096, 8192})
        for (const int autoVacuum : {0, 1}) {
            SCOPED_TRACE(std::to_string(pageSize) + " bytes, auto_vacuum " + std::to_string(autoVacuum));
            TempDir dir;
            const QString file = dir.path(QStringLiteral("paged.sqlite"));
            const QString made = QStringLiteral("PRAGMA page_size = %1; PRAGMA auto_vacuum = %2; CREATE TABLE t(a);"
                                                "INSERT INTO t VALUES (1);")
                                     .arg(pageSize)
                                     .arg(autoVacuum);
            ASSERT_TRUE(runSqlite3({file}, made.toUtf8()).ok());
            ASSERT_EQ(layout(file, QString()), QStringLiteral("%1 %2").arg(pageSize).arg(autoVacuum).toStdString());

            const QString question = EncryptionReadiness::of(file).question();
            const QString told = QStringLiteral("page size of 1024 bytes, not the database's %1").arg(pageSize);
            EXPECT_EQ(question.contains(told), pageSize != 1024) << question.toStdString();
            const std::string encrypted = QStringLiteral("1024 %1").arg(autoVacuum).toStdString();

            SQLiteDatabase db;
            db.DatabaseFile = file;
            ASSERT_TRUE(db.Connect());
            db.Encrypt(kKey);
            ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
            db.Close();
            EXPECT_EQ(layout(file, kKey), encrypted) << "encrypted";

            db.EncryptionKey = kKey;
            ASSERT_TRUE(db.Connect());
            db.Decrypt();
            ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
            db.Close();
            EXPECT_EQ(layout(file, QString()), encrypted) << "decrypted";
            EXPECT_EQ(runSqlite3({file, QStringLiteral("PRAGMA integrity_check;")}).lines(), QStringList{"ok"});
        }
}

namespace {

struct SchemaCase {
    const char *name;
    const char *sql;
    QStringList unreadable; // each object named in the refusal
    QStringList unusable;   // each thing named in the question
};

class EncryptionReadinessOf : public ::testing::TestWithParam<SchemaCase> {
protected:
    TempDir dir;
};

} // namespace

TEST_P(EncryptionReadinessOf, NamesWhatSQLCipherCannotReadOrRun)
{
    const SchemaCase &c = GetParam();
    const QString file = dir.path(QStringLiteral("schema.sqlite"));
    // In pages of SQLCipher 3's own size, which an encryption keeps: the schema alone is judged.
    const Sqlite3Run made = runSqlite3({file}, QByteArray("PRAGMA page_size = 1024;") + c.sql);
    ASSERT_TRUE(made.ok()) << made.problems().toStdString();

    const EncryptionReadiness readiness = EncryptionReadiness::of(file);
    ASSERT_TRUE(readiness.error().isEmpty()) << readiness.error().toStdString();
    const auto names = [](const QStringList &entries) {
        QStringList out;
        for (const QString &entry : entries)
            out << entry.section(QStringLiteral(" ("), 0, 0);
        return out;
    };
    EXPECT_EQ(names(readiness.unreadable()), c.unreadable) << readiness.unreadable().join(u'|').toStdString();
    EXPECT_EQ(names(readiness.unusable()), c.unusable) << readiness.unusable().join(u'|').toStdString();
    for (const QString &object : c.unreadable)
        EXPECT_TRUE(readiness.refusal().contains(object)) << readiness.refusal().toStdString();
    for (const QString &object : c.unusable)
        EXPECT_TRUE(readiness.question().contains(object)) << readiness.question().toStdString();
    EXPECT_EQ(readiness.refusal().isEmpty(), c.unreadable.isEmpty());
    EXPECT_EQ(readiness.question().isEmpty(), c.unusable.isEmpty());

    // The conversion itself refuses such a file in the same words, and leaves it as it was.
    if (c.unreadable.isEmpty())
        return;
    SQLiteDatabase db;
    db.DatabaseFile = file;
    ASSERT_TRUE(db.Connect()) << db.ErrorMessage().toStdString();
    db.Encrypt(kKey);
    EXPECT_EQ(db.ErrorMessage(), readiness.refusal());
    EXPECT_TRUE(db.EncryptionKey.isEmpty());
    db.Close();
    EXPECT_EQ(QDir(dir.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"schema.sqlite"});
    EXPECT_EQ(runSqlite3({file, QStringLiteral("PRAGMA integrity_check;")}).lines(), QStringList{"ok"});
}

INSTANTIATE_TEST_SUITE_P(
    Schemas, EncryptionReadinessOf,
    ::testing::Values(
        SchemaCase{"EverythingSQLCipherKnows",
                   "CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, a TEXT DEFAULT (upper('x')) CHECK (a <> ''));"
                   "CREATE INDEX t_a ON t(a) WHERE a IS NOT NULL; CREATE VIEW v AS SELECT a FROM t;"
                   "CREATE VIRTUAL TABLE notes USING fts4(body);"
                   "CREATE TRIGGER t_notes AFTER INSERT ON t BEGIN INSERT INTO notes VALUES (new.a); END;",
                   {},
                   {}},
        SchemaCase{"NewerSqlInEveryKindOfObject",
                   "CREATE TABLE g(a INTEGER, b AS (a * 2)); CREATE INDEX g_b ON g(b);"
                   "CREATE TABLE s(a INTEGER) STRICT; CREATE TABLE plain(a);"
                   "CREATE VIEW w AS SELECT a, row_number() OVER (ORDER BY a) AS n FROM plain;"
                   "CREATE TABLE u(k PRIMARY KEY, n);"
                   "CREATE TRIGGER up AFTER INSERT ON plain BEGIN INSERT INTO u VALUES (new.a, 1) "
                   "ON CONFLICT(k) DO UPDATE SET n = n + 1; END;",
                   {"table \"g\"", "table \"s\"", "view \"w\"", "trigger \"up\""},
                   {}},
        SchemaCase{"FullTextOfFts5AndNewerFunctions",
                   "CREATE TABLE docs(id INTEGER PRIMARY KEY, body TEXT);"
                   "CREATE VIRTUAL TABLE docs_fts USING fts5(body, content='docs', content_rowid='id');"
                   "CREATE TRIGGER docs_ai AFTER INSERT ON docs BEGIN "
                   "INSERT INTO docs_fts(rowid, body) VALUES (new.id, new.body); END;"
                   "CREATE TABLE other(a); CREATE VIEW picked AS SELECT iif(a, 'y', 'n') AS p FROM other;",
                   {},
                   {"table \"docs_fts\"", "changes to table \"docs\"", "view \"picked\""}}),
    [](const auto &info) { return std::string(info.param.name); });
