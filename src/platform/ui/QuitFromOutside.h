#pragma once
// A request to end that reaches the program as Qt's Quit event, not through Quitting: the
// session manager's "die" at the end of a session. Left to Qt, the event asks every window to
// close as windows close outside a quit, so a window with an open transaction asks its question
// and waits for an answer nobody gives at the end of a session, and the program stays. Installed
// on the application, this takes the event while a window is shown and ends the session as
// SIGTERM does (Quitting's session end); with no window left the event ends the loop as before.
#include <QtCore/QObject>

namespace platform {

class QuitFromOutside : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace platform
