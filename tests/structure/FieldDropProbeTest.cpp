// The probe before a field's drop names what SQLite's own drop refuses for, and nothing else,
// on an empty copy of the schema wherever one can stand for the file: each case below is one
// where the copy, with no row and without the window connection's own state, could judge
// otherwise than the file, each checked against the same drop in the sqlite3 program and against
// the probe tried on the file itself. The probe also names every one of hundreds of triggers and
// views in a time that grows with their number, reads the file only (another program's write
// lock changes nothing), and leaves the file as it was.
#include "structure/FieldDropProbe.h"

#include "core/SuperDatabaseClass.h"
#include "support/WindowOnFile.h"
#include "support/WritingProgram.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <ostream>
#include <vector>

namespace {

constexpr int kObjects = 400; // triggers and views each
constexpr int kUsingEvery = 50;

// Every 50th trigger and view reads the field `gone`, the others only `kept`.
QString manyObjectsScript()
{
    QString script = QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, kept, gone);"
                                    "CREATE TABLE log(x);");
    for (int i = 0; i < kObjects; ++i) {
        const QString field = i % kUsingEvery == 0 ? QStringLiteral("gone") : QStringLiteral("kept");
        script += QStringLiteral("CREATE TRIGGER tr%1 AFTER INSERT ON t BEGIN INSERT INTO log VALUES (new.%2); END;"
                                 "CREATE VIEW v%1 AS SELECT %2 FROM t;")
                      .arg(i)
                      .arg(field);
    }
    return script;
}

QStringList namesOf(const std::vector<FieldDropProbe::Blocker> &blockers)
{
    QStringList named;
    for (const FieldDropProbe::Blocker &blocker : blockers)
        named << blocker.kind + u' ' + blocker.name;
    named.sort();
    return named;
}

QString schemaOf(const QString &path)
{
    return SqlFixture::column(path, QStringLiteral("SELECT type || name || ifnull(sql, '') FROM sqlite_master "
                                                   "ORDER BY rowid"))
        .join(u'\n');
}

// One kind of schema object that may stand in a drop's way, where an empty copy of the schema
// could judge otherwise than the file with its rows (or where no copy can stand for the file).
// The file is `table` (the default one when null), two rows in t, then `objects`.
struct DropCase {
    const char *label;
    const char *table = nullptr;
    const char *objects = "";
    // Lists are split at '|'.
    const char *session = "";     // run on the window's connection once it has the file (%AUX%: a file beside it)
    const char *indexes = "";     // the indexes that go with the field, as the drop button finds them
    const char *named = "";       // what the probe names, "kind name", sorted
    const char *sqlite3Says = ""; // in the sqlite3 program's errors for the same drop ("": it makes the drop)
    const char *after = "";       // run by the sqlite3 program after its drop: what a named object fails at
};

// A failing case is named by its label.
void PrintTo(const DropCase &c, std::ostream *out) { *out << c.label; }

QStringList listOf(const char *items) { return QString::fromUtf8(items).split(u'|', Qt::SkipEmptyParts); }

QString scriptOf(const DropCase &c)
{
    return QString::fromUtf8(c.table ? c.table : "CREATE TABLE t(id INTEGER PRIMARY KEY, kept, gone);") +
           QStringLiteral("CREATE TABLE log(x); INSERT INTO t VALUES (1, 'a', 'b'), (2, 'c', 'd');") +
           QString::fromUtf8(c.objects);
}

