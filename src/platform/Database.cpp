/*
 * Feeds a RowSink from a finished SQLSelect result: declared types first, then column names, then
 * the rows in order.
 */
#include "platform/Database.h"

#include "platform/RowSink.h"

namespace platform {

RecordSetRef Database::SQLSelectEach(const QString &query, RowSink &sink)
{
    RecordSetRef result = SQLSelect(query);
    if (!result)
        return nullptr;
    QStringList names, declaredTypes;
    for (int64_t field = 1; field <= result->FieldCount(); ++field) {
        names.append(result->ColumnName(field));
        declaredTypes.append(result->ColumnDeclaredType(field));
    }
    sink.DeclaredTypes(declaredTypes);
    sink.Columns(names);
    std::vector<DatabaseValue> values;
    for (const std::vector<DatabaseValue> &row : result->rows()) {
        // The sink is handed this copy, so changes it makes to the values do not reach the
        // result's rows.
        values = row;
        sink.Row(values);
    }
    // Success returns the column names without rows; null means the select gave no result.
    return std::make_shared<RecordSet>(names, QStringList(), std::vector<std::vector<DatabaseValue>>());
}

} // namespace platform
