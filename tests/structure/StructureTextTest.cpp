// Taking stored statements apart for the Structure page, and the names and texts it derives.
#include "platform/text/Text.h"
#include "structure/StructureText.h"

#include <gtest/gtest.h>

using namespace StructureText;

// Runs the StructureText functions over literal texts and compares the results field by field.
// Most tests walk a table of cases, turn the const char texts into QString and stream the input
// into the failure message, so a failing row names itself. Comparisons are mostly EXPECT, which
// lets the remaining rows run; ASSERT stands where the next lines would use a missing result. The
// tests share no state and may run in any order.
TEST(StructureText, DeclaredTypesSplitIntoTypeAndLength)
{
    struct Case {
        const char *type, *base, *length;
    };
    // The length is the text between the brackets as written, so "10, 2" keeps its inner blank. An
    // unclosed bracket gives no length: "CHAR(5" yields CHAR and "", not 5. Blanks around the type
    // are trimmed.
    const Case cases[] = {
        {"VARCHAR(255)", "VARCHAR", "255"},
        {"DECIMAL(10, 2)", "DECIMAL", "10, 2"},
        {"INTEGER", "INTEGER", ""},
        {"CHAR(5", "CHAR", ""},
        {"", "", ""},
        {" text ", "text", ""},
    };
    for (const Case &c : cases) {
        const DeclaredType split = splitDeclaredType(QString::fromLatin1(c.type));
        EXPECT_EQ(split.base, QString::fromLatin1(c.base)) << c.type;
        EXPECT_EQ(split.length, QString::fromLatin1(c.length)) << c.type;
    }
}

TEST(StructureText, AutoincrementMarkComesFromTheFieldsOwnKeyClauseWhateverItsQuoting)
{
    struct Case {
        const char *sql, *field, *mark;
    };
    // The mark has three values: "1" for a primary key with AUTOINCREMENT, "-1" for one without,
    // and empty when the statement has no such field. The first row also finds "id" when asked for
    // "ID".
    const Case cases[] = {
        {"CREATE TABLE t(id INTEGER PRIMARY KEY, b)", "ID", "-1"},
        {"CREATE TABLE t(\n  id integer primary key autoincrement, x)", "id", "1"},
        {"CREATE TABLE t([Id] INTEGER PRIMARY KEY AUTOINCREMENT, x)", "Id", "1"},
        {"CREATE TABLE t(\"id\" INTEGER PRIMARY KEY AUTOINCREMENT, x)", "id", "1"},
        {"CREATE TABLE t(`id` INTEGER PRIMARY KEY AUTOINCREMENT, x)", "id", "1"},
        {"CREATE TABLE t(\"id\" INTEGER PRIMARY KEY, x)", "id", "-1"},
        {"CREATE TABLE t(id INTEGER CONSTRAINT pk PRIMARY KEY AUTOINCREMENT, x)", "id", "1"},
        // A comma inside a type, and the word in a comment or a default text, count for nothing.
        {"CREATE TABLE t(p DECIMAL(10,2), id INTEGER PRIMARY KEY /* autoincrement */, x)", "id", "-1"},
        {"CREATE TABLE t(id INTEGER PRIMARY KEY, note TEXT DEFAULT 'autoincrement')", "id", "-1"},
        {"CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT)", "other", ""},
    };
    for (const Case &c : cases) {
        const std::optional<TableDefinition> definition = CreateTableParser::parse(QString::fromUtf8(c.sql));
        // The optional is dereferenced on the next line, so a statement that does not parse must
        // end the test here.
        ASSERT_TRUE(definition) << c.sql;
        EXPECT_EQ(autoincrementMark(*definition, QString::fromUtf8(c.field)), QString::fromUtf8(c.mark)) << c.sql;
    }
}

TEST(StructureText, IndexStatementsGiveColumnsOrderAndUniqueness)
{
    struct Case {
        const char *sql;
        bool valid;
        const char *columns, *order, *unique;
    };
    // The order is one value for the whole index: in i4b DESC stands on the first of three columns
    // and the result is "Desc". Quotes inside a name survive when the outer ones go, so `a"b`
    // shows as a"b.
    const Case cases[] = {
        {"create unique index i on t(a desc)", true, "a desc", "Desc", "Yes"},
        {"CREATE INDEX i2 ON t(a, b)", true, "a, b", "Asc", "No"},
        {"CREATE INDEX i3 ON t([my field])", true, "my field", "Asc", "No"},
        // Quoted names show as plain names.
        {"CREATE INDEX i4 ON t([f])", true, "f", "Asc", "No"},
        {"CREATE INDEX i4b ON t(\"City\" COLLATE NOCASE DESC, `a\"b`, [Album Id])", true,
         "City COLLATE NOCASE DESC, a\"b, Album Id", "Desc", "No"},
        {"CREATE INDEX i5 ON t(description)", true, "description", "Desc", "No"},
        {"CREATE INDEX i6\nON t(a)", true, "a", "Asc", "No"},
        // The columns or expressions whole, without a partial index's WHERE clause.
        {"CREATE INDEX i7 ON t(name) WHERE qty > 0", true, "name", "Asc", "No"},
        {"CREATE INDEX i8 ON t(lower(name), qty * 2)", true, "lower(name), qty * 2", "Asc", "No"},
        {"", false, "", "", ""},
    };
    for (const Case &c : cases) {
        const IndexStatement row = parseIndexStatement(QString::fromLatin1(c.sql));
        EXPECT_EQ(row.valid, c.valid) << c.sql;
        EXPECT_EQ(row.columns, QString::fromLatin1(c.columns)) << c.sql;
        EXPECT_EQ(row.order, QString::fromLatin1(c.order)) << c.sql;
        EXPECT_EQ(row.unique, QString::fromLatin1(c.unique)) << c.sql;
    }
}

