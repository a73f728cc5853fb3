#pragma once
// The four named mouse cursors. Each accessor makes its cursor on the first call and returns
// that same object on every later call; callers hand it to a control or the application
// (`setMouseCursor(resizerhor().get())`) and never change it.
#include <memory>

namespace platform {
class MouseCursor;
}

// Horizontal resizing (a splitter dragged left and right).
std::shared_ptr<platform::MouseCursor> resizerhor();
// Vertical resizing (a splitter dragged up and down).
std::shared_ptr<platform::MouseCursor> resizervert();
// A closed hand: a grid column heading being dragged to a new place.
std::shared_ptr<platform::MouseCursor> hand();
// A pointing hand: a label that acts as a link.
std::shared_ptr<platform::MouseCursor> handpointer();
