#pragma once
// Whether a cell's shown text stands for its value exactly: the text of NULL, or of bytes that
// are valid text in the grid's display encoding, gives back the very same value. Any other
// value (binary data) is never written back from its text, which would change its bytes.
#include "grid/CellCodec.h"
#include "grid/GridCell.h"

namespace CellTextCheck {

bool holdsText(const CellCodec &codec, const GridCell &cell);

} // namespace CellTextCheck
