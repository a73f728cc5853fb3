#pragma once
// The running program as one object: the menu bar it shows while no window is in front, and
// the events the desktop sends it. On this platform the desktop's requests arrive as:
//
// RaiseOpen raises Open once, at start; LaunchRequest then delivers the launch request:
//
//   start without file arguments         -> HandleAppleEvent("aevt", "oapp")
//   start with file arguments            -> HandleAppleEvent("aevt", "odoc"), then
//   (or files handed over by a second       OpenDocument once per file, in order
//    start, see SingleInstance)
//   re-open request                      -> HandleAppleEvent("aevt", "rapp")
//   quit (Quit item, last window closed) -> Close, once
//
// An error that escapes an event or
// a menu command reaches UnhandledException, which decides whether it counts as handled.
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <exception>
#include <functional>

namespace platform {

class FolderItem;
class MenuBar;

class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override;
    // The one application object; null while there is none.
    static Application *instance();

    MenuBar *menuBar() const { return menuBar_; }
    void setMenuBar(MenuBar *bar);

    // ---- events (override in the program's application class) -------------------------
    virtual void Event_Open() {}
    virtual void Event_OpenDocument(const FolderItem &file) {}
    // The codes are compared by the receiver; the result is the request's reply.
    virtual bool Event_HandleAppleEvent(const QString &eventClass, const QString &eventID) { return false; }
    virtual void Event_Close() {}
    virtual void Event_EnableMenuItems() {}
    // True counts the error as handled; false lets the platform's handling follow (it is
    // written to the log: the program goes on running).
    virtual bool Event_UnhandledException(const std::exception &error) { return false; }

    // ---- requests --------------------------------------------------------------------------
    // Start of the run: raises Open.
    void RaiseOpen();
    // The launch request for the files given at start (absolute paths; none: "oapp").
    void LaunchRequest(const QStringList &files);
    // Files to open while the program runs (handed over by a second start).
    void OpenDocuments(const QStringList &files);
    // The desktop asks to show the program again.
    void Reopen();
    // Number of open windows of any kind.
    static int WindowCount();

    // Runs `step`; an exception escaping it goes to Event_UnhandledException.
    void Guarded(const std::function<void()> &step);

private:
    void raiseClose();
    MenuBar *menuBar_ = nullptr;
    bool closeRaised_ = false;
};

} // namespace platform
