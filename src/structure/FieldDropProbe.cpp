/*
 * Asks which views, tables and triggers stand in the way of dropping a field, and words the answer
 * for a message. The trial itself is FieldDropTrial's; the code here picks the database it runs on
 * and undoes it where that is the user's file. An empty list means that nothing was found or that
 * no trial could be made, so it is no promise that the drop will succeed.
 */
#include "structure/FieldDropProbe.h"

#include "core/DatabaseWindow.h"
#include "core/SuperDatabaseClass.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "structure/DropTrialSql.h"
#include "structure/EmptySchemaCopy.h"
#include "structure/FieldDropTrial.h"

#include <memory>

namespace {

// Differs from the savepoint name FieldDropTrial opens inside this one, so each ROLLBACK TO finds
// its own.
const QString probeSavepoint = QStringLiteral("quorsqlite_dropprobe");

// A database with no parent window counts as not local, so it is not probed.
bool onLocalFile(SuperDatabaseClass &db) { return db.parentwindow && !db.parentwindow->AMConnectedtoServer; }

} // namespace

std::vector<FieldDropProbe::Blocker> FieldDropProbe::blockers(SuperDatabaseClass &db, const QString &table,
                                                              const QString &field, const QStringList &indexes)
{
    if (!onLocalFile(db))
        return {};
    // The trial's changes land in the copy, so this path needs no savepoint.
    if (const std::unique_ptr<platform::SQLiteDatabase> copy = EmptySchemaCopy::of(db))
        return FieldDropTrial::blockers(DropTrialSql::on(*copy), table, field, indexes);
    return blockersInPlace(db, table, field, indexes);
}

std::vector<FieldDropProbe::Blocker> FieldDropProbe::blockersInPlace(SuperDatabaseClass &db, const QString &table,
                                                                     const QString &field, const QStringList &indexes)
{
    if (!onLocalFile(db))
        return {};
    const DropTrialSql sql = DropTrialSql::onWindowFile(db);
    if (!sql.run(QStringLiteral("SAVEPOINT ") + probeSavepoint))
        return {};
    // ROLLBACK TO undoes the trial but leaves the savepoint open, hence the RELEASE after it.
    std::vector<Blocker> found = FieldDropTrial::blockers(sql, table, field, indexes);
    // Nothing of the try may stay: where the savepoint cannot be rolled back, the whole
    // transaction is, rather than a RELEASE keeping the drop.
    if (sql.run(QStringLiteral("ROLLBACK TO ") + probeSavepoint))
        sql.run(QStringLiteral("RELEASE ") + probeSavepoint);
    else
        sql.run(QStringLiteral("ROLLBACK"));
    return found;
}

QString FieldDropProbe::usePhrase(const std::vector<Blocker> &blockers)
{
    QStringList parts;
    // This order fixes the order of the phrase; a blocker of another kind would be left out.
    for (const QString &kind : {QStringLiteral("view"), QStringLiteral("table"), QStringLiteral("trigger")}) {
        QStringList names;
        for (const Blocker &blocker : blockers)
            if (blocker.kind == kind)
                names << blocker.name;
        if (!names.isEmpty())
            parts << QStringLiteral("the ") + kind + (names.size() > 1 ? QStringLiteral("s ") : QStringLiteral(" ")) +
                         names.join(QStringLiteral(", "));
    }
    // The code below takes the first part and first character, so it needs at least one.
    if (parts.isEmpty())
        return QString();
    QString phrase = parts.size() == 1 ? parts.front()
                                       : QStringList(parts.mid(0, parts.size() - 1)).join(QStringLiteral(", ")) +
                                             QStringLiteral(" and ") + parts.last();
    phrase[0] = phrase[0].toUpper();
    // Counts blockers, not parts: views a and b make one part, yet give "The views a, b use it".
    return phrase + (blockers.size() == 1 ? QStringLiteral(" uses it") : QStringLiteral(" use it"));
}
