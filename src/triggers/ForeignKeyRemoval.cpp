/*
 * Works out which tables need a new body when triggers are dropped. For each clause of the tool's
 * form it derives the trigger names that key would have and looks them up in the drop list and in
 * the schema's triggers. It executes nothing: the caller gets the bodies and does the rebuild.
 */
#include "triggers/ForeignKeyRemoval.h"

#include "platform/text/StoredText.h"
#include "triggers/ForeignKeyDefinition.h"
#include "triggers/ForeignKeyTriggers.h"

#include <algorithm>

namespace {
// An empty table accepts the name on whatever table it is.
bool listed(const std::vector<SchemaObjectText> &objects, const QString &name, const QString &table)
{
    return std::any_of(objects.begin(), objects.end(), [&](const SchemaObjectText &object) {
        return platform::sameName(object.name, name) && (table.isEmpty() || platform::sameName(object.table, table));
    });
}

// Whether the key loses its last trigger to the drop: one of its triggers is dropped (on the
// table the tool made it on) and none stays.
bool keyRemoved(const ForeignKeyNames &key, const std::vector<SchemaObjectText> &triggers,
                const std::vector<SchemaObjectText> &dropped)
{
    using Kind = ForeignKeyTriggers::Kind;
    bool lost = false;
    // DeleteCascade covers DeletePrevent as well, since both give the same trigger name on the
    // same table.
    for (const Kind kind : {Kind::Insert, Kind::Update, Kind::DeleteCascade}) {
        const QString trigger = ForeignKeyTriggers::triggerName(kind, key);
        const QString on = kind == Kind::DeleteCascade ? key.primaryTable : key.foreignTable;
        const bool gone = listed(dropped, trigger, on);
        // The schema's list may still hold the dropped triggers, so gone is tested first. If a key
        // has its _fki and _fkd triggers, dropping _fki alone stops at _fkd and keeps the key;
        // dropping both removes it.
        if (!gone && listed(triggers, trigger, {}))
            return false;
        lost = lost || gone;
    }
    // Stays false for a key that had no triggers to begin with, so its clause is left alone.
    return lost;
}
} // namespace

std::vector<ReferenceRemoval> ForeignKeyRemoval::of(const std::vector<SchemaObjectText> &tables,
                                                    const std::vector<SchemaObjectText> &triggers,
                                                    const std::vector<SchemaObjectText> &dropped)
{
    std::vector<ReferenceRemoval> removals;
    for (const SchemaObjectText &table : tables) {
        QStringList columns;
        // The primary field is left empty because keyRemoved and triggerName do not read it.
        for (const ToolReference &reference : ForeignKeyDefinition::toolReferences(table.sql))
            if (keyRemoved({reference.primaryTable, {}, table.name, reference.column}, triggers, dropped))
                columns << reference.column;
        if (columns.isEmpty())
            continue;
        const QString body = ForeignKeyDefinition::withoutToolReferences(table.sql, columns);
        if (!body.isEmpty())
            removals.push_back({table.name, body});
    }
    return removals;
}
