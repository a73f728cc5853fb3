// The gremlin remover: the character filter, and the all-or-nothing clean-up of a real file.
#include "core/GremlinRemover.h"

#include "support/ScriptedUI.h"
#include "support/TempDir.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace std::string_literals;

namespace {

// ---- the character filter -------------------------------------------------------------------

struct ZapCase {
    const char *what;
    // UTF-32 gives one element per character, so a row reads the same inside and outside the basic
    // plane.
    std::u32string text;
    std::u32string kept;
};

// The explicit length carries embedded NULs across. A character above U+FFFF becomes two UTF-16
// units in the QString: U+1F600 turns into D83D DE00, and the filter must drop both halves to
// leave "az".
QString fromU32(const std::u32string &s) { return QString::fromUcs4(s.data(), qsizetype(s.size())); }

TEST(ZapGremlins, KeepsPrintableLatin1AndLineCharacters)
{
    // The row with the NUL needs the s suffix, since a plain literal would end at the first NUL.
    // It is also split after its hex escapes, because an escape takes in every hex digit that
    // follows: \x1b directly before c would be read as 1BC.
    const ZapCase cases[] = {
        {"tab, line feed, carriage return stay", U"a\tb\nc\rd", U"a\tb\nc\rd"},
        {"NUL, escape and form feed go",
         U"a\0b\x1b"
         U"c\x0c"
         U"d"s,
         U"abcd"},
        {"DEL, e acute and y diaeresis stay", U"\x7f\xe9\xff", U"\x7f\xe9\xff"},
        {"euro sign and characters above 255 go", U"1\x20ac 2\x100", U"1 2"},
        {"a character outside the basic plane goes", U"a\x1F600z", U"az"},
        {"two gremlins in a row both go", U"x\x01\x02y", U"xy"},
        {"empty text", U"", U""},
        {"gremlins only", U"\x01\x02\x1f", U""},
        {"the bounds themselves stay", U" ~\x1f\x100", U" ~"},
    };
    for (const ZapCase &c : cases)
        EXPECT_EQ(Module1::ZapGremlins(fromU32(c.text), 32, 255), fromU32(c.kept)) << c.what;
    // Other bounds: '@' (64) and '[' (91) lie just outside 65 to 90 and go, while 'A' and 'Z' sit
    // on the bounds and stay. The tab (9) stays although it is below the range, so the line
    // characters are exempt from the bounds.
    EXPECT_EQ(Module1::ZapGremlins(QStringLiteral("@AZ[\t"), 65, 90), QStringLiteral("AZ\t"));
}

// ---- the clean-up of a file -----------------------------------------------------------------

// A database file made and read with SQLite itself, independent of the code under test.
class TestFile {
public:
    explicit TestFile(const QString &path) : path_(path) { sqlite3_open(path.toUtf8().constData(), &db_); }
    ~TestFile() { sqlite3_close(db_); }

    // Runs all statements of the string in order and stops at the first error. The assertion
    // leaves only this method, so after a failure the calling test is marked failed but carries
    // on.
    void exec(const char *sql)
    {
        char *error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }

    // Every row of `query`, each value as text ("NULL" for NULL, x'..' for blobs), rows joined by "|".
    QStringList rows(const char *query)
    {
        QStringList out;
        sqlite3_stmt *stmt = nullptr;
        // A query that does not compile leaves stmt null; the step then yields no row and the
        // result is an empty list.
        sqlite3_prepare_v2(db_, query, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                values << valueText(stmt, i);
            out << values.join(QLatin1Char('|'));
        }
        // Needed before the destructor runs: sqlite3_close refuses to close a connection that
        // still has unfinalized statements.
        sqlite3_finalize(stmt);
        return out;
    }

private:
    static QString valueText(sqlite3_stmt *stmt, int i)
    {
        // The type is asked before the value is read as text, because that conversion can change
        // what SQLite reports. Blobs and text are both taken by byte count, so an embedded zero
        // byte does not cut them short.
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_NULL: return QStringLiteral("NULL");
        case SQLITE_BLOB:
            return QStringLiteral("x'%1'").arg(QString::fromLatin1(
                QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i))
                    .toHex()));
        default:
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                     sqlite3_column_bytes(stmt, i));
        }
    }

    QString path_;
    sqlite3 *db_ = nullptr;
};

