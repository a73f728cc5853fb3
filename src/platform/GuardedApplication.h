#pragma once
// The Qt application object of the program (and of every test program): an allocation that
// fails while an event is handled on the user-interface thread (a click, a key, a paint)
// ends that event only. Whatever the event started is refused, the memory the program still
// holds in reserve goes back to the system, and the user reads the memory message once (not
// once per failing event: a paint may fail many times in a row); the window stays usable.
#include <QtWidgets/QApplication>

namespace platform {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // What the user reads when an action was refused for want of memory.
    static QString RefusedMessage();
    // Refuses the action under way for want of memory, as a failed event is refused: for the
    // places that catch failures of their own before the event's end sees them.
    static void RefuseForMemory();

private:
    void refuse();
    bool telling_ = false;
};

} // namespace platform
