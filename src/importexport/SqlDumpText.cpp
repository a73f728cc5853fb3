#include "importexport/SqlDumpText.h"

#include "platform/text/SqlText.h"
#include "platform/text/SqlTokens.h"

namespace {

void keep(QStringList &statements, const QString &piece)
{
    const QString text = SqlTokens::trimmed(piece);
    if (!platform::isBlankSql(text))
        statements << text;
}

// Skips blanks and comments from `i` on.
int skipBlanks(const QString &statement, int i)
{
    const int n = int(statement.size());
    while (i < n) {
        if (statement[i].isSpace()) {
            ++i;
        } else if (statement.mid(i, 2) == QLatin1String("--")) {
            const int end = int(statement.indexOf(QLatin1Char('\n'), i));
            i = end < 0 ? n : end + 1;
        } else if (statement.mid(i, 2) == QLatin1String("/*")) {
            const int end = int(statement.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    return i;
}

// The next token from `i` on (after blanks and comments), as written: a quoted name or string
// whole with its quotes, else a run of word characters. `i` moves past it.
QString nextToken(const QString &statement, int &i)
{
    const int n = int(statement.size());
    i = skipBlanks(statement, i);
    if (i >= n)
        return QString();
    const QChar open = statement[i];
    const QChar close = open == u'[' ? QChar(u']') : open;
    int end = i + 1;
    if (open == u'"' || open == u'\'' || open == u'`' || open == u'[') {
        // A doubled closing quote is one character of the name (not so inside brackets).
        while (end < n) {
            const bool closing = statement[end] == close;
            if (closing && close != u']' && end + 1 < n && statement[end + 1] == close) {
                end += 2;
                continue;
            }
            ++end;
            if (closing)
                break;
        }
    } else {
        while (end < n && (statement[end].isLetterOrNumber() || statement[end] == u'_' || statement[end] == u'$'))
            ++end;
    }
    const QString token = statement.mid(i, end - i);
    i = end;
    return token;
}

// The first word of a statement, after blanks and comments, in upper case.
QString firstWord(const QString &statement)
{
    int i = skipBlanks(statement, 0);
    int end = i;
    while (end < statement.size() && statement[end].isLetter())
        ++end;
    return statement.mid(i, end - i).toUpper();
}

// A savepoint's name as SQLite reads it: a string literal's quotes go as a name's do.
QString bareName(const QString &token)
{
    if (token.size() >= 2 && token.startsWith(u'\'') && token.endsWith(u'\''))
        return token.mid(1, token.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return platform::identifierName(token);
}

} // namespace

namespace SqlDumpText {

QStringList statements(const QString &text)
{
    QStringList result;
    for (const QString &piece : platform::splitStatements(text))
        keep(result, piece);
    return result;
}

Transaction transactionStatement(const QString &statement)
{
    const QString word = firstWord(statement);
    if (word == QLatin1String("BEGIN"))
        return Transaction::Begin;
    if (word == QLatin1String("COMMIT") || word == QLatin1String("END"))
        return Transaction::Commit;
    if (word == QLatin1String("ROLLBACK"))
        return Transaction::Rollback;
    return Transaction::None;
}

Savepoint savepointStatement(const QString &statement)
{
    int i = 0;
    const QString word = nextToken(statement, i).toUpper();
    Savepoint result;
    if (word == QLatin1String("SAVEPOINT"))
        result.kind = Savepoint::Kind::Open;
    else if (word == QLatin1String("RELEASE"))
        result.kind = Savepoint::Kind::Release;
    else
        return result;
    QString name = nextToken(statement, i);
    // RELEASE SAVEPOINT x; a savepoint may itself be named "savepoint" (RELEASE savepoint).
    if (result.kind == Savepoint::Kind::Release && name.toUpper() == QLatin1String("SAVEPOINT")) {
        const QString after = nextToken(statement, i);
        if (!after.isEmpty() && after != QLatin1String(";"))
            name = after;
    }
    result.name = bareName(name);
    return result;
}

bool sameSavepoint(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k) {
        const char16_t x = a[k].unicode(), y = b[k].unicode();
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

} // namespace SqlDumpText
