// Where a full-text table's text lives, read from CREATE VIRTUAL TABLE texts as the sqlite3
// program stores them: every kind of full-text table, every way to quote and spell the content
// option.
#include "sqltext/FullTextContent.h"

#include <gtest/gtest.h>

namespace {

// Each text goes through FullTextContent::of, and both halves of the answer are checked: the kind,
// and the content table's name with its quotes taken off. A text that is no full-text table at
// all, such as an rtree or a plain table, must answer Own with no name.
TEST(FullTextContentTest, TellsEveryKindOfFullTextTable)
{
    using Kind = FullTextContent::Kind;
    struct Case {
        const char *sql;
        Kind kind;
        // Only External cases name a table here; Own and Contentless expect an empty name.
        const char *table;
    };
    // A prefix has to match letter by letter: c, co and cont all begin "content", while col
    // differs at its third letter and leaves the table Own. content_ and content_r are already
    // longer than "content", so they can only mean content_rowid and must not replace the table's
    // name. A bare content without an equals sign is a column. The same content="" gives
    // Contentless under fts4 but Own under fts3. Doubled quotes shrink to one, so `a``b` reads as
    // a`b.
    const Case cases[] = {
        {"CREATE VIRTUAL TABLE memo USING fts5(subject, body)", Kind::Own, ""},
        {"CREATE VIRTUAL TABLE old USING fts4(body)", Kind::Own, ""},
        {"CREATE VIRTUAL TABLE older USING fts3(body)", Kind::Own, ""},
        {"CREATE VIRTUAL TABLE t USING fts5(content, body UNINDEXED)", Kind::Own, ""},
        {"CREATE VIRTUAL TABLE places USING rtree(id, x0, x1)", Kind::Own, ""},
        {"CREATE TABLE docs(id INTEGER PRIMARY KEY, content TEXT)", Kind::Own, ""},
        {"CREATE VIRTUAL TABLE ext USING fts5(body, content='docs', content_rowid='id')", Kind::External, "docs"},
        {"CREATE VIRTUAL TABLE ext USING fts5(body, content=docs, content_rowid=id)", Kind::External, "docs"},
        {"CREATE VIRTUAL TABLE ext USING FTS5(body, CONTENT = \"my docs\")", Kind::External, "my docs"},
        {"create virtual table \"e(x\" using fts5(body, content=[it's], content_rowid=id)", Kind::External, "it's"},
        {"CREATE VIRTUAL TABLE ext USING fts5(body, content=`a``b`)", Kind::External, "a`b"},
        {"CREATE VIRTUAL TABLE ext USING fts5(body, /* content='x', */ content='docs')", Kind::External, "docs"},
        {"CREATE VIRTUAL TABLE old_ext USING fts4(body, content=\"pages\")", Kind::External, "pages"},
        // FTS5 takes an option by any prefix of its name; FTS3 has no options, so there the
        // text is a column named content.
        {"CREATE VIRTUAL TABLE ext USING fts5(body, cont='docs', content_r='id')", Kind::External, "docs"},
        {"CREATE VIRTUAL TABLE ext USING fts5(body, c=docs)", Kind::External, "docs"},
        {"CREATE VIRTUAL TABLE ext USING fts5(body, CONTE = \"docs\", content_='id', col=0)", Kind::External, "docs"},
        {"CREATE VIRTUAL TABLE blind USING fts5(body, co='')", Kind::Contentless, ""},
        {"CREATE VIRTUAL TABLE own USING fts5(body, col=0, t='porter')", Kind::Own, ""},
        {"CREATE VIRTUAL TABLE older USING fts3(body, content='docs')", Kind::Own, ""},
        {"CREATE VIRTUAL TABLE older USING fts3(body, content=\"\")", Kind::Own, ""},
        {"CREATE VIRTUAL TABLE blind USING fts5(body, content='')", Kind::Contentless, ""},
        {"CREATE VIRTUAL TABLE blind USING fts5(body, content=\"\")", Kind::Contentless, ""},
        {"CREATE VIRTUAL TABLE gone USING fts5(body, content='', contentless_delete=1)", Kind::Contentless, ""},
        {"CREATE VIRTUAL TABLE blind4 USING fts4(body, content=\"\")", Kind::Contentless, ""},
    };
    for (const Case &c : cases) {
        const FullTextContent::Where where = FullTextContent::of(QString::fromUtf8(c.sql));
        // The cases carry no label, so the statement itself is printed to tell which one failed.
        // EXPECT lets the name be checked and the later cases run even after a wrong kind.
        EXPECT_EQ(where.kind, c.kind) << c.sql;
        // QString compares a null and an empty string as equal, so either passes where no table is
        // expected.
        EXPECT_EQ(where.table, QString::fromUtf8(c.table)) << c.sql;
    }
}

} // namespace
