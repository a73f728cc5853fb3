#include "triggers/TriggerSql.h"

#include "platform/SqlText.h"

namespace {
bool isPlainIdentifier(const QString &name)
{
    if (name.isEmpty() || name.front().isDigit())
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

// The event part: "INSERT ON t", or "UPDATE OF a,b ON t" for the column form.
static QString eventPart(const TriggerForm &form)
{
    QString part = form.event;
    if (form.eventRow == 3) {
        QStringList columns;
        for (const QString &column : form.columns)
            columns << TriggerSql::name(column);
        part += u' ' + columns.join(u',');
    }
    return part + QStringLiteral(" ON ") + TriggerSql::name(form.table);
}

QString TriggerSql::createStatement(const TriggerForm &form)
{
    QString text = QStringLiteral("CREATE TRIGGER IF NOT EXISTS ") + name(form.name) + u' ' + form.timing + u' ' +
                   eventPart(form) + u' ';
    if (!form.whenClause.isEmpty())
        text += u' ' + form.whenClause + u' ';
    // A statement that already ends in ";" gets none added: ";;" would be refused.
    const bool terminated = form.statement.trimmed().endsWith(u';');
    return text + QStringLiteral(" BEGIN ") + form.statement +
           (terminated ? QStringLiteral(" END") : QStringLiteral("; END"));
}
