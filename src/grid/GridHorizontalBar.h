#pragma once
// The horizontal bar of a grid scrolls by columns (its value is the first column shown), and
// only over the columns that do not fit: its maximum is the first column from which the rest
// fits the grid's width, 0 when every column fits. A bar set further would scroll whole columns
// off into empty space.
#include <cstdint>

class listboxcanvasClass;

namespace GridHorizontalBar {

int64_t maximum(const listboxcanvasClass &grid);
// Sets the attached bar's maximum to the above (the bar keeps its value within it).
void fit(listboxcanvasClass &grid);

} // namespace GridHorizontalBar
