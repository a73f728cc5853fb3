/*
 * Finds a column by a linear, case-insensitive search that both lookup and assignment use, so "Id"
 * and then "ID" fill one entry, which keeps its first spelling and position.
 */
#include "platform/sqlite/DatabaseRecord.h"

namespace platform {

QString DatabaseRecord::Column(const QString &name) const
{
    for (const NamedValue &column : columns_) {
        if (column.first.compare(name, Qt::CaseInsensitive) == 0)
            return column.second.StringValue();
    }
    // A column set to NULL also reads as an empty string, so the result does not tell the two
    // apart.
    return QString();
}

void DatabaseRecord::set(const QString &name, DatabaseValue value)
{
    for (NamedValue &column : columns_) {
        if (column.first.compare(name, Qt::CaseInsensitive) == 0) {
            column.second = std::move(value);
            return;
        }
    }
    columns_.emplace_back(name, std::move(value));
}

} // namespace platform
