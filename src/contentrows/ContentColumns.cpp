#include "contentrows/ContentColumns.h"

#include "platform/text/SqlText.h"
#include "platform/cubesql/CubeSQLExpectedColumns.h"
#include "sqltext/ColumnListPragma.h"

namespace ContentColumns {

platform::RecordSetRef read(const QString &table, const Query &query)
{
    // The pragma asked first answers with no rows, and no error, on an engine that does not know
    // it (SQLCipher 3's); the table-valued form would fail there, and a failed statement is what
    // the load would report. Each answer is read by position: a server's must bear the names.
    const platform::cubesql::CubeSQLExpectedColumns expected({QStringLiteral("cid"), QStringLiteral("name"),
                                                              QStringLiteral("type"), QStringLiteral("notnull"),
                                                              QStringLiteral("dflt_value"), QStringLiteral("pk")});
    const platform::RecordSetRef extended = query(ColumnListPragma::extended(table));
    if (extended && extended->RecordCount() > 0) {
        const platform::RecordSetRef columns = query(
            QStringLiteral("SELECT cid, name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(") +
            platform::quoteLiteral(table) + QStringLiteral(") WHERE hidden <> 1"));
        if (columns)
            return columns;
    }
    return query(platform::tableInfoQuery(table));
}

bool isGenerated(const platform::RecordSet &columns)
{
    if (columns.FieldCount() < 7)
        return false;
    const int64_t hidden = columns.IdxField(7).IntegerValue();
    return hidden == 2 || hidden == 3;
}

QString generatedRefusal(const QString &column)
{
    return QStringLiteral("%1 is a generated column: SQLite computes its values from the other columns, so they "
                          "can not be changed here.")
        .arg(column);
}

} // namespace ContentColumns
