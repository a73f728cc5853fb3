#include "editors/CellEditSource.h"

#include "grid/CellTextCheck.h"
#include "grid/listboxcanvasClass.h"
#include "platform/RuntimeExceptions.h"

#include <optional>

namespace {

QString spacedHex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

} // namespace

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
    // A REAL opens with the digits that give back its very number, as in the grid's own field
    // (the grid's valuetext); any other value with its text, decoded once however long it is.
    const GridCell value = grid.cellvalue(row, column);
    shown_ = value.real ? QString::fromLatin1(value.valueBytes()) : grid.cell(row, column);
    const std::optional<QString> lineEnd = CellTextCheck::uniformLineEnd(shown_);
    const bool text = !value.isnull && !value.isNumber();
    editable_ = (text ? CellTextCheck::showsAsText(grid.codec(), value, shown_)
                      : CellTextCheck::showsAsText(grid.codec(), value)) &&
                lineEnd;
    if (!editable_) {
        shown_ = spacedHex(value.bytes);
        return shown_;
    }
    lineEnd_ = *lineEnd;
    return shown_;
}

bool CellEditSource::writeBack(listboxcanvasClass *current, const QString &text) const
{
    listboxcanvasClass *grid = grid_.data();
    if (!grid || grid != current || row_ >= grid->listcount() || column_ >= grid->columncount)
        return false;
    if (!editable_ || text == shown_)
        return false;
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
