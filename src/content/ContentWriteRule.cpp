/*
 * Sorts a table by its stored definition into writable or refused, and queries the database only
 * for an index over another table's text, where triggers decide which advice ends the refusal.
 */
#include "content/ContentWriteRule.h"

#include "platform/SqlText.h"
#include "sqltext/FullTextContent.h"

namespace {

bool hasTriggers(const QString &table, const ContentWriteRule::Query &query)
{
    // NOCASE because SQLite ignores case in table names, so the definition may spell the name
    // differently from sqlite_master.
    const platform::RecordSetRef rs =
        query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ") +
              platform::quoteLiteral(table) + QStringLiteral(" COLLATE NOCASE LIMIT 1"));
    // A query that yields no record set counts as no triggers, which leads to the rebuild advice.
    return rs && !rs->BOF() && !rs->EOF_();
}

} // namespace

QString ContentWriteRule::refusal(const QString &table, const QString &createSql, const Query &query)
{
    const FullTextContent::Where where = FullTextContent::of(createSql);
    switch (where.kind) {
    case FullTextContent::Kind::Own: return QString();
    case FullTextContent::Kind::Contentless:
        return QStringLiteral("%1 is a contentless full-text index: the index has no text of its own, so its rows "
                              "are not changed here.")
            .arg(table);
    case FullTextContent::Kind::External: break;
    }
    const QString head = QStringLiteral("%1 indexes the text of %2 and holds none of its own, so its rows are not "
                                        "changed here: ")
                             .arg(table, where.table);
    if (hasTriggers(where.table, query))
        return head + QStringLiteral("edit %1; its triggers keep %2 right.").arg(where.table, table);
    // The arguments fill this literal before it joins head, so a percent sign in a name already in
    // head is not taken for a placeholder.
    return head + QStringLiteral("edit %1, then rebuild %2 (INSERT INTO %3(%3) VALUES('rebuild')).")
                      .arg(where.table, table, platform::quoteIdentifier(table));
}
