#pragma once
// The Qt application object of the program (and of every test program): an allocation that
// fails while an event is handled on the user-interface thread (a click, a key, a paint)
// ends that event only. Whatever the event started is refused, the memory the program still
// holds in reserve goes back to the system, and the user reads the memory message once (not
// once per failing event: a paint may fail many times in a row); the window stays usable.
// A fault of the runtime's kinds that no handler caught (a server reply of a shape its reader
// did not expect) ends that event too, never the program: the fault handler the shell sets
// names it to the user, once at a time, from the event loop.
#include <QtWidgets/QApplication>

#include <functional>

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

    // Told, after the failed event has unwound, of the fault (its kind, "Out Of Bounds") and the
    // object whose event it ended (gone by then, maybe). Unset, the user reads FaultMessage.
    using FaultHandler = std::function<void(QObject *receiver, const QString &kind)>;
    static void SetFaultHandler(FaultHandler handler);
    static QString FaultMessage(const QString &kind);
    // Tells a fault that a handler of its own caught (a task's completion, which runs outside
    // any event of the receiver's) as one that ended an event of `receiver` is told.
    static void TellFault(QObject *receiver, const QString &kind);

private:
    void refuse();
    void tellFault(QObject *receiver, const QString &kind);
    bool telling_ = false;
    bool tellingFault_ = false;
};

} // namespace platform
