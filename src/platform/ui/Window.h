#pragma once
// A window of the program: its frame (content size, limits, title, background), the registry
// of its controls (by name, and by name and index for control sets), the locks that keep
// controls at their distances when the content area changes size, the open and close
// protocol, the shared menu bar and the window's menu handlers, modal use and sheets.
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
#include "platform/ui/Control.h"
#include "platform/ui/LayoutScale.h"
#include "platform/system/RuntimeExceptions.h"

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <functional>
#include <map>
#include <vector>

class QMenuBar;

namespace platform {

class MenuBar;
class MenuBarView;
class MenuItem;
class PushButton;
class Toolbar;

class Window : public QDialog {
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // ---- frame -------------------------------------------------------------------------
    // The window's own title. A sheet's title bar shows its main window's title instead.
    QString Title() const { return title_; }
    void setTitle(const QString &title);
    // A sheet belongs to a main window: its title bar shows that window's title and it draws
    // no menu bar (its menu commands still work through their shortcuts). A window shown
    // within another (ShowWithin, ShowModalWithin) is a sheet as well.
    enum class Frame { Document, Sheet };
    Frame frame() const { return frame_; }
    void setFrame(Frame frame);
    bool IsSheet() const { return frame_ == Frame::Sheet; }
    // Size of the content area (below the menu bar and the toolbar).
    int Width() const { return contentSize_.width(); }
    int Height() const { return contentSize_.height(); }
    void setWidth(int width) { setContentSize(width, Height()); }
    void setHeight(int height) { setContentSize(Width(), height); }
    void setContentSize(int width, int height);
    void setMinimumContentSize(int width, int height);
    void setMaximumContentSize(int width, int height);
    // Position of the window's top left corner on the screen (of its frame's inside).
    int Left() const { return pos().x(); }
    int Top() const { return pos().y(); }
    void setLeft(int left) { move(left, Top()); }
    void setTop(int top) { move(Left(), top); }
    void setBackColor(const QColor &color);
    void setResizeable(bool resizeable);
    // Deletes the window once it has closed (windows that live by themselves).
    void setDeleteOnClose(bool on) { setAttribute(Qt::WA_DeleteOnClose, on); }
    // The widget the controls live in (for tests and the few callers that need Qt itself).
    QWidget *contentArea() const { return content_; }
    // Where a place given in design units (the layout tables' numbers, which every size and
    // position here is in) lies on screen: the design's numbers suit the font they were made
    // for; a window opens scaled to its font, another than a main window also wider where a
    // caption needs more room (see LayoutScale), each as far as its screen has room.
    QRect shownRect(const QRect &design) const;
    QSize shownSize(QSize design) const;
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    // A main window grows alike both ways with its font (as far as its screen has room for its
    // minimum) and shows its canvases magnified by as much: their drawings, their handlers'
    // positions and the grids' rows stay in design units. Other windows' canvases draw at
    // their own size (1 here).
    double canvasMagnification() const { return magnification_; }
    // The factor the text sizes the design fixes are shown at: the desktop font's against the
    // design font's; in a main window that its screen holds back from growing as much, its
    // layout's, so that its texts keep to their places.
    double textScale() const;

    // ---- control registry --------------------------------------------------------------
    // Makes a control of class T (constructed with `args`), adds it under `name` (a set
    // member under `name` and `index`) and returns it; the window owns it from now on.
    template <class T, class... Args> T &NewControl(const QString &name, int index, Args &&...args)
    {
        auto *control = new T(std::forward<Args>(args)...);
        AddControl(control, name, index);
        return *control;
    }
    template <class T> T &NewControl(const QString &name) { return NewControl<T>(name, -1); }
    // Adds an existing control; a toolbar goes above the content area.
    void AddControl(Control *control, const QString &name, int index = -1);
    // Null when no control is registered under the name (and index).
    Control *FindControl(const QString &name, int index = -1) const;
    // The control registered under the name (and index) as a T: NilObjectException when
    // there is none, IllegalCastException when it is of another class.
    template <class T> T &ControlAs(const QString &name, int index = -1) const
    {
        Control *control = FindControl(name, index);
        if (!control)
            throw NilObjectException();
        return controlAs<T>(*control);
    }
    // Every control, in the order they were added.
    std::vector<Control *> Controls() const;
    int ControlCount() const { return int(controls_.size()); }
    // Indexes of the members of a control set, in ascending order.
    std::vector<int> SetIndexes(const QString &name) const;
    // Called by Control::Close. Closing a set member moves the members above it down one
    // index, so a set's indexes stay 0 to n-1.
    void removeControl(Control *control);
    // Shows each control as its flags, page and container say (after a page change).
    void updateControlsShown();
    // Puts the focusable controls in TabIndex order (the creation steps call it last).
    void applyTabOrder();
    PushButton *DefaultButton() const;
    PushButton *CancelButton() const;
    // Takes the keyboard focus from every control of the window (the focused one gets its
    // LostFocus at once).
    void ClearFocus();