// Comparing raw bytes is stricter than comparing rows: a changed header or page shows even when
// every row reads the same.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class CleanUPADBFile : public ::testing::Test {
protected:
    // The scripted interface is one instance shared by the tests, so beeps, messages and unused
    // answers would otherwise leak from one into the next.
    void SetUp() override { ui().reset(); }
    static ScriptedUI &ui() { return ScriptedUI::instance(); }

    // A file with gremlins in several kinds of table, and a log of every row update.
    QString makeDirtyFile()
    {
        const QString path = dir.path(QStringLiteral("dirty.sqlite"));
        TestFile file(path);
        // Each table sets its own difficulty. items mixes types, with control bytes in blobs that
        // must survive. The second table has quotes in its name, which must be doubled in SQL.
        // keyed has no rowid, so its rows can be found only by primary key. In shadow an ordinary
        // column named rowid hides the real one and holds 'same' twice, so an update matching on
        // it would hit both rows.
        file.exec("CREATE TABLE updates(tbl TEXT);"
                  "CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT, n INTEGER, b BLOB, z);"
                  "INSERT INTO items VALUES(1, 'clean', 1, NULL, NULL);"
                  "INSERT INTO items VALUES(2, 'bad' || char(7) || 'bell', 2, x'001b', 1.5);"
                  "INSERT INTO items VALUES(3, NULL, 3, x'00', 'tab' || char(9) || 'ok');"
                  "INSERT INTO items VALUES(4, 'euro ' || char(8364), 4, NULL, char(27));"
                  "CREATE TABLE \"odd \"\"name\"\"\"(v TEXT);"
                  "INSERT INTO \"odd \"\"name\"\"\" VALUES('x' || char(0) || 'y');"
                  "CREATE TABLE keyed(k TEXT PRIMARY KEY, v TEXT) WITHOUT ROWID;"
                  "INSERT INTO keyed VALUES('a', 'v' || char(1));"
                  "INSERT INTO keyed VALUES('b', 'fine');"
                  "CREATE TABLE shadow(rowid TEXT, v TEXT);"
                  "INSERT INTO shadow VALUES('same', 'one' || char(2));"
                  "INSERT INTO shadow VALUES('same', 'two');");
        // A trigger fires once for each row updated, even when the new value equals the old, so
        // the log counts rewrites rather than differences.
        for (const char *table : {"items", "keyed", "shadow"})
            file.exec(QStringLiteral("CREATE TRIGGER log_%1 AFTER UPDATE ON %1 BEGIN "
                                     "INSERT INTO updates VALUES('%1'); END;")
                          .arg(QLatin1String(table))
                          .toUtf8()
                          .constData());
        return path;
    }

    TempDir dir;
};

TEST_F(CleanUPADBFile, CleansEveryTableAndWritesOnlyChangedRows)
{
    const QString path = makeDirtyFile();
    // Feeds the file dialog; the next line answers the confirmation that follows it.
    ui().openFiles.push_back(path);
    ui().answers.push_back(platform::MsgBoxAnswer::Ok);

    EXPECT_TRUE(Module1::CleanUPADBFile());

    ASSERT_EQ(ui().messages.size(), 1); // only the question
    EXPECT_TRUE(ui().messages[0].contains(QLatin1String("dirty.sqlite")));
    EXPECT_EQ(ui().beeps, 0);
    TestFile file(path);
    // Row 2 loses its bell but keeps the 1b byte in its blob. Row 4 loses the euro sign (8364,
    // above 255) and keeps the space before it; its z held only an escape and becomes empty text,
    // not NULL.
    EXPECT_EQ(
        file.rows("SELECT id, name, n, quote(b), z FROM items ORDER BY id"),
        (QStringList{"1|clean|1|NULL|NULL", "2|badbell|2|X'001B'|1.5", "3|NULL|3|X'00'|tab\tok", "4|euro |4|NULL|"}));
    // Row 2 was rewritten for its name, and its number must not come back as text. Column z has no
    // declared type, so SQLite would store the text '1.5' as text.
    EXPECT_EQ(file.rows("SELECT typeof(z) FROM items WHERE id = 2"), QStringList{"real"});
    EXPECT_EQ(file.rows("SELECT v FROM \"odd \"\"name\"\"\""), QStringList{"xy"});
    EXPECT_EQ(file.rows("SELECT k, v FROM keyed ORDER BY k"), (QStringList{"a|v", "b|fine"}));
    EXPECT_EQ(file.rows("SELECT rowid, v FROM shadow ORDER BY v"), (QStringList{"same|one", "same|two"}));
    // Rows 2 and 4 of items, one row of keyed, one of shadow: the clean rows were not rewritten.
    EXPECT_EQ(file.rows("SELECT tbl, count(*) FROM updates GROUP BY tbl ORDER BY tbl"),
              (QStringList{"items|2", "keyed|1", "shadow|1"}));
}

