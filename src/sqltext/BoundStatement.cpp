#include "sqltext/BoundStatement.h"

#include "platform/cubesql/CubeSQLInsert.h"
#include "platform/text/SqlTokens.h"

#include <algorithm>

namespace {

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
    // Read as SQLite reads the text, so a "?" inside quotes, brackets or comments stays as it is.
    for (const SqlTokens::Token &piece : SqlTokens::piecesOf(sql)) {
        const QStringView spelled = SqlTokens::textOf(sql, piece);
        if (piece.kind != SqlTokens::Kind::Variable || !spelled.startsWith(u'?')) {
            text += spelled;
            continue;
        }
        const qsizetype number = spelled.size() > 1 ? spelled.mid(1).toLongLong() : highest + 1;
        highest = std::max(highest, number);
        const bool hasValue = number >= 1 && number <= qsizetype(values.size());
        text += hasValue ? literalOf(values[size_t(number - 1)]) : QStringLiteral("NULL");
    }
    if (qsizetype(values.size()) > highest)
        return std::nullopt;
    return text;
}
