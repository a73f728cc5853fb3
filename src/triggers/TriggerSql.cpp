#include "triggers/TriggerSql.h"

#include "platform/text/SqlText.h"

#include <QtCore/QRegularExpression>

#include <sqlite3.h>

namespace {
// Letters, digits and underscores, not starting with a digit, and no SQL keyword (a column
// called "select" bare would end the statement's shape).
bool isPlainIdentifier(const QString &name)
{
    if (name.isEmpty() || name.front().isDigit())
        return false;
    const QByteArray latin = name.toLatin1();
    if (sqlite3_keyword_check(latin.constData(), int(latin.size())) != 0)
        return false;
    for (QChar c : name)
        if (!(c == u'_' || (c.unicode() < 128 && c.isLetterOrNumber())))
            return false;
    return true;
}
} // namespace

QString TriggerSql::name(const QString &name)
{
    return isPlainIdentifier(name) ? name : platform::quoteIdentifier(name);
}

QString TriggerSql::inLiteral(const QString &name)
{
    QString text = name;
    return text.replace(u'\'', QStringLiteral("''"));
}

QString TriggerSql::listQuery(const QString &filter)
{
    // The filter shows no choice until the user makes one: every trigger is listed then too.
    if (filter.isEmpty() || filter.compare(QLatin1String("View All"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("select * from sqlite_master where type = 'trigger' ORDER by tbl_name,name");
    return QStringLiteral("select * from sqlite_master where type = 'trigger' and tbl_name = ") +
           platform::quoteLiteral(filter) + QStringLiteral(" ORDER by name");
}

QString TriggerSql::dropStatement(const QString &trigger)
{
    return QStringLiteral("DROP TRIGGER ") + platform::quoteIdentifier(trigger);
}

// The event part: "INSERT ON t", or "UPDATE OF a,b ON t" for the column form; every name quoted.
static QString eventPart(const TriggerForm &form)
{
    QString part = form.event;
    if (form.eventRow == 3) {
        QStringList columns;
        for (const QString &column : form.columns)
            columns << platform::quoteIdentifier(column);
        part += u' ' + columns.join(u',');
    }
    return part + QStringLiteral(" ON ") + platform::quoteIdentifier(form.table);
}

// The WHEN clause as typed, with the keyword put in front where the user left it out.
static QString whenPart(const QString &typed)
{
    const QString clause = typed.trimmed();
    static const QRegularExpression keyword(QStringLiteral("^WHEN\\b"), QRegularExpression::CaseInsensitiveOption);
    if (keyword.match(clause).hasMatch())
        return clause;
    return QStringLiteral("WHEN ") + clause;
}

QString TriggerSql::createStatement(const TriggerForm &form)
{
    QString text = QStringLiteral("CREATE TRIGGER IF NOT EXISTS ") + platform::quoteIdentifier(form.name) + u' ' +
                   form.timing + u' ' + eventPart(form) + u' ';
    if (!form.whenClause.trimmed().isEmpty())
        text += u' ' + whenPart(form.whenClause) + u' ';
    // A statement that already ends in ";" gets none added: ";;" would be refused.
    const bool terminated = form.statement.trimmed().endsWith(u';');
    return text + QStringLiteral(" BEGIN ") + form.statement +
           (terminated ? QStringLiteral(" END") : QStringLiteral("; END"));
}

QString TriggerSql::oneLine(const QString &sql)
{
    static const QRegularExpression lineBreak(QStringLiteral("[ \\t]*[\\r\\n][\\s]*|\\t"));
    return QString(sql).replace(lineBreak, QStringLiteral(" "));
}
