#pragma once
// The columns of the Structure page's field grid, in the order it shows them: the one place
// that says which column holds what.
#include <cstdint>

namespace FieldGridColumns {
constexpr int64_t kField = 0, kType = 1, kLength = 2, kNotNull = 3, kDefault = 4, kFK = 5, kPrim = 6, kAInc = 7;
// Not shown: the text of the field's foreign key, as the table's SQL has it.
constexpr int64_t kFKText = 8;
} // namespace FieldGridColumns
