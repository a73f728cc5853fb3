#include "platform/text/SqlText.h"

#include <sqlite3.h>

#include <cctype>
#include <utility>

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

bool isWordByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
}

// Index just past the quoted name, string or comment that starts at `i`, or -1 when none
// starts there. An unclosed one runs to the end, as SQLite reads it.
qsizetype skipQuotedOrComment(const QByteArray &s, qsizetype i)
{
    const char c = s[i];
    const char next = i + 1 < s.size() ? s[i + 1] : '\0';
    qsizetype end = -1;
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
        end = s.indexOf(c == '[' ? ']' : c, i + 1); // a doubled quote reads as two adjacent ones
        return end < 0 ? s.size() : end + 1;
    }
    if (c == '-' && next == '-') {
        end = s.indexOf('\n', i + 2); // SQLite's line comment ends at LF only
        return end < 0 ? s.size() : end + 1;
    }
    if (c == '/' && next == '*') {
        end = s.indexOf("*/", i + 2);
        return end < 0 ? s.size() : end + 2;
    }
    return -1;
}

// Scans the statements of a UTF-8 text. SQLite decides where each ends; it is asked only at a
// semicolon outside quotes and comments, and only where a statement can end there: at its first
// such semicolon (any statement but CREATE TRIGGER ends at it) and after the word END (a
// trigger ends at ";END;"). So a value holding many semicolons costs one pass.
class StatementScanner {
public:
    explicit StatementScanner(QByteArray text) : s_(std::move(text)) {}

    QStringList pieces()
    {
        QStringList result;
        qsizetype i = 0;
        while (i < s_.size()) {
            const qsizetype skipped = skipQuotedOrComment(s_, i);
            if (skipped >= 0) {
                afterEnd_ = afterEnd_ && (s_[i] == '-' || s_[i] == '/');
                i = skipped;
            } else if (s_[i] == ';') {
                if (endsHere(i))
                    result << takePiece(i + 1);
                ++i;
            } else if (isWordByte(s_[i])) {
                i = word(i);
            } else {
                if (!std::isspace(static_cast<unsigned char>(s_[i])))
                    afterEnd_ = false;
                ++i;
            }
        }
        if (start_ < s_.size())
            result << takePiece(s_.size());
        return result;
    }

private:
    qsizetype word(qsizetype i)
    {
        const qsizetype from = i;
        while (i < s_.size() && isWordByte(s_[i]))
            ++i;
        afterEnd_ = i - from == 3 && qstrnicmp(s_.constData() + from, "end", 3) == 0;
        return i;
    }

    bool endsHere(qsizetype semicolon)
    {
        const bool ask = !asked_ || afterEnd_;
        afterEnd_ = false;
        if (!ask)
            return false;
        asked_ = true;
        char *data = s_.data();
        const char after = data[semicolon + 1]; // the terminating NUL at the text's end
        data[semicolon + 1] = '\0';
        const bool complete = sqlite3_complete(data + start_) != 0;
        data[semicolon + 1] = after;
        return complete;
    }

    QString takePiece(qsizetype end)
    {
        const QString piece = QString::fromUtf8(s_.constData() + start_, end - start_);
        start_ = end;
        asked_ = false;
        afterEnd_ = false;
        return piece;
    }

    QByteArray s_;
    qsizetype start_ = 0;
    bool asked_ = false;    // SQLite was asked about the current statement already
    bool afterEnd_ = false; // the last token read was the word END
};

} // namespace

QStringList splitStatements(const QString &sql) { return StatementScanner(sql.toUtf8()).pieces(); }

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
    const QByteArray s = sql.toUtf8();
    return skipFiller(s, 0) >= s.size();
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