const DropCase kDropCases[] = {
    {.label = "ViewOverTheField",
     .objects = "CREATE VIEW v AS SELECT gone FROM t;",
     .named = "view v",
     .sqlite3Says = "error in view v after drop column"},
    {.label = "ViewNamedWithSpaces",
     .objects = "CREATE VIEW \"my view\" AS SELECT gone FROM t;",
     .named = "view my view",
     .sqlite3Says = "error in view my view after drop column"},
    // A rename of the old table kept the view's text: the view is stored before the table it reads.
    {.label = "ViewStoredBeforeItsTable",
     .table = "CREATE TABLE t(id INTEGER PRIMARY KEY, kept, gone); CREATE VIEW v AS SELECT gone FROM t;"
              "PRAGMA legacy_alter_table = ON; ALTER TABLE t RENAME TO t_old; PRAGMA legacy_alter_table = OFF;"
              "CREATE TABLE t(id INTEGER PRIMARY KEY, kept, gone);",
     .named = "view v",
     .sqlite3Says = "error in view v after drop column"},
    {.label = "TriggerUsingItInItsWhen",
     .objects = "CREATE TRIGGER tw AFTER UPDATE ON t WHEN new.gone > 0 BEGIN INSERT INTO log VALUES (1); END;"
                "CREATE TRIGGER tk AFTER INSERT ON t BEGIN INSERT INTO log VALUES (new.kept); END;",
     .named = "trigger tw",
     .sqlite3Says = "error in trigger tw after drop column"},
    // SQLite judges the table before the view stored after it, and refuses for the table alone.
    {.label = "GeneratedColumnUsingIt",
     .table = "CREATE TABLE t(id INTEGER PRIMARY KEY, kept, gone, twice AS (gone * 2));",
     .objects = "CREATE VIEW v AS SELECT gone FROM t;",
     .sqlite3Says = "error in table t after drop column"},
    {.label = "TableCheckUsingIt",
     .table = "CREATE TABLE t(id INTEGER PRIMARY KEY, kept, gone, CHECK (gone <> kept));",
     .sqlite3Says = "error in table t after drop column"},
    {.label = "IndexOnAnExpressionOfIt",
     .objects = "CREATE INDEX ie ON t(gone + 1); CREATE VIEW v AS SELECT gone FROM t;",
     .indexes = "ie",
     .named = "view v",
     .sqlite3Says = "error in view v after drop column"},
    {.label = "PartialIndexWhereIt", .objects = "CREATE INDEX ip ON t(kept) WHERE gone IS NOT NULL;", .indexes = "ip"},
    {.label = "ExternalContentFts5KeptByATrigger",
     .objects = "CREATE VIRTUAL TABLE ft USING fts5(gone, content='t', content_rowid='id');"
                "CREATE TRIGGER t_ai AFTER INSERT ON t BEGIN INSERT INTO ft(rowid, gone) VALUES (new.id, new.gone); "
                "END; INSERT INTO ft(ft) VALUES ('rebuild');",
     .named = "table ft|trigger t_ai",
     .sqlite3Says = "error in trigger t_ai after drop column"},
    {.label = "ExternalContentFts5ByAnOptionPrefix",
     .objects = "CREATE VIRTUAL TABLE ft USING fts5(gone, cont='t', content_rowid='id');",
     .named = "table ft",
     .sqlite3Says = "no such column: T.gone",
     .after = "SELECT * FROM ft LIMIT 1"},
    {.label = "ExternalContentFts4",
     .objects = "CREATE VIRTUAL TABLE ft USING fts4(content='t', gone);",
     .named = "table ft",
     .sqlite3Says = "SQL logic error",
     .after = "SELECT * FROM ft LIMIT 1"},
    // In the old way SQLite checks no view or trigger and makes the drop; the trigger then fails.
    {.label = "LegacyAlterTableOn",
     .objects = "CREATE VIEW v AS SELECT gone FROM t;"
                "CREATE TRIGGER tr AFTER INSERT ON t BEGIN INSERT INTO log VALUES (new.gone); END;",
     .session = "PRAGMA legacy_alter_table = ON",
     .named = "trigger tr",
     .sqlite3Says = "no such column: new.gone",
     .after = "INSERT INTO t(kept) VALUES (1)"},
    {.label = "TemporaryViewOverTheField",
     .session = "CREATE TEMP VIEW tv AS SELECT gone FROM t",
     .named = "view tv",
     .sqlite3Says = "error in view tv after drop column"},
    // A view over an attached database's table cannot be stored in the file; a temporary one can be made.
    {.label = "TemporaryViewOverAnAttachedTableAndIt",
     .session = "ATTACH DATABASE '%AUX%' AS aux|CREATE TEMP VIEW both AS SELECT t.gone "
                "FROM main.t, aux.u",
     .named = "view both",
     .sqlite3Says = "error in view both after drop column"},
    {.label = "TemporaryViewOverAnAttachedTablesOwnField",
     .session = "ATTACH DATABASE '%AUX%' AS aux|CREATE TEMP VIEW av AS SELECT gone FROM aux.t"},
    {.label = "TemporaryTriggerOnAnAttachedTableReadingIt",
     .session = "ATTACH DATABASE '%AUX%' AS aux|CREATE TEMP TRIGGER at AFTER INSERT ON "
                "aux.u BEGIN INSERT INTO log SELECT gone FROM main.t; END",
     .named = "trigger at",
     .sqlite3Says = "error in trigger at after drop column"},
    // Written by a program that had the module: no copy can be made of it, the file is judged.
    {.label = "VirtualTableOfAnUnknownModule",
     .objects = "CREATE VIEW v AS SELECT gone FROM t; PRAGMA writable_schema = ON; INSERT INTO sqlite_master "
                "VALUES ('table', 'vx', 'vx', 0, 'CREATE VIRTUAL TABLE vx USING nosuch(a)');",
     .named = "view v",
     .sqlite3Says = "error in view v after drop column"},
};

class FieldDropProbeTest : public WindowOnFile {};

class FieldDropProbeCases : public WindowOnFile, public ::testing::WithParamInterface<DropCase> {
protected:
    // The case's session, with the attached file's name put in: a file of its own for each
    // connection, with the tables t and u, each with a field gone.
    QStringList statementsOf(const DropCase &c, const QString &auxName)
    {
        const QString auxPath = temp.path(auxName);
        SqlFixture::run(auxPath, QStringLiteral("CREATE TABLE t(id, gone); CREATE TABLE u(id, gone);"));
        QStringList statements;
        for (const QString &statement : listOf(c.session))
            statements << QString(statement).replace(QStringLiteral("%AUX%"), auxPath);
        return statements;
    }

