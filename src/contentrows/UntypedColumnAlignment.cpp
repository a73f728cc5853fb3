/*
 * Sets the alignment of columns declared without a type from the values that arrive. A load calls
 * start once to list those columns, then follow for each batch of rows; a column leaves the list
 * as soon as a value decides it, so later batches cost nothing for it.
 */
#include "contentrows/UntypedColumnAlignment.h"

#include "core/FieldSchemaClass.h"
#include "core/mysqlFieldClass.h"
#include "grid/GridCellArray.h"
#include "grid/listboxcanvasClass.h"
#include "platform/sqlite/FieldTypes.h"

namespace {

platform::ValueType valueTypeOf(GridRow::Type type)
{
    switch (type) {
    case GridRow::Type::Integer: return platform::ValueType::Integer;
    case GridRow::Type::Real: return platform::ValueType::Real;
    case GridRow::Type::Text: return platform::ValueType::Text;
    case GridRow::Type::Blob: return platform::ValueType::Blob;
    case GridRow::Type::Null: break;
    }
    return platform::ValueType::Null;
}

// The column's entry of the field schema (entry 0 is a placeholder), or null.
mysqlFieldClass *fieldOf(const listboxcanvasClass &grid, int64_t column)
{
    // Grid column 0 belongs to entry 1, so column + 1 must not pass the last index.
    if (!grid.myfieldschema || column + 1 > grid.myfieldschema->idxfield.Ubound())
        return nullptr;
    return grid.myfieldschema->idxfield[column + 1].get();
}

} // namespace

void UntypedColumnAlignment::start(const listboxcanvasClass &grid)
{
    waiting_.clear();
    // A type of only blanks counts as none. Columns without a schema entry are not listed, as
    // their field's name is needed for the rule.
    for (int64_t c = 0; c < grid.columncount && c <= grid.column.Ubound(); ++c)
        if (grid.column[c] && grid.column[c]->type.trimmed().isEmpty() && fieldOf(grid, c))
            waiting_.push_back(c);
}

bool UntypedColumnAlignment::follow(listboxcanvasClass &grid, int64_t firstRow)
{
    bool changed = false;
    for (auto column = waiting_.begin(); column != waiting_.end();) {
        // Scanning from `firstRow` is enough: a column still waiting had only NULLs in the rows
        // seen earlier. With NULL, NULL, 5 in the new rows, the 5 decides.
        const GridRow::Type type = firstValueType(grid.cells, *column, firstRow);
        if (type == GridRow::Type::Null) {
            ++column;
            continue;
        }
        mysqlFieldClass *field = fieldOf(grid, *column);
        const platform::ValueType first = valueTypeOf(type);
        const int64_t alignment = field && platform::FieldTypes::alignsRight(QString(), field->name, first) ? 3 : 0;
        // Grid column and schema field are set together so that they agree; an alignment that
        // already fits does not report a change.
        if (grid.column[*column]->alignment != alignment) {
            grid.column[*column]->alignment = alignment;
            if (field)
                field->alignment = alignment;
            changed = true;
        }
        column = waiting_.erase(column);
    }
    return changed;
}

GridRow::Type UntypedColumnAlignment::firstValueType(const GridCellArray &cells, int64_t column, int64_t firstRow)
{
    // With no rows from `firstRow` on, the loop does not run and the answer is Null, the same as
    // for a column of NULLs.
    for (int64_t row = firstRow; row < cells.RowCount(); ++row)
        if (const GridRow::Type type = cells.Row(row).TypeOf(column); type != GridRow::Type::Null)
            return type;
    return GridRow::Type::Null;
}
