/*
 * Works out, from a table's stored CREATE statement and from SELECTs on sqlite_master, whether its
 * rows may be written and what a write has to expect. The work comes together in of: refusalOf
 * yields the words of a refusal or an empty string, regular expressions read the definition, and
 * trigger lookups tell whether SQLite may alter a written row and which full-text indexes would
 * fall behind. When the caller has no definition at hand, ofStored fetches it and goes the same
 * way. No state is kept between calls, and the rebuild statement is only built as text, not run.
 */
#include "contentrows/ContentWriteRule.h"

#include "platform/text/SqlText.h"
#include "sqltext/CreateTableParser.h"
#include "sqltext/FullTextContent.h"

#include <QtCore/QRegularExpression>

namespace {

// A null record set counts as no trigger, just like an empty one. Letter case is ignored because
// SQLite treats table names that way, so the caller's spelling may differ from the schema's.
bool hasTriggers(const QString &table, const ContentWriteRule::Query &query)
{
    const platform::RecordSetRef rs =
        query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ") +
              platform::quoteLiteral(table) + QStringLiteral(" COLLATE NOCASE LIMIT 1"));
    return rs && !rs->BOF() && !rs->EOF_();
}

// Whether a trigger of `table` writes the index `index` (its text names it): a trigger that only
// stamps the row (a `last_update` one) leaves the index as it was.
bool hasTriggersWriting(const QString &table, const QString &index, const ContentWriteRule::Query &query)
{
    const platform::RecordSetRef rs =
        query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ") +
              platform::quoteLiteral(table) + QStringLiteral(" COLLATE NOCASE"));
    // The name must stand alone, bare or in one of SQLite's identifier quotes. For the index
    // notes_idx, "INSERT INTO notes_idx(rowid" matches, while "notes_idx_config" does not, since
    // the underscore after the name is a name character. The escape keeps special characters in an
    // index name literal.
    const QRegularExpression named(QStringLiteral("(^|[^A-Za-z0-9_$])[\"`\\[]?") + QRegularExpression::escape(index) +
                                       QStringLiteral("[\"`\\]]?($|[^A-Za-z0-9_$])"),
                                   QRegularExpression::CaseInsensitiveOption);
    for (; rs && !rs->EOF_(); rs->MoveNext())
        if (named.match(CreateTableParser::withoutComments(rs->IdxField(1).StringValue())).hasMatch())
            return true;
    return false;
}

bool isView(const QString &name, const ContentWriteRule::Query &query)
{
    const platform::RecordSetRef rs =
        query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ") +
              platform::quoteLiteral(name) + QStringLiteral(" COLLATE NOCASE LIMIT 1"));
    return rs && !rs->BOF() && !rs->EOF_();
}

// The full-text indexes over `table`'s text that none of its triggers writes.
QStringList unkeptIndexesOf(const QString &table, const ContentWriteRule::Query &query)
{
    // Two passes: the external-content indexes of this table are gathered first and checked
    // against its triggers afterwards, so no trigger query runs in the middle of the walk over the
    // schema.
    QStringList unkept;
    const platform::RecordSetRef rs = query(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%'"));
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        const QString name = rs->IdxField(1).StringValue();
        const FullTextContent::Where where = FullTextContent::of(rs->IdxField(2).StringValue());
        if (where.kind == FullTextContent::Kind::External && where.table.compare(table, Qt::CaseInsensitive) == 0)
            unkept << name;
    }
    QStringList left;
    for (const QString &index : unkept)
        if (!hasTriggersWriting(table, index, query))
            left << index;
    return left;
}

// The virtual table whose shadow table `table` is (notes_idx_config of notes_idx), SQLite's own
// store of its rows; empty when it is none.
QString shadowOwner(const QString &table, const ContentWriteRule::Query &query)
{
    static const QStringList suffixes = {
        QStringLiteral("_config"), QStringLiteral("_content"), QStringLiteral("_data"),     QStringLiteral("_docsize"),
        QStringLiteral("_idx"),    QStringLiteral("_segdir"),  QStringLiteral("_segments"), QStringLiteral("_stat"),
        QStringLiteral("_node"),   QStringLiteral("_parent"),  QStringLiteral("_rowid")};
    const platform::RecordSetRef rs = query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL TABLE%'"));
    // The match is by name: each virtual table's name is joined with each suffix and compared with
    // the whole of `table`. For notes_idx_config, the owner notes_idx with "_config" fits.
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        const QString owner = rs->IdxField(1).StringValue();
        for (const QString &suffix : suffixes)
            if (table.compare(owner + suffix, Qt::CaseInsensitive) == 0)
                return owner;
    }
    return QString();
}

} // namespace