    // The same drop by the sqlite3 program on a copy of the file, in a session like the window's:
    // its errors.
    QString sqlite3Drop(const DropCase &c)
    {
        const QString copy = temp.path(QStringLiteral("sqlite3.sqlite"));
        QFile::copy(path, copy);
        QStringList script = statementsOf(c, QStringLiteral("aux-sqlite3.sqlite"));
        for (const QString &index : listOf(c.indexes))
            script << QStringLiteral("DROP INDEX ") + index;
        script << QStringLiteral("ALTER TABLE t DROP COLUMN gone");
        if (*c.after)
            script << QString::fromUtf8(c.after);
        QProcess program;
        program.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), copy, script.join(QStringLiteral(";\n"))});
        program.waitForFinished(60000);
        return QString::fromUtf8(program.readAllStandardError());
    }
};

} // namespace

TEST_P(FieldDropProbeCases, NamesWhatSqlitesOwnDropRefusesFor)
{
    const DropCase &c = GetParam();
    ASSERT_TRUE(openOn(scriptOf(c)));
    SuperDatabaseClass &db = *window->mySuperDb;
    for (const QString &statement : statementsOf(c, QStringLiteral("aux-window.sqlite"))) {
        db.SQLExecuteSetting(statement);
        ASSERT_EQ(db.errorcode(), 0) << statement.toStdString() << ": " << db.errormessage().toStdString();
    }
    const QString schemaBefore = schemaOf(path);
    const QStringList named =
        namesOf(FieldDropProbe::blockers(db, QStringLiteral("t"), QStringLiteral("gone"), listOf(c.indexes)));
    EXPECT_EQ(named, listOf(c.named));
    EXPECT_EQ(schemaOf(path), schemaBefore);
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT gone FROM t ORDER BY id")),
              QStringList({QStringLiteral("b"), QStringLiteral("d")}));
    EXPECT_EQ(
        namesOf(FieldDropProbe::blockersInPlace(db, QStringLiteral("t"), QStringLiteral("gone"), listOf(c.indexes))),
        named);
    const QString says = sqlite3Drop(c);
    if (*c.sqlite3Says)
        EXPECT_TRUE(says.contains(QString::fromUtf8(c.sqlite3Says))) << says.toStdString();
    else
        EXPECT_TRUE(says.isEmpty()) << says.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryObjectThatMayStandInTheWay, FieldDropProbeCases, ::testing::ValuesIn(kDropCases),
                         [](const ::testing::TestParamInfo<DropCase> &info) { return std::string(info.param.label); });

// Another program in the middle of a write holds the file's write lock: the probe, which only
// reads the file, still names what stops the drop (a try on the file could not even begin).
TEST_F(FieldDropProbeTest, AnotherProgramsWriteLockChangesNothingItFinds)
{
    ASSERT_TRUE(openOn(QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, kept, gone); CREATE TABLE log(x);"
                                      "CREATE VIEW v AS SELECT gone FROM t;")));
    WritingProgram other(path, "INSERT INTO log VALUES (1)");
    ASSERT_TRUE(other.writing());
    EXPECT_EQ(namesOf(FieldDropProbe::blockers(*window->mySuperDb, QStringLiteral("t"), QStringLiteral("gone"), {})),
              QStringList{QStringLiteral("view v")});
    EXPECT_TRUE(other.commit());
}

TEST_F(FieldDropProbeTest, ManyTriggersAndViewsAreJudgedInLinearTime)
{
    ASSERT_TRUE(openOn(manyObjectsScript()));
    const QStringList schemaBefore =
        SqlFixture::column(path, QStringLiteral("SELECT type || name || sql FROM sqlite_master ORDER BY rowid"));
    QElapsedTimer probing;
    probing.start();
    const std::vector<FieldDropProbe::Blocker> blockers =
        FieldDropProbe::blockers(*window->mySuperDb, QStringLiteral("t"), QStringLiteral("gone"), {});
    const qint64 tookMs = probing.elapsed();
    const QStringList named = namesOf(blockers);
    QStringList expected;
    for (int i = 0; i < kObjects; i += kUsingEvery)
        expected << QStringLiteral("trigger tr%1").arg(i) << QStringLiteral("view v%1").arg(i);
    expected.sort();
    EXPECT_EQ(named, expected);
    // Each trigger judged with every other one dropped in turn took some 30 s here (15 s for 300);
    // judged in one pass, well under a second.
    EXPECT_LT(tookMs, 8000) << "the probe took " << tookMs << " ms";
    std::printf("the probe of %d triggers and %d views took %lld ms\n", kObjects, kObjects, qint64(tookMs));
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT type || name || sql FROM sqlite_master ORDER BY rowid")),
              schemaBefore);
}
