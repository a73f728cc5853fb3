/*
 * Runs the query through the connection's own SQLSelect, then replays the finished result into the
 * sink: declared types, column names, then rows.
 */
#include "platform/sqlite/Database.h"

#include "platform/sqlite/RowSink.h"

namespace platform {

RecordSetRef Database::SQLSelectEach(const QString &query, RowSink &sink)
{
    RecordSetRef result = SQLSelect(query);
    // The sink has been told nothing at this point.
    if (!result)
        return nullptr;
    QStringList names, declaredTypes;
    // Column calls count from 1, value() below from 0.
    for (int64_t field = 1; field <= result->FieldCount(); ++field) {
        names.append(result->ColumnName(field));
        declaredTypes.append(result->ColumnDeclaredType(field));
    }
    sink.DeclaredTypes(declaredTypes);
    sink.Columns(names);
    // One row unpacked at a time: the result is held once, packed.
    const auto count = size_t(result->RecordCount());
    for (size_t row = 0; row < count; ++row) {
        // Asked before every row: if a sink turns full after 3 of 5 rows and stays so, it gets 3
        // Row and 2 Skip calls.
        if (sink.Full()) {
            sink.Skip();
            continue;
        }
        std::vector<DatabaseValue> values(size_t(result->FieldCount()));
        for (size_t field = 0; field < values.size(); ++field)
            values[field] = result->value(row, field);
        sink.Row(values);
    }
    return std::make_shared<RecordSet>(names, QStringList(), std::vector<std::vector<DatabaseValue>>());
}

} // namespace platform
