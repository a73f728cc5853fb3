#include "tasks/TableDropCheck.h"

#include "platform/SqlText.h"
#include "tasks/SchemaBreakage.h"

using platform::quoteIdentifier;
using platform::quoteLiteral;

namespace {

const QString checkSavepoint = QStringLiteral("quorsqlite_drop_check");

// The tables outside `tables` whose foreign keys name one of them.
QStringList referencingTables(RebuildConnection &db, const QStringList &tables)
{
    QStringList entries;
    for (const QString &table : tables) {
        const platform::RecordSetRef rs = db.query(
            QStringLiteral("SELECT DISTINCT m.name FROM sqlite_master AS m, pragma_foreign_key_list(m.name) AS f "
                           "WHERE m.type = 'table' AND f.\"table\" = ") +
            quoteLiteral(table) + QStringLiteral(" COLLATE NOCASE ORDER BY m.rowid"));
        for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext()) {
            const QString name = rs->IdxField(1).StringValue();
            if (!tables.contains(name, Qt::CaseInsensitive))
                entries << QStringLiteral("the table ") + name + QStringLiteral(" refers to ") + table +
                               QStringLiteral(" by a foreign key");
        }
    }
    return entries;
}

} // namespace

TableDropCheck::Effects TableDropCheck::of(RebuildConnection &db, const QStringList &tables)
{
    Effects effects;
    effects.referencing = referencingTables(db, tables);
    db.setOwnTransaction(true);
    if (db.execute(QStringLiteral("SAVEPOINT ") + checkSavepoint)) {
        const QStringList before = SchemaBreakage::find(db);
        for (const QString &table : tables)
            if (!db.execute(QStringLiteral("DROP TABLE ") + quoteIdentifier(table)))
                effects.refused << table + QStringLiteral(": ") + db.error();
        effects.broken = SchemaBreakage::newlyBroken(before, SchemaBreakage::find(db));
        db.execute(QStringLiteral("ROLLBACK TO ") + checkSavepoint);
        db.execute(QStringLiteral("RELEASE ") + checkSavepoint);
    }
    db.setOwnTransaction(false);
    return effects;
}
