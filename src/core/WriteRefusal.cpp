#include "core/WriteRefusal.h"

#include <QtCore/QRegularExpression>

namespace WriteRefusal {

namespace {

// SQLite's fixed texts of refusals whose cause lies outside the statement.
QString causeOf(const QString &message)
{
    static const QRegularExpression noSuchFunction(QStringLiteral("^no such function: (\\S+)"));
    if (const QRegularExpressionMatch found = noSuchFunction.match(message); found.hasMatch())
        return QStringLiteral("A trigger or view of this file calls %1, a function of the application that made "
                              "the file, which this program does not have.")
            .arg(found.captured(1));
    if (message.startsWith(QLatin1String("database is locked")) ||
        message.startsWith(QLatin1String("database table is locked")))
        return QStringLiteral("Another program holds this file locked while it writes to it; close that program "
                              "or let it finish, then try again.");
    if (message.startsWith(QLatin1String("attempt to write a readonly database")))
        return QStringLiteral("The file cannot be written: it or its folder is read-only.");
    if (message.startsWith(QLatin1String("database or disk is full")))
        return QStringLiteral("The disk that holds the file is full.");
    return QString();
}

} // namespace

QString explained(const QString &message)
{
    const QString cause = causeOf(message);
    if (cause.isEmpty())
        return message;
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text + u' ' + cause + QStringLiteral(" Nothing was changed.");
}

} // namespace WriteRefusal
