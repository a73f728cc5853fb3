#include "structure/TableActionSql.h"

#include "contentrows/ContentQuery.h"
#include "platform/text/SqlText.h"
#include "prefs/DefaultColumn.h"
#include "sqltext/CreateTableParser.h"

#include <QtCore/QRegularExpression>

namespace TableActionSql {

namespace {
// Reads a statement's leading words and names one at a time: a quoted name ("...", [...],
// `...`, '...', doubled quotes inside) or a run of characters up to a blank or "(".
class LeadingTokens {
public:
    explicit LeadingTokens(const QString &text) : text_(text) {}

    // The next token as written; empty at the end or when a quote is not closed.
    QString next()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
        if (pos_ >= text_.size())
            return {};
        const int start = pos_;
        const QChar open = text_[pos_];
        const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
        if (QStringLiteral("\"[`'").contains(open)) {
            for (++pos_; pos_ < text_.size(); ++pos_) {
                if (text_[pos_] != close)
                    continue;
                if (close != QLatin1Char(']') && pos_ + 1 < text_.size() && text_[pos_ + 1] == close) {
                    ++pos_;
                    continue;
                }
                return text_.mid(start, ++pos_ - start);
            }
            return {};
        }
        while (pos_ < text_.size() && !text_[pos_].isSpace() && text_[pos_] != QLatin1Char('('))
            ++pos_;
        return text_.mid(start, pos_ - start);
    }

    // Skips the words of `words` (ignoring case) for as long as they follow; returns the next
    // token after them.
    QString nextAfter(const QStringList &words)
    {
        QString token = next();
        while (words.contains(token, Qt::CaseInsensitive))
            token = next();
        return token;
    }

    QString rest() const { return text_.mid(pos_); }

private:
    const QString &text_;
    int pos_ = 0;
};
} // namespace

QString copiedCreateTable(const QString &storedSql, const QString &newName)
{
    const std::optional<TableDefinition> definition = CreateTableParser::parse(storedSql);
    if (!definition)
        return {};
    return QStringLiteral("CREATE TABLE ") + platform::quoteIdentifier(newName) + QLatin1Char(' ') + definition->body();
}

QString copiedIndexName(const QString &indexName, const QString &oldTable, const QString &newTable)
{
    // The table name counts only as a word of its own (orders_date, idx_orders), never as
    // letters inside another word: a table "a" must not turn "byname" into "bybnme".
    const QRegularExpression wholeName(QStringLiteral("(?<![\\p{L}\\p{N}])") + QRegularExpression::escape(oldTable) +
                                           QStringLiteral("(?![\\p{L}\\p{N}])"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString renamed;
    qsizetype copiedUpTo = 0;
    for (QRegularExpressionMatchIterator it = wholeName.globalMatch(indexName); !oldTable.isEmpty() && it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        renamed += indexName.mid(copiedUpTo, match.capturedStart() - copiedUpTo) + newTable;
        copiedUpTo = match.capturedEnd();
    }
    if (copiedUpTo > 0)
        return renamed + indexName.mid(copiedUpTo);
    return newTable + QLatin1Char('_') + indexName;
}

QString copiedCreateIndex(const QString &storedSql, const QString &oldTable, const QString &newTable,
                          const QString &schema)
{
    LeadingTokens tokens(storedSql);
    const QString create = tokens.next();
    const QString indexWord = tokens.nextAfter({QStringLiteral("UNIQUE")});
    if (create.compare(QLatin1String("CREATE"), Qt::CaseInsensitive) != 0 ||
        indexWord.compare(QLatin1String("INDEX"), Qt::CaseInsensitive) != 0)
        return {};
    const bool unique =
        storedSql.left(storedSql.indexOf(indexWord)).contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive);
    const QString name = tokens.nextAfter({QStringLiteral("IF"), QStringLiteral("NOT"), QStringLiteral("EXISTS")});
    const QString on = tokens.next();
    const QString table = tokens.next();
    if (name.isEmpty() || table.isEmpty() || on.compare(QLatin1String("ON"), Qt::CaseInsensitive) != 0)
        return {};
    const QString newIndex = copiedIndexName(platform::identifierName(name), oldTable, newTable);
    const QString qualifier = schema.isEmpty() ? QString() : platform::quoteIdentifier(schema) + u'.';
    return QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ") +
           qualifier + platform::quoteIdentifier(newIndex) + QStringLiteral(" ON ") +
           platform::quoteIdentifier(newTable) + tokens.rest();
}

QString newTableStatement(const QString &tableName, const QString &defaultRow)
{
    const QString identifier = ContentQuery::tableName(tableName);
    const std::optional<QStringList> texts = DefaultColumn::texts(defaultRow);
    if (!texts)
        return QStringLiteral("CREATE TABLE ") + identifier +
               QStringLiteral(" (serial integer PRIMARY KEY AUTOINCREMENT)");
    QStringList fields = *texts;
    if (!fields[2].isEmpty())
        fields[2] = QLatin1Char('(') + fields[2] + QLatin1Char(')');
    if (!fields[4].isEmpty())
        fields[4] = QStringLiteral("DEFAULT ") + fields[4];
    // One pass over the joined text: a run of four blanks becomes two, not one.
    const QString column = fields.join(QLatin1Char(' ')).replace(QLatin1String("  "), QLatin1String(" "));
    return QStringLiteral("CREATE TABLE ") + identifier + QStringLiteral(" (") + column + QLatin1Char(')');
}

QString proposedTableName(const QStringList &existing)
{
    QString proposal = QStringLiteral("newtable");
    for (int counter = 1; existing.contains(proposal, Qt::CaseInsensitive); ++counter)
        proposal = QStringLiteral("newtable") + QString::number(counter);
    return proposal;
}

} // namespace TableActionSql