TEST(StructureText, DuplicateNamesCountTheirCopyMarkerUp)
{
    // The number after the marker is read up to the first character that is no digit, then raised
    // by one: "2b" gives 3 and "1.9" gives 2. The marker is found in any case and written back as
    // "Copy", and the text behind it is dropped, so "copy_id" becomes "Copy1".
    const char *cases[][2] = {
        {"amount", "amountCopy"},        {"amountCopy", "amountCopy1"},
        {"amountCopy1", "amountCopy2"},  {"amountCopy9", "amountCopy10"},
        {"amountCopy2b", "amountCopy3"}, {"amountCopy1.9", "amountCopy2"},
        {"recopy", "reCopy1"},           {"copy_id", "Copy1"},
        {"CopyCount", "Copy1"},          {"", "Copy"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(duplicateFieldName(QString::fromLatin1(c[0])), QString::fromLatin1(c[1])) << c[0];
}

TEST(StructureText, NotNullDefaultsFollowTheType)
{
    struct Case {
        const char *type;
        bool changes;
        const char *value;
    };
    // An empty value has two meanings, so both fields are compared: BLOB sets the default to empty
    // text (changes is true), while DATETIME leaves the default alone (changes is false).
    const Case cases[] = {
        {"INTEGER", true, "0"},
        {"int", true, "0"},
        {"Double", true, "0"},
        {"BLOB", true, ""},
        {"char", true, ""},
        {"Timestamp", true, "CURRENT_TIMESTAMP"},
        {"date", true, "CURRENT_DATE"},
        {"Time", true, "CURRENT_TIME"},
        {"DATETIME", false, ""},
        {"", false, ""},
    };
    for (const Case &c : cases) {
        const NotNullDefault fill = notNullDefault(QString::fromLatin1(c.type));
        EXPECT_EQ(fill.changes, c.changes) << c.type;
        EXPECT_EQ(fill.value, QString::fromLatin1(c.value)) << c.type;
    }
}

TEST(StructureText, CreateStatementLaidOutOneColumnPerLine)
{
    // The expected texts are built with the platform's own line end. The break follows commas
    // inside a type too, so DECIMAL(10,2) is split after "10,", and the blank that followed a
    // comma stays at the start of the next line.
    const QString n = platform::EndOfLine();
    EXPECT_EQ(layoutCreateStatement(QStringLiteral("CREATE TABLE t(a DECIMAL(10,2), b)")),
              QStringLiteral("CREATE TABLE t(") + n + QStringLiteral("a DECIMAL(10,") + n + QStringLiteral("2),") + n +
                  QStringLiteral(" b)"));
    // Line breaks already stored are not doubled; a doubled one keeps one empty line.
    EXPECT_EQ(
        layoutCreateStatement(QStringLiteral("CREATE TABLE t(") + n + QStringLiteral("a,") + n + QStringLiteral("b)")),
        QStringLiteral("CREATE TABLE t(") + n + QStringLiteral("a,") + n + QStringLiteral("b)"));
    EXPECT_EQ(layoutCreateStatement(QStringLiteral("x,") + n + n + QStringLiteral("y")),
              QStringLiteral("x,") + n + n + QStringLiteral("y"));
    EXPECT_EQ(layoutCreateStatement(QStringLiteral("a,b")), QStringLiteral("a,") + n + QStringLiteral("b"));
}

TEST(StructureText, ReservedWordsAreTwentyLines)
{
    const QStringList lines = reservedWordsText().split(platform::EndOfLine());
    // The split keeps empty parts, so a line end after the last word would count as a 21st line.
    // The size is asserted first because index 19 is read below.
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[0], QStringLiteral("ADD, ALL, ALTER, AND, AS, AUTOINCREMENT"));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("CROSS,")));
    EXPECT_EQ(lines[19], QStringLiteral("WHEN, WHERE "));
}

TEST(StructureText, HostileTableNamesStayInsideTheirQuotes)
{
    const QString hostile = QStringLiteral("it's \"odd\" [x]; DROP TABLE a");
    // As an identifier the name has its double quotes doubled, while the apostrophe and the
    // semicolon need no change within them.
    EXPECT_EQ(pragmaTable(hostile), QStringLiteral("\"it's \"\"odd\"\" [x]; DROP TABLE a\""));
    // A name from the schema is the name: brackets around it are part of it.
    EXPECT_EQ(pragmaTable(QStringLiteral("[Orders]")), QStringLiteral("\"[Orders]\""));
    // Here the name is compared as a string, so it is the apostrophe that is doubled.
    EXPECT_EQ(indexListQuery(QStringLiteral("[it's]")),
              QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = '[it''s]'"));
}
