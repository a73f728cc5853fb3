#include "core/WriteRefusal.h"

#include "core/CommitRefusal.h"
#include "core/SuperDatabaseClass.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/text/SqlText.h"

#include <QtCore/QRegularExpression>

#include <utility>
#include <vector>

namespace WriteRefusal {

namespace {

QString foreignKeyCause(const QString &table, const ForeignKeyLinks &links)
{
    QStringList causes;
    for (const QString &child : links.referring)
        causes << QStringLiteral("The table %1 refers to %2 by a foreign key.").arg(child, table);
    if (!links.referredTo.isEmpty())
        causes << QStringLiteral("%1 refers to %2 by a foreign key: a value there must be one that table holds.")
                      .arg(table, links.referredTo.join(QStringLiteral(", ")));
    return causes.join(u' ');
}

// A lock held by a transaction another window of this program keeps open ends with that
// transaction, which only that window can end; any other lock is another program's, or on a
// server (which has no file to the user) another client's.
QString lockCause(const QString &holder, Where where)
{
    if (!holder.isEmpty())
        return QStringLiteral("Another window of this program, %1, holds this table in a transaction it has "
                              "not ended: commit or roll back there to free the table, then try again.")
            .arg(holder);
    if (where == Where::Server)
        return QStringLiteral("Another connection to the server holds this table in a transaction it has not "
                              "ended; once it commits or rolls back, try again.");
    return QStringLiteral("Another program holds this file locked while it writes to it; close that program "
                          "or let it finish, then try again.");
}

// SQLite's fixed texts of refusals whose cause lies outside the statement.
QString causeOf(const QString &message, const QString &table, const ForeignKeyLinks &links, const QString &holder,
                Where where)
{
    if (isForeignKeyRefusal(message))
        return foreignKeyCause(table, links);
    static const QRegularExpression noSuchFunction(QStringLiteral("^no such function: (\\S+)"));
    if (const QRegularExpressionMatch found = noSuchFunction.match(message); found.hasMatch())
        return QStringLiteral("A trigger or view of this file calls %1, a function of the application that made "
                              "the file, which this program does not have.")
            .arg(found.captured(1));
    if (isLockRefusal(message))
        return lockCause(holder, where);
    // Only SQLite's bare words: a cause the connection found (the file removed or replaced by
    // another program, a folder that takes no journal) already follows them, and is the true one.
    if (message == QLatin1String("attempt to write a readonly database"))
        return QStringLiteral("The file cannot be written: it or its folder is read-only.");
    if (message.startsWith(QLatin1String("database or disk is full")))
        return QStringLiteral("The disk that holds the file is full.");
    return QString();
}

// The tables whose rows hold a write of `table` back: those whose foreign key to it neither
// cascades nor sets anew (NO ACTION, RESTRICT) and that hold rows referring to it, each with
// its rows: "address (3 rows by city_id)". A table with no such row is no cause.
QStringList blockingChildren(SuperDatabaseClass &db, const QString &table)
{
    QStringList found;
    const platform::RecordSetRef rs = db.SQLSelect(
        QStringLiteral("SELECT m.name, f.\"from\" FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                       "WHERE m.type = 'table' AND f.\"table\" = ? COLLATE NOCASE AND (upper(f.on_update) IN "
                       "('NO ACTION', 'RESTRICT') OR upper(f.on_delete) IN ('NO ACTION', 'RESTRICT')) ORDER BY 1"),
        {platform::DatabaseValue::fromText(table)});
    std::vector<std::pair<QString, QString>> keys;
    for (; rs && !rs->EOF_(); rs->MoveNext())
        keys.emplace_back(rs->IdxField(1).StringValue(), rs->IdxField(2).StringValue());
    for (const auto &[child, column] : keys) {
        const platform::RecordSetRef count = db.SQLSelect(
            QStringLiteral("SELECT count(*) FROM ") + platform::quoteIdentifier(child) + QStringLiteral(" WHERE ") +
            platform::quoteIdentifier(column) + QStringLiteral(" IS NOT NULL"));
        const int64_t rows = count && !count->BOF() && !count->EOF_() ? count->IdxField(1).IntegerValue() : 0;
        if (rows > 0)
            found << QStringLiteral("%1 (%2 %3 by %4)")
                         .arg(child)
                         .arg(rows)
                         .arg(rows == 1 ? QStringLiteral("row") : QStringLiteral("rows"), column);
    }
    return found;
}

} // namespace

bool isForeignKeyRefusal(const QString &message)
{
    return message.startsWith(QLatin1String("FOREIGN KEY constraint failed"));
}

bool isLockRefusal(const QString &message)
{
    return message.startsWith(QLatin1String("database is locked")) ||
           message.startsWith(QLatin1String("database table is locked"));
}

QString explained(const QString &message, const QString &table, const ForeignKeyLinks &links, const QString &lockHolder,
                  Where where)
{
    const QString cause = causeOf(message, table, links, lockHolder, where);
    if (cause.isEmpty())
        return message;
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    // After a rollback the message already says what was undone.
    if (message.contains(QLatin1String("transaction was rolled back")))
        return text + u' ' + cause;
    return text + u' ' + cause + QStringLiteral(" Nothing was changed.");
}

QString explainedWith(const QString &message, const QString &table, const std::vector<KeyBlockingRows> &blocking)
{
    ForeignKeyLinks links;
    for (const KeyBlockingRows &rows : blocking) {
        if (rows.parent.compare(table, Qt::CaseInsensitive) == 0)
            links.referring << QStringLiteral("%1 (%2 by %3)")
                                   .arg(rows.table, blockingRowsPhrase(rows.rowids, rows.count), rows.key);
        else if (rows.table.compare(table, Qt::CaseInsensitive) == 0 && !links.referredTo.contains(rows.parent))
            links.referredTo << rows.parent;
    }
    return explained(message, table, links);
}

QString explainedFor(SuperDatabaseClass &db, const QString &table, const QString &message, const QString &lockHolder)
{
    if (!isForeignKeyRefusal(message))
        return explained(message, table, {}, lockHolder, db.onServer() ? Where::Server : Where::File);
    ForeignKeyLinks links;
    auto names = [&db](const QString &sql, const QString &name) {
        QStringList found;
        const platform::RecordSetRef rs = db.SQLSelect(sql, {platform::DatabaseValue::fromText(name)});
        for (; rs && !rs->EOF_(); rs->MoveNext())
            found << rs->IdxField(1).StringValue();
        return found;
    };
    links.referring = blockingChildren(db, table);
    links.referredTo =
        names(QStringLiteral("SELECT DISTINCT \"table\" FROM pragma_foreign_key_list(?) ORDER BY 1"), table);
    return explained(message, table, links);
}

} // namespace WriteRefusal
