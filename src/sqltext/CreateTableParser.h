#pragma once
// Takes a stored CREATE TABLE statement apart into its column definitions and table
// constraints, so that a table rebuild can drop, move or add one of them and put the text
// together again. The split reads the text's tokens as SQLite does (platform/text/SqlTokens:
// quotes, blobs, comments) and counts parentheses, so a comma inside DECIMAL(10,2), a CHECK
// expression, a default text or a comment never splits a definition, and a blob x'00' is no
// name x. Columns are named from their definitions' first token, unquoted, so callers find them
// by name, never by position.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

// One comma-separated item of the column list: a column definition or a table constraint.
struct TableDefinitionItem {
    QString text;                   // the item as written, trimmed
    bool isConstraint = false;      // CONSTRAINT, PRIMARY KEY, UNIQUE, CHECK or FOREIGN KEY clause
    QString columnName;             // the unquoted column name; empty for a constraint
    bool endsInLineComment = false; // a "--" comment runs to the item's end
    QString leading;                // the blanks and line breaks before the text, as written
    QString trailing;               // those after it, before its comma (the last item's go to `closing`)
    QString lineEnd;                // the blanks and comments after its comma on its own line (" -- the key"), which
                                    // belong to it: they move and go with it
};

struct TableDefinition {
    QString head;                           // the text before the column list's "("
    std::vector<TableDefinitionItem> items; // in their written order
    QString tail;                           // the text after the column list's ")" (WITHOUT ROWID...)
    QString closing;                        // the blanks and line breaks before that ")"

    // "(" + items joined by "," + ")" + tail: the table body as a CREATE TABLE takes it after
    // the table name, each item with the blanks and line breaks it was written with. An item
    // ending in a line comment is closed with a line feed.
    QString body() const;
    QStringList columnNames() const;
    // The index of the column definition called `name` (ignoring the case of ASCII letters only,
    // as SQLite does), or -1.
    int columnIndex(const QString &name) const;
    bool withoutRowid() const;
    bool strict() const; // a STRICT table: SQLite accepts only its own few column types
};

class CreateTableParser {
public:
    // Null when `sql` has no complete, balanced column list.
    static std::optional<TableDefinition> parse(const QString &sql);

    // The identifiers written in `text` (bare words and quoted names, unquoted), in order;
    // string literals, numbers and comments are left out.
    static QStringList identifiers(const QString &text);

    // `text` with every identifier named `from` (as SQLite compares names) written as `to`;
    // string literals and comments stay as they are.
    static QString withIdentifierRenamed(const QString &text, const QString &from, const QString &to);

    // `text` with each comment replaced by one blank, so that words and parentheses are read as
    // SQLite reads them (a comment may stand anywhere a blank may).
    static QString withoutComments(const QString &text);

    // `text` split at the commas that stand outside quotes, comments and parentheses.
    static QStringList splitTopLevel(const QString &text);

    // The constraint clauses of one column definition, each as written and trimmed, in order:
    // a clause starts at a top-level CONSTRAINT, PRIMARY, NOT, NULL, UNIQUE, CHECK, DEFAULT,
    // COLLATE, REFERENCES, GENERATED or AS (a CONSTRAINT name stays with the clause it names).
    // The name and type before the first clause are not part of any.
    static QStringList columnClauses(const QString &columnDefinition);

    // Where each of those clauses stands in `columnDefinition`: [begin, end) per clause.
    struct Span {
        qsizetype begin = 0;
        qsizetype end = 0;
    };
    static std::vector<Span> columnClauseSpans(const QString &columnDefinition);
    // Where the column's name and its declared type (empty when it has none, placed just after
    // the name) stand in `columnDefinition`.
    static Span columnNameSpan(const QString &columnDefinition);
    static Span columnTypeSpan(const QString &columnDefinition);
};
