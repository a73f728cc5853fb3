// The one rule for SQL text that carries a key: every spelling SQLite and SQLCipher read as a key
// loses it, and SQL that only names a key is kept as typed.
#include "sqltext/SqlKeyMask.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlKeyMaskTest, KeysAreReplacedByTheMarkAndNothingElse)
{
    const QString m = SqlKeyMask::mark();
    const struct {
        QString typed;
        QString kept; // empty: kept as typed
    } cases[] = {
        {"ATTACH DATABASE 'x.db' AS x KEY 'AttachKey55'", "ATTACH DATABASE 'x.db' AS x KEY " + m},
        {"attach 'x.db' as \"key\" key x'0A0B'; SELECT 'AttachKey55'",
         "attach 'x.db' as \"key\" key " + m + "; SELECT 'AttachKey55'"},
        {"ATTACH 'x.db' AS x KEY 'it''s';", "ATTACH 'x.db' AS x KEY " + m + ";"},
        {"PRAGMA key = 'Secret1'", "PRAGMA key = " + m},
        {"PRAGMA main.rekey('Secret2');", "PRAGMA main.rekey(" + m + ");"},
        {"pragma HEXKEY = \"x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'\"",
         "pragma HEXKEY = " + m},
        {"PRAGMA hexrekey='00ff'; PRAGMA textkey = plain", "PRAGMA hexrekey=" + m + "; PRAGMA textkey = " + m},
        // The name however SQLite lets it be quoted, after EXPLAIN, split over lines.
        {"PRAGMA \"key\" = 'Quoted1'", "PRAGMA \"key\" = " + m},
        {"PRAGMA 'key' = Quoted2", "PRAGMA 'key' = " + m},
        {"PRAGMA [key] = 'Quoted3'", "PRAGMA [key] = " + m},
        {"PRAGMA `Key` = 'Quoted4'", "PRAGMA `Key` = " + m},
        {"PRAGMA \"hexkey\" = \"x'00ff'\"", "PRAGMA \"hexkey\" = " + m},
        {"PRAGMA [textkey] = 'Quoted5'", "PRAGMA [textkey] = " + m},
        {"EXPLAIN PRAGMA rekey = 'Explained1'", "EXPLAIN PRAGMA rekey = " + m},
        {"explain query plan pragma key='Explained2'", "explain query plan pragma key=" + m},
        {"/* first */ PRAGMA\n  main . \"key\"\n  = -- the key\n 'Split1'",
         "/* first */ PRAGMA\n  main . \"key\"\n  = -- the key\n " + m},
        // Every character at or above U+0080 is a name character to SQLite: a bare key of them.
        {QString::fromUtf8("PRAGMA key = ★★☆☆★★"), "PRAGMA key = " + m},
        {QString::fromUtf8("PRAGMA key=é1;SELECT 1"), "PRAGMA key=" + m + ";SELECT 1"},
        {"PRAGMA key = 12345", "PRAGMA key = " + m},
        {"SELECT sqlcipher_export('enc', 'ExportKey9')", "SELECT sqlcipher_export('enc', " + m + ")"},
        // A statement in a comment keeps its key as plainly as one that runs.
        {"SELECT key FROM t -- ATTACH 'a' AS b KEY 'c'", "SELECT key FROM t -- ATTACH 'a' AS b KEY " + m},
        {"-- PRAGMA key = 'Hidden1'\nSELECT 1", "-- PRAGMA key = " + m + "\nSELECT 1"},
        {"/* ATTACH 'x.db' AS x KEY 'Hidden2' */ SELECT 1", "/* ATTACH 'x.db' AS x KEY " + m + " */ SELECT 1"},
        {"PRAGMA /* pragma rekey = 'Hidden3' */ key = 'Hidden4'", "PRAGMA /* pragma rekey = " + m + " */ key = " + m},
        // A kept text masked again is what it was.
        {"PRAGMA key = " + m, ""},
        // Harmless SQL with the word key.
        {"SELECT sqlcipher_export('plaintext')", ""},
        {"SELECT key, 'PRAGMA key = 1' FROM t", ""},
        {"PRAGMA key_list; PRAGMA table_info(key)", ""},
        {"SELECT 1 AS key", ""},
        {"CREATE TABLE t(key TEXT PRIMARY KEY, \"rekey\" INT)", ""},
        {"PRAGMA \"key_x\" = 1; PRAGMA [keys] = 2", ""},
    };
    for (const auto &c : cases) {
        const QString kept = c.kept.isEmpty() ? c.typed : c.kept;
        EXPECT_EQ(SqlKeyMask::masked(c.typed), kept) << qPrintable(c.typed);
        EXPECT_EQ(SqlKeyMask::carriesKey(c.typed), !c.kept.isEmpty()) << qPrintable(c.typed);
    }
}

// SQLite's own reading of the statements the tokens read: the two agree on key pragmas and
// ATTACH, and a statement SQLite cannot prepare here is said so.
TEST(SqlKeyMaskTest, TheEngineReadsTheSameStatementsAsKeys)
{
    using R = SqlKeyMask::Reading;
    const struct {
        const char *statement;
        R reading;
    } cases[] = {
        {"PRAGMA \"key\" = 'a'", R::KeyPragma},       {"PRAGMA main.[hexrekey] = 'a'", R::KeyPragma},
        {"EXPLAIN PRAGMA rekey = 'a'", R::KeyPragma}, {"PRAGMA key_list", R::Other},
        {"ATTACH 'x.db' AS x KEY 'k'", R::Attach},    {"SELECT 1 AS key", R::Other},
        {"SELECT * FROM missing", R::NotPrepared},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SqlKeyMask::engineReads(QString::fromUtf8(c.statement)), c.reading) << c.statement;
        if (c.reading != R::NotPrepared) {
            EXPECT_EQ(SqlKeyMask::tokensRead(QString::fromUtf8(c.statement)), c.reading) << c.statement;
        }
    }
}

// An error text about a statement with a key names no key, quoted or not.
TEST(SqlKeyMaskTest, ErrorTextsLoseTheKey)
{
    const QString m = SqlKeyMask::mark();
    EXPECT_EQ(SqlKeyMask::maskedMessage("near \"Secret7\": syntax error", "PRAGMA key = \"Secret7\" junk"),
              "near \"" + m + "\": syntax error");
    EXPECT_EQ(SqlKeyMask::maskedMessage("no such column: Secret8", "ATTACH 'a' AS b KEY Secret8"),
              "no such column: " + m);
    EXPECT_EQ(SqlKeyMask::maskedMessage("no such table: Secret8", "SELECT * FROM Secret8"), "no such table: Secret8");
}

} // namespace
