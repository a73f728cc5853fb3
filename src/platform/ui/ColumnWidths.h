#pragma once
// The widths of a list's columns from the runtime's spec, shared by the list controls.
#include <QtCore/QString>

#include <vector>

namespace platform {

// Widths of `count` columns in `total` pixels from the runtime's spec ("24,*", "7*,5*",
// "50%,*"): numbers are pixels, n% a share of the total, "*" and "n*" share what is left in
// proportion; missing and empty entries count as "*".
std::vector<int> resolveColumnWidths(const QString &spec, int count, int total);

} // namespace platform
