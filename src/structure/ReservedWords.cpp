// SQLite's reserved words as the Structure page's "View reserved words" button shows them.
#include "structure/StructureText.h"

#include "platform/text/Text.h"

namespace {
// One line per initial letter, exactly as shown (the third line ends with its comma, the last
// with a blank).
constexpr const char *kReservedWordLines[] = {
    "ADD, ALL, ALTER, AND, AS, AUTOINCREMENT",
    "BETWEEN, BY",
    "CASE, CHECK, COLLATE, COMMIT, CONSTRAINT, CREATE, CROSS,",
    "DEFAULT, DEFERRABLE, DELETE, DISTINCT, DROP",
    "ELSE, ESCAPE, EXCEPT",
    "FOREIGN, FROM, FULL",
    "GROUP",
    "HAVING",
    "IN, INDEX, INNER, INSERT, INTERSECT, INTO, IS, ISNULL",
    "JOIN",
    "LEFT, LIKE, LIMIT",
    "NATURAL, NOT, NOTNULL, NULL",
    "ON, OR, ORDER, OUTER",
    "PRIMARY",
    "REFERENCES, RIGHT, ROLLBACK",
    "SELECT, SET",
    "TABLE, THEN, TO, TRANSACTION",
    "UNION, UNIQUE, UPDATE, USING",
    "VALUES",
    "WHEN, WHERE ",
};
} // namespace

namespace StructureText {

QString reservedWordsText()
{
    QStringList lines;
    for (const char *line : kReservedWordLines)
        lines << QString::fromLatin1(line);
    return lines.join(platform::EndOfLine());
}

QString reservedWordsCaption()
{
    return QStringLiteral(
        "SQLITE3 reserved words.  Most of these words are forbidden by standard SQL as column or table names.");
}

} // namespace StructureText
