#pragma once
// What the import wizard sees of the window whose database it imports into, and all it sees:
// the window to stand over, its database, its count of running work (a close of the window
// waits for an import), its manual transaction, and its viewer for the lines of a run's
// errors. The wizard owns this view so that it never reaches into the main window itself; the
// command that opens the wizard gives it one for its window. Once that window is gone, window()
// and database() answer null and the other calls do nothing.
#include <QtCore/QString>

#include <memory>

class SuperDatabaseClass;
namespace platform {
class Window;
} // namespace platform

class ImportTarget {
public:
    virtual ~ImportTarget() = default;

    // The window the wizard and its dialogs stand over, or null.
    virtual platform::Window *window() const = 0;
    // The window's database facade, or null (no window, or no database open).
    virtual std::shared_ptr<SuperDatabaseClass> database() const = 0;
    // An import runs on the window's connection from workStarted() to workEnded().
    virtual void workStarted() = 0;
    virtual void workEnded() = 0;
    // Opens the window's transaction as any change does (autocommit off and none open); false,
    // with the failure in the facade's error, when BEGIN failed.
    virtual bool openTransaction() = 0;
    // The run ended the transaction the window shows as open.
    virtual void transactionEnded() = 0;
    // Shows `text` in the window's cell text viewer.
    virtual void showText(const QString &text) = 0;
};
