// The rows a refused COMMIT names, as SQLite's own foreign-key check reports them inside the
// open transaction: many rows of one table cut short and counted, one row, a table without row
// ids counted, several child tables each named with its parent.
#include "core/CommitRefusal.h"
#include "core/SQLiteDatabaseClass.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(CommitRefusal, NamesTheRowsThatBlockTheCommit)
{
    // In the first case the recursion yields 2 to 13, twelve rows, of which the note lists ten and
    // counts 2 more. An empty said marks the case in which no row blocks the commit.
    const struct {
        const char *name;
        const char *pending; // sent inside the transaction
        const char *said;    // contained in the note
    } cases[] = {
        {"many rows",
         "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 13) "
         "INSERT INTO child SELECT i, 99 FROM n",
         "rows 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 2 more of child (their key to parent)."},
        {"one row", "INSERT INTO child VALUES (4, 99)", ": row 4 of child (their key to parent)."},
        {"no row ids", "INSERT INTO tag VALUES ('a', 7), ('b', 8)", ": 2 rows of tag (their key to parent)."},
        {"two tables", "INSERT INTO child VALUES (5, 99); INSERT INTO tag VALUES ('c', 9)",
         ": row 5 of child (their key to parent); 1 row of tag (their key to parent)."},
        {"no rows", "INSERT INTO child VALUES (6, 1)", ""},
    };
    // A new file and connection for each case, because a case ends with its transaction still
    // open.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        SQLiteDatabaseClass db;
        db.DatabaseFile = dir.path(QStringLiteral("keys.sqlite"));
        ASSERT_TRUE(db.CreateDatabaseFile());
        db.SQLExecute(QStringLiteral("CREATE TABLE parent(id INTEGER PRIMARY KEY)"));
        // A deferred key lets the INSERT itself succeed and is checked at COMMIT, so the offending
        // rows can stand in the open transaction.
        db.SQLExecute(QStringLiteral("CREATE TABLE child(id INTEGER PRIMARY KEY, pid REFERENCES parent "
                                     "DEFERRABLE INITIALLY DEFERRED)"));
        db.SQLExecute(QStringLiteral("CREATE TABLE tag(t TEXT PRIMARY KEY, pid REFERENCES parent "
                                     "DEFERRABLE INITIALLY DEFERRED) WITHOUT ROWID"));
        // The only parent, so keys 99, 7, 8 and 9 point nowhere while the last case's key 1 is
        // satisfied.
        db.SQLExecute(QStringLiteral("INSERT INTO parent VALUES (1)"));
        db.SQLExecute(QStringLiteral("PRAGMA foreign_keys = ON"));
        db.SQLExecute(QStringLiteral("BEGIN"));
        // Each piece is sent as a statement of its own, so a pending text must not hold a
        // semicolon inside a literal.
        for (const QString &statement : QString::fromLatin1(c.pending).split(QLatin1Char(';')))
            db.SQLExecute(statement);
        ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
        const QString rowsOnly = commitRefusalNote(db, CommitNote::OnlyWithRows);
        const QString always = commitRefusalNote(db, CommitNote::Always);
        EXPECT_TRUE(always.contains(QStringLiteral("The transaction is still open"))) << always.toStdString();
        if (*c.said == '\0') {
            // Without blocking rows the two modes differ: OnlyWithRows gives nothing, while Always
            // still says that the transaction is open. With such rows both give the same note.
            EXPECT_EQ(rowsOnly, QString());
            EXPECT_FALSE(always.contains(QStringLiteral("parent"))) << always.toStdString();
        } else {
            EXPECT_TRUE(rowsOnly.contains(QString::fromLatin1(c.said))) << rowsOnly.toStdString();
            EXPECT_EQ(rowsOnly, always);
        }
        EXPECT_TRUE(db.InTransaction()) << "the check ended the transaction";
    }
}

} // namespace