TEST_F(CleanUPADBFile, AFailureHalfWayLeavesTheFileUnchanged)
{
    const QString path = dir.path(QStringLiteral("trap.sqlite"));
    {
        TestFile file(path);
        // All five rows end in a gremlin, so each needs an update. The first two raise the counter
        // from 0 to 2; the third then meets the refusing trigger. RAISE(ABORT) undoes only the
        // failing statement, so the first two updates vanish only if the whole transaction is
        // rolled back.
        file.exec("CREATE TABLE t(v TEXT);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5) "
                  "INSERT INTO t SELECT 'row' || i || char(1) FROM n;"
                  "CREATE TABLE counter(n INTEGER); INSERT INTO counter VALUES(0);"
                  "CREATE TRIGGER count_updates AFTER UPDATE ON t BEGIN UPDATE counter SET n = n + 1; END;"
                  "CREATE TRIGGER third_fails BEFORE UPDATE ON t WHEN (SELECT n FROM counter) >= 2 "
                  "BEGIN SELECT RAISE(ABORT, 'the third update is refused'); END;");
    }
    // Read after the block above has closed its connection, so the setup is completely in the
    // file.
    const QByteArray before = fileBytes(path);
    ui().openFiles.push_back(path);
    ui().answers.push_back(platform::MsgBoxAnswer::Ok);

    EXPECT_FALSE(Module1::CleanUPADBFile());

    EXPECT_EQ(ui().beeps, 1);
    // The question comes first, then the error, which must carry SQLite's text and the name of the
    // table.
    ASSERT_EQ(ui().messages.size(), 2);
    EXPECT_TRUE(ui().messages[1].contains(QLatin1String("the third update is refused")))
        << ui().messages[1].toStdString();
    EXPECT_TRUE(ui().messages[1].contains(QLatin1String("\"t\"")));
    EXPECT_EQ(fileBytes(path), before);
    TestFile file(path);
    // The || binds tighter than GLOB, so the pattern is "anything ending in character 1", which
    // all five rows must still match.
    EXPECT_EQ(file.rows("SELECT count(*) FROM t WHERE v GLOB '*' || char(1)"), QStringList{"5"});
}

TEST_F(CleanUPADBFile, NothingIsChangedWithoutTheUsersConsent)
{
    const QString path = makeDirtyFile();
    const QByteArray before = fileBytes(path);

    EXPECT_FALSE(Module1::CleanUPADBFile()); // the file dialog is cancelled
    EXPECT_TRUE(ui().messages.isEmpty());

    ui().openFiles.push_back(path);
    ui().answers.push_back(platform::MsgBoxAnswer::Cancel);
    EXPECT_FALSE(Module1::CleanUPADBFile());
    // The question is the only message: declining is not reported as an error.
    EXPECT_EQ(ui().messages.size(), 1);
    // OK/Cancel with Cancel as the default button: Return keeps the file as it is.
    EXPECT_EQ(ui().askButtons, QList<int>{1 + 256});
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(CleanUPADBFile, FilesWithoutTablesOrNotADatabase)
{
    const QString empty = dir.path(QStringLiteral("empty.sqlite"));
    // The temporary object closes the file at the end of this statement. The view gives the file a
    // schema without any table.
    TestFile(empty).exec("CREATE VIEW v AS SELECT 1");
    ui().openFiles.push_back(empty);
    EXPECT_TRUE(Module1::CleanUPADBFile()); // nothing to clean: the run is complete
    EXPECT_TRUE(ui().messages.isEmpty());

    const QString text = dir.path(QStringLiteral("notes.txt"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    // The content must not be empty, since SQLite accepts a zero-length file as an empty database.
    notes.write(QByteArray(4096, 'n'));
    notes.close();
    ui().openFiles.push_back(text);
    EXPECT_FALSE(Module1::CleanUPADBFile());
    // No question precedes the error: the file is turned away before consent is asked.
    EXPECT_EQ(ui().messages, QStringList{QStringLiteral("The database couldn't be opened.")});
    EXPECT_EQ(ui().beeps, 1);
}

} // namespace
