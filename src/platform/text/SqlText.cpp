#include "platform/text/SqlText.h"

#include "platform/text/SqlTokens.h"
#include "platform/text/StoredText.h"

#include <sqlite3.h>

#include <optional>

namespace platform {

QString quoteIdentifier(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString quoteLiteral(const QString &value)
{
    QString inner = value;
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString userTablesQuery()
{
    return QStringLiteral("SELECT name AS TableName FROM sqlite_master "
                          "WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
}

QString tableInfoQuery(const QString &table)
{
    return QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table));
}

namespace {

// True, with the inner text in `name`, when `text` is wholly one identifier quoted with
// `open`/`close` (a closing quote inside doubled, where the quotes are alike).
bool unwrap(const QString &text, QChar open, QChar close, QString &name)
{
    if (text.size() < 2 || text.front() != open || text.back() != close)
        return false;
    QString inner;
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        if (text[i] == close) {
            // Only a doubled closing quote may stand inside (not for [..], which has no escape).
            if (open == close && i + 1 < text.size() - 1 && text[i + 1] == close) {
                inner += close;
                ++i;
                continue;
            }
            return false;
        }
        inner += text[i];
    }
    name = inner;
    return true;
}

// Whether the text of a statement, up to and with a ";", is complete to SQLite.
bool completeToSqlite(const QString &statement) { return sqlite3_complete(storedBytes(statement).constData()) != 0; }

// Where SQLite ends each statement. It is asked only at a ";" token, and only where a statement
// can end there: at the statement's first (any statement but CREATE TRIGGER ends at it) and
// after the word END (a trigger ends at ";END;"). So a value holding many semicolons costs one
// pass, and each piece is the text's own characters, every byte a stored text keeps among them.
QStringList statementPieces(const QString &sql)
{
    QStringList pieces;
    qsizetype start = 0;
    bool asked = false;    // SQLite was asked about the current statement already
    bool afterEnd = false; // the last token read was the word END
    SqlTokens::Reader reader(sql);
    while (const std::optional<SqlTokens::Token> token = reader.next()) {
        const bool semicolon = SqlTokens::isPunctuation(sql, *token, u';');
        const bool ask = semicolon && (!asked || afterEnd);
        afterEnd = SqlTokens::isWord(sql, *token, "END");
        if (!ask)
            continue;
        asked = true;
        if (completeToSqlite(sql.mid(start, token->end - start))) {
            pieces << sql.mid(start, token->end - start);
            start = token->end;
            asked = false;
        }
    }
    if (start < sql.size())
        pieces << sql.mid(start);
    return pieces;
}

} // namespace

QStringList splitStatements(const QString &sql) { return statementPieces(sql); }

QString identifierName(const QString &text)
{
    QString name;
    if (unwrap(text, QLatin1Char('"'), QLatin1Char('"'), name) ||
        unwrap(text, QLatin1Char('`'), QLatin1Char('`'), name) ||
        unwrap(text, QLatin1Char('['), QLatin1Char(']'), name))
        return name;
    return text;
}

bool isBlankSql(const QString &sql)
{
    SqlTokens::Reader reader(sql);
    std::optional<SqlTokens::Token> token;
    do
        token = reader.next();
    while (token && SqlTokens::isPunctuation(sql, *token, u';'));
    return !token;
}

bool isSingleStatement(const QString &sql)
{
    int statements = 0;
    for (const QString &piece : splitStatements(sql))
        if (!isBlankSql(piece))
            ++statements;
    return statements == 1;
}

} // namespace platform
