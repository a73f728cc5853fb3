#pragma once
// SQL text built or inspected by the program. quoteIdentifier is the one way a
// table, column, index, trigger or view name is written into generated SQL; values go into
// statements as bound parameters, and quoteLiteral only where a statement is shown to the user.
#include <QtCore/QString>

namespace platform {

// `name` as a double-quoted identifier, inner double quotes doubled: my "t" -> "my ""t""".
QString quoteIdentifier(const QString &name);

// `value` as a single-quoted SQL string literal, inner single quotes doubled: it's -> 'it''s'.
QString quoteLiteral(const QString &value);

// The bare name of an identifier written in SQL text, quoted or not: "a ""b""", [a "b"] and
// `a "b"` give a "b"; any other text is the name itself. Only for names parsed out of SQL text:
// a name read from the schema is used as it is, since a table may really be named "x" or [x].
QString identifierName(const QString &text);

// The query both database connections answer TableSchema with: field 1 "TableName", the
// user tables (not SQLite's own sqlite_ tables), in the order SQLite lists them.
QString userTablesQuery();

// `PRAGMA table_info` of the table named exactly `table` (as the schema spells it).
QString tableInfoQuery(const QString &table);

// The statements of `sql` in order. Each piece runs from just after the previous one's end up to
// and with the ";" where SQLite's sqlite3_complete says a statement is complete, as written
// (blanks, comments and line ends kept); text after the last complete statement is a last piece.
// Semicolons inside quotes, comments and trigger bodies end nothing, and line ends (LF, CR LF,
// CR) play no part. A piece may be blank (a lone ";"): callers that number statements count it.
// The text is read by SqlTokens, and each piece is the text's own characters, the bytes a stored
// text keeps (StoredText) among them.
// Cost is linear in the text: only the semicolons where a statement can end are given to SQLite.
QStringList splitStatements(const QString &sql);

// True when `sql` holds exactly one statement, followed by nothing but blanks, comments and
// semicolons. Semicolons inside quotes, comments and trigger bodies do not end a statement.
bool isSingleStatement(const QString &sql);

// True when `sql` holds no statement: only blanks, comments and semicolons (or nothing).
bool isBlankSql(const QString &sql);

} // namespace platform
