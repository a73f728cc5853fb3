#pragma once
// Makes the main window's controls from their table rows: the instance of the row's class,
// and the row's further design values applied to it. TABLEBROWSER's creation steps call these
// for every row, between adding the control and binding its handlers.
#include "mainwindow/MainWindowControls.h"

namespace platform {
class Control;
}

namespace MainWindowControls {
// A new control of the row's class (not for the non-visual kinds).
platform::Control *newControl(MainWindowControlKind kind);
// Applies the class defaults the tables do not repeat and then the row's design values, in
// their order. A footer segment also gets its caption, caption size and icon (its backdrop).
// std::invalid_argument for a key the control's class does not have, or a bad value: a
// mistyped table row stops the window's creation instead of being ignored.
void applyDesignValues(platform::Control &control, const MainWindowControlSpec &spec);
} // namespace MainWindowControls
