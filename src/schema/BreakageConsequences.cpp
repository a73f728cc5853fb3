/*
 * Turns SQLite's messages about broken objects into phrases a user understands. The schema is read
 * once into a list, each message is matched to its object by its opening words, and the object's
 * type picks the phrase. A trigger's phrase comes from its CREATE TRIGGER text, a view's or
 * table's from its name.
 */
#include "schema/BreakageConsequences.h"

#include "platform/text/SqlTokens.h"
#include "platform/text/StoredText.h"

namespace {
struct SchemaObject {
    QString type, name, table, sql;
};

std::vector<SchemaObject> schemaObjects(RebuildConnection &db)
{
    std::vector<SchemaObject> objects;
    const platform::RecordSetRef rs = db.query(QStringLiteral(
        "SELECT type, name, tbl_name, ifnull(sql, '') FROM sqlite_master WHERE type IN ('view', 'trigger', 'table')"));
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext())
        objects.push_back({rs->IdxField(1).StringValue(), platform::storedText(rs->IdxField(2).NativeValue()),
                           platform::storedText(rs->IdxField(3).NativeValue()),
                           platform::storedText(rs->IdxField(4).NativeValue())});
    return objects;
}

// The object an entry of SchemaBreakage names: "error in <type> <name>: ...".
const SchemaObject *objectOf(const std::vector<SchemaObject> &objects, const QString &entry)
{
    // The colon and space after the name keep a view v from matching "error in view v2: ...".
    for (const SchemaObject &object : objects)
        if (entry.startsWith(QStringLiteral("error in ") + object.type + u' ' + object.name + QStringLiteral(": ")))
            return &object;
    return nullptr;
}
} // namespace

QString BreakageConsequences::firing(const QString &createTrigger, const QString &table)
{
    // The first event word wins, and the event stands before the body: AFTER UPDATE ON books BEGIN
    // DELETE ... gives "updating books", not "deleting from".
    for (const SqlTokens::Token &token : SqlTokens::tokensOf(createTrigger)) {
        if (SqlTokens::isWord(createTrigger, token, "DELETE"))
            return QStringLiteral("deleting from ") + table;
        if (SqlTokens::isWord(createTrigger, token, "INSERT"))
            return QStringLiteral("inserting into ") + table;
        if (SqlTokens::isWord(createTrigger, token, "UPDATE"))
            return QStringLiteral("updating ") + table;
    }
    return {};
}

BreakageConsequences::Found BreakageConsequences::of(RebuildConnection &db, const QStringList &broken)
{
    Found found;
    const std::vector<SchemaObject> objects = schemaObjects(db);
    for (const QString &entry : broken) {
        const SchemaObject *object = objectOf(objects, entry);
        // An entry that matches no object in the schema is passed over and adds no phrase.
        if (!object)
            continue;
        QString phrase;
        if (object->type == QLatin1String("trigger"))
            phrase = firing(object->sql, object->table);
        else if (object->type == QLatin1String("view")) {
            phrase = QStringLiteral("reading the view ") + object->name;
            found.views << object->name;
        } else
            phrase = QStringLiteral("reading the table ") + object->name;
        // Two broken triggers on the same event of one table give the same phrase, which is listed
        // once; a trigger with no event word adds none.
        if (!phrase.isEmpty() && !found.stopping.contains(phrase + QStringLiteral(" will fail")))
            found.stopping << phrase + QStringLiteral(" will fail");
    }
    return found;
}