    // ---- opening, showing, closing -----------------------------------------------------
    // Raises the controls' Open events (in creation order) and then Event_Open; once.
    void Open();
    bool IsOpen() const { return opened_; }
    bool IsClosed() const { return closed_; }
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
    // The program's window in front: the one active last while it is still shown, else any
    // shown window; null when none is shown.
    static Window *FrontWindow();
    // Shows the window (out of its minimised state), above the desktop's other windows and
    // active; a modal window it waits for comes forward above it.
    void BringForward();

    // ---- menus -------------------------------------------------------------------------
    // Shows the shared menu model in this window's own menu bar.
    void setMenuBar(MenuBar *bar);
    MenuBar *menuBar() const { return menuBar_; }
    QMenuBar *qtMenuBar() const;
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

    // ---- toolbar -----------------------------------------------------------------------
    Toolbar *toolbar() const { return toolbar_; }

    // ---- window events (override in subclasses) ----------------------------------------
    virtual void Event_Open() {}
    // True keeps the window open.
    virtual bool Event_CancelClose(bool appQuitting) { return false; }
    // True while a close that was refused waits for the window's work to end, after which the
    // window closes by itself.
    virtual bool ClosesOnceWorkEnds() const { return false; }
    virtual void Event_Close() {}
    virtual void Event_EnableMenuItems() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_Resizing() {}
    virtual void Event_Resized() {}
    virtual void Event_Moved() {}
    // A key that no control took: the key as text (Chr of its code for special keys:
    // Return 13, Enter 3, Tab 9, Escape 27, Backspace 8, Delete 127, arrows 28-31).
    virtual bool Event_KeyDown(const QString &key) { return false; }
    // Mouse on the window's background, in content coordinates.
    virtual bool Event_MouseDown(int x, int y) { return false; }
    virtual void Event_MouseUp(int x, int y) {}

    // The key of a key event as the runtime gives it (see Event_KeyDown).
    static QString keyText(const QKeyEvent *event);

Q_SIGNALS:
    // Emitted once the window has closed (after Event_Close).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Every window but a main window (which places itself) opens within its screen's free area.
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    friend class Toolbar;
    void layoutChrome();
    void fitToContent();
    // Scales the design to the font and the captions shown now (once, as the window opens);
    // a main window to its font alone, before it places itself.
    void scaleToFont();
    LayoutScale mainWindowScale() const;
    LayoutScale withinScreen(LayoutScale scale) const;
    QPoint designPoint(QPointF shown) const;
    int chromeHeight() const;
    void contentResized(QSize size);
    void placeToolbar(Toolbar *toolbar);
    void raiseActivation(bool active);
    // Before a sheet shows: follows the title of the window it belongs to (`main`, or the
    // window that was active last when it has none).
    void attachSheetTo(Window *main);
    void showTitle();
    static QString registryKey(const QString &name, int index);
    void closeSetGap(const QString &name, int closedIndex);

    QWidget *content_ = nullptr;
    QString title_;
    Frame frame_ = Frame::Document;
    QPointer<Window> mainWindow_;
    QMetaObject::Connection mainTitleLink_;
    QSize contentSize_;
    QSize minContent_{0, 0};
    QSize maxContent_{32000, 32000};
    bool resizeable_ = true;
    std::vector<QPointer<Control>> controls_;
    std::map<QString, QPointer<Control>> registry_;
    MenuBar *menuBar_ = nullptr;
    MenuBarView *menuView_ = nullptr;
    std::map<QString, std::function<bool()>> menuHandlers_;
    Toolbar *toolbar_ = nullptr;
    bool opened_ = false;
    bool closed_ = false;
    bool closing_ = false;
    bool appQuitting_ = false;
    QSize requested_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double magnification_ = 1;
    // The scale the font and the captions ask for; the window shows it as far as its screen has room.
    LayoutScale fontScale_;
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
