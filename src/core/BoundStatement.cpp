#include "core/BoundStatement.h"

#include "platform/cubesql/CubeSQLInsert.h"

#include <algorithm>

namespace {

// Where the quoted text, bracketed name or comment starting at `from` ends (one past it).
qsizetype endOfQuoted(const QString &sql, qsizetype from)
{
    const QChar open = sql[from];
    if (open == u'-' || open == u'/') {
        const bool line = open == u'-';
        const qsizetype end = sql.indexOf(line ? QStringLiteral("\n") : QStringLiteral("*/"), from + 2);
        return end < 0 ? sql.size() : end + (line ? 1 : 2);
    }
    const QChar close = open == u'[' ? QChar(u']') : open;
    qsizetype at = from + 1;
    while (at < sql.size()) {
        if (sql[at] == close) {
            // A doubled quote stands for itself inside the quotes (not inside brackets).
            if (close != u']' && at + 1 < sql.size() && sql[at + 1] == close) {
                at += 2;
                continue;
            }
            return at + 1;
        }
        ++at;
    }
    return sql.size();
}

bool startsQuoted(const QString &sql, qsizetype at)
{
    const QChar c = sql[at];
    if (c == u'\'' || c == u'"' || c == u'`' || c == u'[')
        return true;
    const QChar next = at + 1 < sql.size() ? sql[at + 1] : QChar();
    return (c == u'-' && next == u'-') || (c == u'/' && next == u'*');
}

// A value's literal; a negative number is bracketed so that a minus before it cannot make a
// comment ("x -?" must not become "x --5").
QString literalOf(const platform::DatabaseValue &value)
{
    const QString literal = platform::cubesql::CubeSQLInsert::literal(value);
    return literal.startsWith(u'-') ? QStringLiteral("(") + literal + QStringLiteral(")") : literal;
}

} // namespace

std::optional<QString> BoundStatement::withLiterals() const
{
    QString text;
    qsizetype highest = 0; // a bare "?" takes the number after the highest one used so far
    qsizetype at = 0;
    while (at < sql.size()) {
        if (startsQuoted(sql, at)) {
            const qsizetype end = endOfQuoted(sql, at);
            text += QStringView(sql).mid(at, end - at);
            at = end;
            continue;
        }
        if (sql[at] != u'?') {
            text += sql[at++];
            continue;
        }
        qsizetype digitsEnd = at + 1;
        while (digitsEnd < sql.size() && sql[digitsEnd].isDigit())
            ++digitsEnd;
        const qsizetype number = digitsEnd > at + 1 ? sql.mid(at + 1, digitsEnd - at - 1).toLongLong() : highest + 1;
        highest = std::max(highest, number);
        const bool hasValue = number >= 1 && number <= qsizetype(values.size());
        text += hasValue ? literalOf(values[size_t(number - 1)]) : QStringLiteral("NULL");
        at = digitsEnd;
    }
    if (qsizetype(values.size()) > highest)
        return std::nullopt;
    return text;
}