QString ContentWriteRule::rebuildStatement(const QString &index)
{
    // Both %1 take the same quoted name: a full-text table has a hidden column named like itself,
    // and a value inserted there is a command to the index, not a row.
    return QStringLiteral("INSERT INTO %1(%1) VALUES('rebuild')").arg(platform::quoteIdentifier(index));
}

bool ContentWriteRule::definitionIsVirtual(const QString &createSql)
{
    static const QRegularExpression virtualTable(QStringLiteral("^\\s*CREATE\\s+VIRTUAL\\s+TABLE\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    return virtualTable.match(createSql).hasMatch();
}

bool ContentWriteRule::definitionResolvesBy(const QString &createSql, const QString &resolution)
{
    // `resolution` goes into the pattern as it is, so it must be a plain keyword. Any run of white
    // space may separate the words, line breaks included.
    const QRegularExpression clause(QStringLiteral("\\bON\\s+CONFLICT\\s+") + resolution + QStringLiteral("\\b"),
                                    QRegularExpression::CaseInsensitiveOption);
    return clause.match(CreateTableParser::withoutComments(createSql)).hasMatch();
}

ContentWriteRule ContentWriteRule::of(const QString &table, const QString &createSql, const Query &query,
                                      bool generatedColumns)
{
    ContentWriteRule rule;
    rule.refusal = refusalOf(table, createSql, query);
    rule.isVirtual = definitionIsVirtual(createSql);
    rule.replaces = definitionResolvesBy(createSql, QStringLiteral("REPLACE"));
    rule.ignores = definitionResolvesBy(createSql, QStringLiteral("IGNORE"));
    // Generated columns settle the answer by themselves; the triggers are then not queried.
    rule.rewritesRows = generatedColumns || hasTriggers(table, query);
    // Left empty for a refused or virtual table: a refused one gets no row writes that could leave
    // an index behind, and SQLite allows no triggers on a virtual table.
    if (rule.refusal.isEmpty() && !rule.isVirtual)
        rule.unkeptIndexes = unkeptIndexesOf(table, query);
    return rule;
}

ContentWriteRule ContentWriteRule::ofStored(const QString &table, const Query &query)
{
    const platform::RecordSetRef rs = query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND "
                                                           "name = ") +
                                            platform::quoteLiteral(table));
    // A name that is no table in the schema gives an empty definition, so the flags read from its
    // text stay false.
    const QString createSql = rs && !rs->BOF() && !rs->EOF_() ? rs->IdxField(1).StringValue() : QString();
    return of(table, createSql, query, false);
}

QString ContentWriteRule::refusalOf(const QString &table, const QString &createSql, const Query &query)
{
    // Shadow tables are tested first, by name, because their own definition is that of an ordinary
    // table and would not give them away.
    if (const QString owner = shadowOwner(table, query); !owner.isEmpty())
        return QStringLiteral("%1 is where the virtual table %2 keeps its own data: SQLite writes its rows itself, "
                              "so they are not changed here.")
            .arg(table, owner);
    const FullTextContent::Where where = FullTextContent::of(createSql);
    switch (where.kind) {
    case FullTextContent::Kind::Own: return QString();
    case FullTextContent::Kind::Contentless:
        return QStringLiteral("%1 is a contentless full-text index: the index has no text of its own, so its rows "
                              "are not changed here.")
            .arg(table);
    // Only an index over another table's or view's text goes on from here; the rest of the method
    // picks the advice that fits its source.
    case FullTextContent::Kind::External: break;
    }
    if (isView(where.table, query))
        return QStringLiteral("%1 indexes the text of the view %2 and holds none of its own, so its rows are not "
                              "changed here: edit the tables %2 reads, then rebuild %1 (%3).")
            .arg(table, where.table, rebuildStatement(table));
    // In this half %1 is the index and %2 its source; in the endings below the numbers are
    // swapped. Each ending fills its own places before it is joined on, so a percent sign in a
    // name already put into `head` is not taken for a place to fill.
    const QString head = QStringLiteral("%1 indexes the text of %2 and holds none of its own, so its rows are not "
                                        "changed here: ")
                             .arg(table, where.table);
    if (hasTriggersWriting(where.table, table, query))
        return head + QStringLiteral("edit %1, whose triggers write %2.").arg(where.table, table);
    return head + QStringLiteral("edit %1, then rebuild %2 (%3).").arg(where.table, table, rebuildStatement(table));
}
