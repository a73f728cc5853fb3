#include "platform/SqlText.h"

#include <sqlite3.h>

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

// Index just past the blank, comment or semicolon run that starts at `i`.
qsizetype skipFiller(const QByteArray &s, qsizetype i)
{
    while (i < s.size()) {
        char c = s[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == ';') {
            ++i;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            qsizetype end = s.indexOf("*/", i + 2);
            i = end < 0 ? s.size() : end + 2;
        } else {
            break;
        }
    }
    return i;
}

// Index just past the token that starts at `i` when it is a quoted name, string or comment
// (whose semicolons do not count); `i` + 1 for any other character.
qsizetype skipToken(const QByteArray &s, qsizetype i)
{
    char c = s[i];
    char close = c == '[' ? ']' : c;
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
        qsizetype end = s.indexOf(close, i + 1);
        return end < 0 ? s.size() : end + 1; // a doubled quote is two adjacent tokens
    }
    if ((c == '-' && i + 1 < s.size() && s[i + 1] == '-') || (c == '/' && i + 1 < s.size() && s[i + 1] == '*'))
        return skipFiller(s, i);
    return i + 1;
}

} // namespace

QString identifierName(const QString &text)
{
    QString name;
    if (unwrap(text, QLatin1Char('"'), QLatin1Char('"'), name) || unwrap(text, QLatin1Char('`'), QLatin1Char('`'), name)
        || unwrap(text, QLatin1Char('['), QLatin1Char(']'), name))
        return name;
    return text;
}

bool isBlankSql(const QString &sql)
{
    const QByteArray s = sql.toUtf8();
    return skipFiller(s, 0) >= s.size();
}

bool isSingleStatement(const QString &sql)
{
    const QByteArray s = sql.toUtf8();
    qsizetype start = skipFiller(s, 0);
    if (start >= s.size())
        return false; // no statement at all
    // The first statement ends at the first semicolon after which SQLite sees a complete
    // statement (so the semicolons of a trigger body do not end it).
    for (qsizetype i = start; i < s.size();) {
        if (s[i] != ';') {
            i = skipToken(s, i);
            continue;
        }
        ++i;
        if (sqlite3_complete(s.left(i).constData()))
            return skipFiller(s, i) >= s.size();
    }
    return true; // one statement without a closing semicolon
}

} // namespace platform
