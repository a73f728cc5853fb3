#pragma once
// The failure report of the text sheets' opening step (the cell text editor, the create-view
// sheet): a missing object, a cell outside its list or a value of the wrong kind met while the
// sheet fills itself is shown as one short message and the sheet stays open as far as it got;
// any other runtime failure is dropped quietly, as those sheets always did.
#include <functional>

namespace OpeningFailures {

// Runs `open`, reporting its failures as "openviewereditor Nil Object", "... Out Of Bounds"
// or "... Type Mismatch".
void runReported(const std::function<void()> &open);

} // namespace OpeningFailures
