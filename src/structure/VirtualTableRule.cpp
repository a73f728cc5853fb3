/*
 * Decides whether a Structure page action may run on a table by reading SQLite's schema, and words
 * the refusal when it may not. For one table, of() works out a Kind and refusal() turns it into a
 * message; refused() does both at once, while unlessRefused() splits them into a database read and
 * a UI step. marksOf() classifies a whole list with two queries, so its way of matching owners
 * must agree with the one in of(). Nothing read is cached between calls.
 */
#include "structure/VirtualTableRule.h"

#include "core/SuperDatabaseClass.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "platform/ui/UI.h"
#include "structure/StructureReads.h"

#include <QtCore/QRegularExpression>

namespace {

} // namespace

// Matches in either case and across line breaks: CREATE VIRTUAL TABLE notes_fts USING FTS5(body)
// gives fts5. Any other text gives an empty string, which callers take to mean "not virtual". The
// lower case matters, since the prefix tests on module names are case-sensitive.
QString VirtualTableRule::moduleOf(const QString &sql)
{
    static const QRegularExpression create(QStringLiteral(R"(^\s*CREATE\s+VIRTUAL\s+TABLE\b.*?\bUSING\s+(\w+))"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = create.match(sql);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

namespace {

// The kind of virtual table in a word or two, for the table list: "full-text (FTS5)".
QString kindWord(const QString &module)
{
    // The prefix covers fts3, fts4 and fts5 alike, as rtree below also covers rtree_i32.
    if (module.startsWith(QLatin1String("fts")))
        return QStringLiteral("full-text (") + module.toUpper() + u')';
    if (module.startsWith(QLatin1String("rtree")))
        return QStringLiteral("R*Tree");
    return QStringLiteral("virtual (") + module + u')';
}

// Fields count from 1. A null record set and an empty result both give an empty string, so callers
// cannot tell them apart.
QString firstValue(SuperDatabaseClass &db, const QString &sql)
{
    const platform::RecordSetRef rs = db.SQLSelect(sql);
    return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QString();
}

} // namespace

VirtualTableRule::Kind VirtualTableRule::of(SuperDatabaseClass &db, const QString &table)
{
    Kind kind;
    const QString quoted = platform::quoteLiteral(table);
    kind.module = moduleOf(
        firstValue(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ") + quoted));
    // A module found here settles it: the table is itself virtual, and owner stays empty.
    if (!kind.module.isEmpty())
        return kind;
    // SQLite names a shadow table after its owner: the longest virtual table name that, with
    // an underscore, begins it.
    if (firstValue(db, QStringLiteral("SELECT type FROM pragma_table_list WHERE schema = 'main' AND name = ") +
                           quoted) != QLatin1String("shadow"))
        return kind;
    // For notes_fts_data and a virtual table notes_fts, the first 9 + 1 = 10 characters are
    // notes_fts_, a match. A virtual table notes would match too, but the longer name sorts first
    // and only the first row is read.
    const platform::RecordSetRef rs = db.SQLSelect(
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL "
                       "TABLE%' AND substr(") +
        quoted + QStringLiteral(", 1, length(name) + 1) = name || '_' COLLATE NOCASE ORDER BY length(name) DESC"));
    if (rs && !rs->EOF_()) {
        kind.owner = rs->IdxField(1).StringValue();
        kind.module = moduleOf(rs->IdxField(2).StringValue());
    }
    // A shadow table whose owner was not found leaves both fields empty and so counts as ordinary.
    return kind;
}

QString VirtualTableRule::described(const QString &module)
{
    if (module.startsWith(QLatin1String("fts")))
        return QStringLiteral("a full-text (") + module.toUpper() + QStringLiteral(") table");
    if (module.startsWith(QLatin1String("rtree")))
        return QStringLiteral("an R*Tree table");
    return QStringLiteral("a virtual table of the module ") + module;
}

QString VirtualTableRule::refusal(const Kind &kind, const QString &table, Action action)
{
    // Tested first and without looking at the action: a shadow table carries its owner's module
    // too, but not even a rename or delete is allowed on it.
    if (kind.isShadow())
        return QStringLiteral("The table ") + table + QStringLiteral(" is kept by ") + described(kind.module) +
               QStringLiteral(", ") + kind.owner +
               QStringLiteral(", as part of its index: it cannot be changed, renamed or deleted on its own.  Rename "
                              "or delete ") +
               kind.owner + QStringLiteral(" instead; nothing was changed.");
    if (!kind.isVirtual() || action == Action::Rename || action == Action::Drop)
        return QString();
    return QStringLiteral("The table ") + table + QStringLiteral(" is ") + described(kind.module) +
           QStringLiteral(": its fields are set by its module when it is created, so they cannot be changed, "
                          "added, removed, moved or indexed, and it cannot be duplicated.  It can be renamed or "
                          "deleted, and its rows edited on the Content page; nothing was changed.");
}

bool VirtualTableRule::refused(SuperDatabaseClass &db, const QString &table, Action action)
{
    return tell(refusalIn(db, table, action));
}

QString VirtualTableRule::refusalIn(SuperDatabaseClass &db, const QString &table, Action action)
{
    // With no table name, nothing is queried and nothing is refused.
    return table.isEmpty() ? QString() : refusal(of(db, table), table, action);
}

bool VirtualTableRule::tell(const QString &refusal)
{
    if (refusal.isEmpty())
        return false;
    platform::ui().Beep();
    platform::ui().MsgBox(refusal);
    return true;
}

void VirtualTableRule::unlessRefused(MainWindowBase &window, const QString &table, Action action,
                                     std::function<void(MainWindowBase &)> allowed)
{
    // The name and action are captured by value, so the read does not depend on the caller's
    // variables still being there.
    StructureReads::then(
        window, [table, action](SuperDatabaseClass &db) { return refusalIn(db, table, action); },
        [allowed = std::move(allowed)](MainWindowBase &owner, const QString &refusal) {
            if (!tell(refusal))
                allowed(owner);
        });
}

QString VirtualTableRule::markedName(const Marks &marks, const QString &name)
{
    const QString mark = marks.text.value(name);
    return mark.isEmpty() ? name : name + QStringLiteral("  \u2014 ") + mark;
}

VirtualTableRule::Marks VirtualTableRule::marksOf(SuperDatabaseClass &db)
{
    Marks marks;
    QHash<QString, QString> modules;
    platform::RecordSetRef rs = db.SQLSelect(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%'"));
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext()) {
        const QString name = platform::storedText(rs->IdxField(1).NativeValue());
        const QString module = moduleOf(rs->IdxField(2).StringValue());
        modules.insert(name, module);
        marks.text.insert(name, kindWord(module));
    }
    // Without a virtual table no owner could be found, so the second query is spared.
    if (modules.isEmpty())
        return marks;
    rs = db.SQLSelect(QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'shadow'"));
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext()) {
        const QString shadow = platform::storedText(rs->IdxField(1).NativeValue());
        QString owner;
        // The longest matching name wins whatever order the hash gives: for notes_fts_data,
        // notes_fts (9 characters) beats notes (5).
        for (auto it = modules.cbegin(); it != modules.cend(); ++it)
            if (shadow.startsWith(it.key() + u'_', Qt::CaseInsensitive) && it.key().size() > owner.size())
                owner = it.key();
        // Without an owner the table gets no mark, and indentOf() answers 0 for it.
        if (owner.isEmpty())
            continue;
        marks.owner.insert(shadow, owner);
        marks.text.insert(shadow, QStringLiteral("part of ") + owner);
    }
    return marks;
}
