// Dropping the last trigger of a key the foreign-key tool made removes the key: the REFERENCES
// clause the tool wrote into the foreign-key table goes with the triggers, or its ON DELETE
// CASCADE would go on deleting rows.
#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/text/StoredText.h"
#include "platform/ui/UI.h"
#include "schema/RecordedRebuild.h"
#include "schema/StructuralTasks.h"
#include "schema/TableRebuild.h"
#include "triggers/ForeignKeyRemoval.h"
#include "triggers/TriggerSql.h"
#include "triggers/TriggersPage.h"

namespace {
const QLatin1String kSqlError("You have an sql error: ");

std::vector<SchemaObjectText> schemaObjects(SuperDatabaseClass &db, const char *type)
{
    std::vector<SchemaObjectText> objects;
    const platform::RecordSetRef rs =
        db.SQLSelect(QStringLiteral("SELECT name, tbl_name, sql FROM sqlite_master WHERE type = '") +
                     QLatin1String(type) + QStringLiteral("' AND sql IS NOT NULL"));
    if (!rs)
        return objects;
    for (; !rs->EOF_(); rs->MoveNext())
        objects.push_back({rs->IdxField(1).StringValue(), rs->IdxField(2).StringValue(),
                           platform::storedText(rs->IdxField(3).NativeValue())});
    return objects;
}
} // namespace

std::vector<ReferenceRemoval> TriggersPage::referencesDroppedWith(const std::vector<SchemaObjectText> &dropped) const
{
    SuperDatabaseClass &db = *window.mySuperDb;
    return ForeignKeyRemoval::of(schemaObjects(db, "table"), schemaObjects(db, "trigger"), dropped);
}

bool TriggersPage::dropWithReferences(const std::vector<SchemaObjectText> &dropped,
                                      const std::vector<ReferenceRemoval> &removals)
{
    if (StructuralTasks::of(window).structuraltaskrunning()) {
        platform::ui().MsgBox(QStringLiteral("Please wait until the table change in progress has finished."));
        return false;
    }
    std::vector<TableRebuildPlan> plans;
    for (const ReferenceRemoval &removal : removals)
        plans.push_back({removal.table, removal.newBody, TableRebuildPlan::Copy::ByName});
    // The drops come first, so that the rebuilds do not capture the triggers to recreate them.
    const auto dropTriggers = [&dropped](RebuildConnection &db) {
        for (const SchemaObjectText &trigger : dropped)
            if (!db.execute(TriggerSql::dropStatement(trigger.name)))
                return kSqlError + db.error() + QStringLiteral("  The trigger ") + trigger.name +
                       QStringLiteral(" could not be dropped.");
        return QString();
    };
    const RecordedRebuild::Outcome rebuilt = RecordedRebuild::run(window.mySuperDb, plans, dropTriggers, &window);
    const QString failure = rebuilt.failure;
    if (failure.isEmpty()) {
        if (!rebuilt.othersWords.isEmpty())
            platform::ui().MsgBox(QStringLiteral("SQLite changed other rows with it: %1.").arg(rebuilt.othersWords));
        return true;
    }
    // Where the undo failed too, the message says so: it cannot also promise that nothing changed.
    const bool undone = !failure.contains(QLatin1String("could not be undone"));
    platform::ui().MsgBox(undone ? failure + QStringLiteral("  No trigger was dropped.") : failure);
    return false;
}
