/*
 * Builds the CREATE TRIGGER statements that enforce a foreign key or cascade its deletes. Each
 * statement is a constant list of pieces, fixed SQL text alternating with slots for names;
 * statement picks the list by kind and nullability, and fill joins the pieces into one string. The
 * trigger's name comes from triggerName alone, which also lets other code find the triggers of a
 * key again without parsing their SQL. Nothing is executed here and no state is kept.
 */
#include "triggers/ForeignKeyTriggers.h"

#include "triggers/TriggerSql.h"

#include <initializer_list>

namespace {
// What fills a piece of a template.
enum class Slot { Text, Trigger, FkTable, FkField, PkTable, PkField, MsgFkTable, MsgFkField, MsgPkTable, MsgPkField };

// The text matters for Slot::Text only; the other slots get their words from the arguments of
// fill.
struct Piece {
    Slot slot;
    const char *text = "";
};

using Template = std::initializer_list<Piece>;

// The common head of the insert and update checks, up to the RAISE; the event word and the
// message's verb differ.
#define QS_CHECK_HEAD(EVENT, VERB)                                                                                     \
    {Slot::Text, "CREATE TRIGGER "}, {Slot::Trigger}, {Slot::Text, " BEFORE " EVENT " ON "}, {Slot::FkTable},          \
        {Slot::Text, " FOR EACH ROW BEGIN SELECT RAISE(ABORT, '" VERB " on table \""}, {Slot::MsgFkTable},             \
        {Slot::Text, "\" violates a foreign key constraint.  Records in this table must carry a valid value for "      \
                     "field \""},                                                                                      \
        {Slot::MsgFkField}, {Slot::Text, "\", using a value from field \""}, {Slot::MsgPkField},                       \
        {Slot::Text, "\" in table \""}, {Slot::MsgPkTable},                                                            \
    {                                                                                                                  \
        Slot::Text, "\".')"                                                                                            \
    }

// The condition of the checks: no parent row holds the new value (a NULL value passes in the
// guarded form).
#define QS_CHECK_GUARDED                                                                                               \
    {Slot::Text, " WHERE  NEW."}, {Slot::FkField}, {Slot::Text, " IS NOT NULL AND (SELECT "}, {Slot::PkField},         \
        {Slot::Text, " FROM "}, {Slot::PkTable}, {Slot::Text, " WHERE "}, {Slot::PkField}, {Slot::Text, " = new."},    \
        {Slot::FkField},                                                                                               \
    {                                                                                                                  \
        Slot::Text, ") IS NULL; END;"                                                                                  \
    }
// Without the guard a NULL is refused: a comparison with NULL matches no parent row, the inner
// SELECT yields NULL, and IS NULL is then true. For a value of 7 the inner SELECT yields 7 if a
// parent holds it, so nothing is raised, and NULL if none does, so the statement aborts.
#define QS_CHECK_UNGUARDED                                                                                             \
    {Slot::Text, " WHERE (SELECT "}, {Slot::PkField}, {Slot::Text, " FROM "}, {Slot::PkTable},                         \
        {Slot::Text, " WHERE "}, {Slot::PkField}, {Slot::Text, " = new."}, {Slot::FkField},                            \
    {                                                                                                                  \
        Slot::Text, ") IS NULL; END;"                                                                                  \
    }

// RAISE is evaluated only when the WHERE after it holds, so a valid row passes through the trigger
// without effect. An initializer_list does not own its elements; these stay valid because each
// constant is initialized directly from its braces at namespace scope. A list assigned later from
// a temporary would dangle.
const Template kInsertGuarded = {QS_CHECK_HEAD("INSERT", "Insert"), QS_CHECK_GUARDED};
const Template kInsertUnguarded = {QS_CHECK_HEAD("INSERT", "Insert"), QS_CHECK_UNGUARDED};
// The event names no columns, so the check runs on an update of any column of the table, even if
// the foreign-key field keeps its value.
const Template kUpdateGuarded = {QS_CHECK_HEAD("UPDATE", "Update"), QS_CHECK_GUARDED};
const Template kUpdateUnguarded = {QS_CHECK_HEAD("UPDATE", "Update"), QS_CHECK_UNGUARDED};

// The test is the reverse of the checks above: a related row found means abort. The inner SELECT
// returns the child's own field, which equals OLD's key and so cannot be NULL when a row matches.
// A parent whose key is NULL matches no child and can be deleted.
const Template kDeletePrevent = {
    {Slot::Text, "CREATE TRIGGER "},
    {Slot::Trigger},
    {Slot::Text, " BEFORE DELETE ON "},
    {Slot::PkTable},
    {Slot::Text, " FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'Delete on table \""},
    {Slot::MsgPkTable},
    {Slot::Text, "\" violates a foreign key constraint.  There are related records in table \""},
    {Slot::MsgFkTable},
    {Slot::Text, "\".')"},
    {Slot::Text, " WHERE (SELECT "},
    {Slot::FkField},
    {Slot::Text, " FROM "},
    {Slot::FkTable},
    {Slot::Text, " WHERE "},
    {Slot::FkField},
    {Slot::Text, " = OLD."},
    {Slot::PkField},
    {Slot::Text, ") IS NOT NULL; END;"}};

// The child rows go before the parent row does, so no moment leaves them without a parent. There
// is no WHERE on a RAISE here: the delete just finds nothing when no child holds the old key.
const Template kDeleteCascade = {{Slot::Text, "CREATE TRIGGER "},
                                 {Slot::Trigger},
                                 {Slot::Text, " BEFORE DELETE ON "},
                                 {Slot::PkTable},
                                 {Slot::Text, " FOR EACH ROW BEGIN DELETE from "},
                                 {Slot::FkTable},
                                 {Slot::Text, " WHERE "},
                                 {Slot::FkField},
                                 {Slot::Text, " = OLD."},
                                 {Slot::PkField},
                                 {Slot::Text, "; END;"}};

#undef QS_CHECK_HEAD
#undef QS_CHECK_GUARDED
#undef QS_CHECK_UNGUARDED

// The trigger name is passed unquoted, since TriggerSql::name is applied to it here. With
// kDeleteCascade, primary customers.id and foreign orders.customer_id, the result reads, quoting
// aside, CREATE TRIGGER orders_customer_id_fkd BEFORE DELETE ON customers FOR EACH ROW BEGIN
// DELETE from orders WHERE customer_id = OLD.id; END;
QString fill(const Template &pieces, const QString &trigger, const ForeignKeyNames &n)
{
    QString text;
    for (const Piece &piece : pieces) {
        switch (piece.slot) {
        case Slot::Text: text += QLatin1String(piece.text); break;
        case Slot::Trigger: text += TriggerSql::name(trigger); break;
        case Slot::FkTable: text += TriggerSql::name(n.foreignTable); break;
        case Slot::FkField: text += TriggerSql::name(n.foreignField); break;
        case Slot::PkTable: text += TriggerSql::name(n.primaryTable); break;
        case Slot::PkField: text += TriggerSql::name(n.primaryField); break;
        // The Msg slots stand inside the single-quoted RAISE message, not where SQL expects an
        // identifier, so they go through inLiteral instead of name. Mixing the two up would break
        // the statement for names with quotes in them.
        case Slot::MsgFkTable: text += TriggerSql::inLiteral(n.foreignTable); break;
        case Slot::MsgFkField: text += TriggerSql::inLiteral(n.foreignField); break;
        case Slot::MsgPkTable: text += TriggerSql::inLiteral(n.primaryTable); break;
        case Slot::MsgPkField: text += TriggerSql::inLiteral(n.primaryField); break;
        }
    }
    return text;
}
} // namespace

