#pragma once
// A non-visual control of a window (a timer, a shell): it has no place and is never drawn,
// yet it belongs to a window like any other control. The wrapper adds what attaches it:
// its index (these controls are single, so -1 unless a toolkit gives one) and a weak link to
// its window, so that the control never keeps its window alive and answers null once the
// window is gone.
#include "platform/ui/Window.h"

#include <QtCore/QPointer>

#include <cstdint>

template <class Base> class NonVisualControl : public Base {
public:
    // Index within a control set.
    int64_t Index = -1;

    // Links the control to `window`, dropping any earlier link.
    void _SetWindow(platform::Window *window) { ownerWindow = window; }
    // The window the control belongs to; null when it was never attached or has been deleted.
    platform::Window *Window() const { return ownerWindow.data(); }
    int64_t _Index() const { return Index; }
    void _SetIndex(int64_t index) { Index = index; }

private:
    QPointer<platform::Window> ownerWindow;
};
