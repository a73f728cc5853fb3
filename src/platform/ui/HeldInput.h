#pragma once
// The user input aimed at one window, held while a command of that window waits for work off
// the user-interface thread, and given back in the order it came once the command has ended.
// Keys typed and clicks made meanwhile then reach the window as if the command had ended at once
// (a key goes to the widget that has the focus by then, a click to the widget it was made on),
// so nothing typed during the wait is lost, and none of it runs against a half-ended command.
// The quit keys pass at once; the window's wait window, a window of its own, keeps its input.
//
//   free --hold--> held --(hold, release) ...--last release--> giving back, one event a turn of
//   the event loop --queue empty--> free; a hold while giving back holds the rest again.
//
// A door that must go on only once such work has ended (a press that writes the pending row
// before it moves on) claims the input event it is handling: the event is held too, ahead of
// all the rest, and given back first, so the door runs again, whole, once the work is done.
#include <functional>

class QEvent;
class QWidget;

namespace platform {

namespace HeldInput {

// Holds `window`'s input until as many release calls as holds have come. User-interface thread.
void hold(QWidget &window);
void release(QWidget &window);

// Keeps the input event every widget is handling now (a press, a release, a double click, a key,
// a context menu), so that a door can claim it. Every window calls it as it is made, before its
// first event; more calls change nothing.
void watch();

// Claims the input event a widget of `window` is handling now: it is held, first of all the
// window's held input, and given back, to the widget that was handling it, once the input is
// given back (the caller holds it meanwhile); `before` runs just before it is handled again,
// `after` once it has been. False, with nothing claimed, when no input event of `window` is being
// handled (the door was reached another way) or when the event is a claimed one given back now.
bool claimCurrent(QWidget &window, std::function<void()> before, std::function<void()> after);

// Whether a claimed event of `window` is being handled again now, given back.
bool givingBackClaimed(const QWidget &window);

// Whether `event`, being handled now, has been claimed by a door: a control that ends a gesture
// on it keeps the gesture open, so that the event given back ends it again.
bool isClaimed(const QEvent &event);

} // namespace HeldInput

} // namespace platform