QString ForeignKeyTriggers::triggerName(Kind kind, const ForeignKeyNames &names)
{
    // Both delete kinds share _fkd, so a key can have one or the other but not both, as trigger
    // names are unique within a schema. ForeignKeyRemoval finds existing triggers by these names,
    // so with another suffix it would no longer recognize those already stored.
    const char *suffix = kind == Kind::Insert ? "_fki" : kind == Kind::Update ? "_fku" : "_fkd";
    return names.foreignTable + u'_' + names.foreignField + QLatin1String(suffix);
}

// Gives one statement per call, so a key with all its triggers takes three calls. The nullable
// flag matters only for the insert and update checks; the delete kinds ignore it.
QString ForeignKeyTriggers::statement(Kind kind, const ForeignKeyNames &names, bool nullable)
{
    const QString trigger = triggerName(kind, names);
    switch (kind) {
    case Kind::Insert: return fill(nullable ? kInsertGuarded : kInsertUnguarded, trigger, names);
    case Kind::Update: return fill(nullable ? kUpdateGuarded : kUpdateUnguarded, trigger, names);
    case Kind::DeletePrevent: return fill(kDeletePrevent, trigger, names);
    case Kind::DeleteCascade: return fill(kDeleteCascade, trigger, names);
    }
    // Reached only by a value outside the four kinds. The switch has no default, so a compiler can
    // warn when a new kind is not handled.
    return {};
}
