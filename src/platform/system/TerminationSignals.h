#pragma once
// Turns the signals that ask a program to end (SIGTERM when the desktop session ends, SIGHUP,
// SIGINT from a terminal) into a call on the user-interface thread, so that the program ends
// as its Quit command ends it (windows asked to close, preferences saved) instead of dying.
// The handler only writes a byte to a pipe; the call runs from the event loop.
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QSocketNotifier;

namespace platform {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // One object per process; `asked` runs once per signal received.
    explicit TerminationSignals(std::function<void()> asked, QObject *parent = nullptr);
    ~TerminationSignals() override;

    // What asked the program to end, in words for the user ("the desktop session ended
    // (SIGTERM)"); the session's end in general when no signal came.
    static QString LastCause();

private:
    void arrived();

    std::function<void()> asked_;
    QSocketNotifier *notifier_ = nullptr;
    bool running_ = false;
};

} // namespace platform
