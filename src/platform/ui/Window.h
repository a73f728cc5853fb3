#pragma once
// A window of the program: the open and close protocol, modal use and sheets, the shared menu
// bar and the window's menu handlers, and the window's events. It stands on two layers: the
// registry of its controls (WindowControls) and its frame, size, locks and place on the
// screen (WindowPlacement).
//
// Life of a window:
//
//   constructed --Open()--> open --Close()/close box/quit--> CancelClose? --false--> closed
//                  (controls' Open events,                       |true
//                   then Event_Open)                             v
//                                                           stays open
//
// A subclass's constructor calls its own Layout() and CreateControls() (frame first: locks
// are measured from the content size the controls are created in). Show(), ShowModal() and
// the sheet calls open the window first if Open() has not run yet.
//
// Every close asks Event_CancelClose (true keeps the window open) and then runs Event_Close;
// a closed window is hidden, ends any modal loop it runs, and is deleted only when it was
// made with OpenNew() (or deleteOnClose set): windows owned by code stay valid to read.
//
// Menu handlers are bound in the same spirit as control events, one line per item name:
//
//     AddMenuHandler(QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
//
// A window that holds itself with OpenNew() or SharedInstance() is deleted after it closes;
// when such a window is shown with ShowModal(), it is gone when ShowModal returns.
//
// The window is a QDialog so that modal use goes through the one UI seam
// (platform::ui().ShowModal), where tests answer dialogs; Escape and Return are not the
// dialog's: they go to Event_KeyDown and then to the window's cancel / default push button.
#include "platform/ui/WindowPlacement.h"

#include <QtCore/QPointer>

#include <functional>
#include <map>

namespace platform {

class MenuBar;
class MenuItem;

class Window : public WindowPlacement {
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // ---- opening, showing, closing -----------------------------------------------------
    // Raises the controls' Open events (in creation order) and then Event_Open; once.
    void Open();
    void Show();
    // Shows the window application-modal and returns when it has closed (a nested event
    // loop, through the UI service so that tests can answer it).
    void ShowModal();
    // A sheet: window-modal on `parent`. ShowModalWithin blocks until the sheet closes;
    // ShowWithin returns at once.
    void ShowModalWithin(Window *parent);
    void ShowWithin(Window *parent);
    // Asks the window to close (Event_CancelClose, then Event_Close); true when it closed.
    bool Close(bool appQuitting = false);
    // Closes every window, as quitting does (each may refuse); true when all closed.
    static bool CloseAllWindows();
    // Shows the window (out of its minimised state), above the desktop's other windows and
    // active; a modal window it waits for comes forward above it.
    void BringForward();

    // ---- menus -------------------------------------------------------------------------
    // Shows the shared menu model in this window's own menu bar.
    void setMenuBar(MenuBar *bar);
    MenuBar *menuBar() const { return menuBar_; }
    // The item of the window's menu bar with that name, searched through the whole tree:
    // NilObjectException when there is no menu bar or no such item.
    MenuItem &MenuItemNamed(const QString &name) const;
    // The window's table of menu handlers: name -> handler returning "handled".
    void AddMenuHandler(const QString &itemName, std::function<bool()> handler);
    // Runs the window's handler for the item's name; false when it has none.
    bool HandleMenuItem(const QString &itemName);
    bool HasMenuHandler(const QString &itemName) const;
    // Brings the menu's enabled states up to date (start states, the application's pass,
    // this window's Event_EnableMenuItems).
    void UpdateMenuItems();

    // ---- window events (override in subclasses) ----------------------------------------
    virtual void Event_Open() {}
    // True keeps the window open.
    virtual bool Event_CancelClose(bool appQuitting) { return false; }
    // True while a close that was refused waits for the window's work to end, after which the
    // window closes by itself.
    virtual bool ClosesOnceWorkEnds() const { return false; }
    // True while the window's close waits for work that the Quit command starting a quit lets
    // end rather than give up (it is the user's only copy of something); a further quit gives it
    // up as it gives up every wait.
    virtual bool QuitAwaitsWork() const { return false; }
    virtual void Event_Close() {}
    virtual void Event_EnableMenuItems() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    // A key that no control took: the key as text (Chr of its code for special keys:
    // Return 13, Enter and Ctrl+Return 3, Tab 9, Escape 27, Backspace and Delete 8, arrows
    // 28-31). A command chord (Ctrl+C, Ctrl+V, ...) never comes here (isCommandChord).
    virtual bool Event_KeyDown(const QString &key) { return false; }
    // Mouse on the window's background, in content coordinates.
    virtual bool Event_MouseDown(int x, int y) { return false; }
    virtual void Event_MouseUp(int x, int y) {}

    // The key of a key event as the runtime gives it (see Event_KeyDown).
    static QString keyText(const QKeyEvent *event);
    // A Ctrl (or Meta) chord that types nothing: a command that no character handler sees.
    static bool isCommandChord(const QKeyEvent *event);

Q_SIGNALS:
    // Emitted once the window has closed (after Event_Close).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void raiseActivation(bool active);

    MenuBar *menuBar_ = nullptr;
    std::map<QString, std::function<bool()>> menuHandlers_;
    bool closing_ = false;
    bool appQuitting_ = false;
};

// Shared-instance accessor of a window class reached through its implicit instance
// (`Preferences`, `ColumnSelector`): creates the window on first use (deleted when it
// closes) and forgets it when it closes, so the next call makes a new one.
//
//     Preferences &prefs = platform::SharedInstance<Preferences>();
template <class W> W &SharedInstance()
{
    static QPointer<W> instance;
    if (!instance || instance->IsClosed()) {
        instance = new W();
        instance->setDeleteOnClose(true);
    }
    return *instance;
}

// Makes a window that lives by itself (deleted when it closes), opens and shows it.
template <class W, class... Args> W &OpenNew(Args &&...args)
{
    auto *window = new W(std::forward<Args>(args)...);
    window->setDeleteOnClose(true);
    window->Show();
    return *window;
}

} // namespace platform
