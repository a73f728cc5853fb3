/*
 * Takes a snapshot of one grid cell for an editor and later decides whether the edited text may go
 * back. open() records the grid, the position, the NULL state and the text shown, and settles
 * whether the value is editable; writeBack() checks all of these again before it touches the grid.
 */
#include "editors/CellEditSource.h"

#include "grid/CellTextCheck.h"
#include "grid/listboxcanvasClass.h"
#include "platform/system/RuntimeExceptions.h"

#include <optional>

QString CellEditSource::open(listboxcanvasClass &grid)
{
    const int64_t row = grid.editrow;
    const int64_t column = grid.editcolumn;
    if (row < 0 || row >= grid.listcount() || column < 0 || column >= grid.columncount)
        throw platform::OutOfBoundsException();
    grid_ = &grid;
    row_ = row;
    column_ = column;
    wasnull_ = grid.cellisnull(row, column);
    showsBytes_ = false;
    bytes_.clear();
    const GridRow &cells = grid.cells.Row(row);
    const GridRow::Type type = cells.TypeOf(column);
    if (type != GridRow::Type::Text && type != GridRow::Type::Blob) {
        // NULL, or a number: a REAL opens with the digits that give back its very number, as
        // in the grid's own field (the grid's valuetext).
        const GridCell value = cells.Cell(column);
        shown_ = value.real ? QString::fromLatin1(value.valueBytes()) : grid.cell(row, column);
        const std::optional<QString> lineEnd = CellTextCheck::uniformLineEnd(shown_);
        // A number or NULL is editable only if it passes the text check and its line ends are
        // uniform; mixed line ends leave no single one to restore.
        editable_ = CellTextCheck::showsAsText(grid.codec(), value) && lineEnd;
        lineEnd_ = lineEnd.value_or(QStringLiteral("\n"));
        return shown_;
    }
    if (grid.cellholdstext(row, column)) {
        shown_ = grid.cell(row, column);
        const std::optional<QString> lineEnd = CellTextCheck::uniformLineEnd(shown_);
        if (lineEnd && CellTextCheck::hasOnlyShowableCharacters(shown_)) {
            editable_ = true;
            lineEnd_ = *lineEnd;
            return shown_;
        }
    }
    // Reached by a blob that does not hold text, and by a text with mixed line ends or characters
    // that cannot be shown.
    editable_ = false;
    showsBytes_ = true;
    bytes_ = cells.Bytes(column).toByteArray();
    shown_.clear();
    return shown_;
}

bool CellEditSource::writeBack(listboxcanvasClass *current, const QString &text) const
{
    listboxcanvasClass *grid = grid_.data();
    // The grid may have been destroyed, swapped or shrunk since open(), so the remembered position
    // is tested against its present size.
    if (!grid || grid != current || row_ >= grid->listcount() || column_ >= grid->columncount)
        return false;
    if (!editable_ || text == shown_)
        return false;
    // An emptied NULL cell is set to NULL again, not to an empty text.
    if (wasnull_ && (text.isEmpty() || text == grid->cell(row_, column_))) {
        grid->setcellnull(row_, column_);
    } else {
        grid->setcell(row_, column_, CellTextCheck::withLineEnd(text, lineEnd_));
    }
    grid->recordwasedited = true;
    bool listed = false;
    for (int64_t i = 1; i <= grid->dirtycols.Ubound(); ++i)
        listed = listed || grid->dirtycols[i] == column_;
    if (!listed)
        grid->dirtycols.Append(column_);
    return true;
}
