#include "grid/CellTextCheck.h"

namespace CellTextCheck {

bool holdsText(const CellCodec &codec, const GridCell &cell)
{
    return cell.isnull || codec.cellOf(codec.text(cell)).bytes == cell.bytes;
}

} // namespace CellTextCheck
