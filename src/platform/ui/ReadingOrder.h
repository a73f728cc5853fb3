#pragma once
// The order in which Tab visits a window's controls: rows from the top down, each row left to
// right. Controls on different pages of a page panel never share a row, since they are never
// shown together: a control of another page at the same height must not split a row or pull
// a later control in front of an earlier one.
#include <vector>

namespace platform {

class Control;

std::vector<Control *> readingOrder(std::vector<Control *> controls);

} // namespace platform
