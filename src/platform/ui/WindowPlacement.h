#pragma once
// Where a window and its parts stand: its frame (title, document or sheet), the content area's
// size and limits, the locks that keep controls at their distances when the content area
// changes size, the scale the design is shown at for the desktop's font, the chrome above the
// content area (the menu bar, then the toolbar) and the window's place on the screen as it
// shows. Every size and position here is in design units (the layout tables' numbers); see
// shownRect for where they lie on screen. A layer of Window; the size and move events are
// raised only while the window is open.
#include "platform/ui/LayoutScale.h"
#include "platform/ui/WindowControls.h"

#include <QtCore/QPointer>

class QMenuBar;

namespace platform {

class MenuBarView;
class Window;

class WindowPlacement : public WindowControls {
    Q_OBJECT
public:
    explicit WindowPlacement(QWidget *parent = nullptr);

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
    // The window's own menu bar, shown above the content area (null without a menu bar).
    QMenuBar *qtMenuBar() const;

    // The program's window in front: the one active last while it is still shown, else any
    // shown window; null when none is shown.
    static Window *FrontWindow();

    // Whether the window has opened (Window::Open), and whether it has closed since.
    bool IsOpen() const { return opened_; }
    bool IsClosed() const { return closed_; }

    // Size and move events of an open window (override in subclasses).
    virtual void Event_Resizing() {}
    virtual void Event_Resized() {}
    virtual void Event_Moved() {}

protected:
    // Every window but a main window (which places itself) opens within its screen's free area.
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

    // Only a main window draws the menu bar, and never as a sheet.
    static bool drawsMenuBar(const WindowPlacement &window);
    // The window that was active last, for sheets shown without a window to belong to.
    static QPointer<Window> &lastActiveWindow();
    // As it closes, the window that was active last hands that to the window it was opened on.
    void handFrontToOwner();
    void fitToContent();
    // Scales the design to the font and the captions shown now (once, as the window opens);
    // a main window to its font alone, before it places itself.
    void scaleToFont();
    QPoint designPoint(QPointF shown) const;
    // Before a sheet shows: follows the title of the window it belongs to (`main`, or the
    // window that was active last when it has none).
    void attachSheetTo(Window *main);

    MenuBarView *menuView_ = nullptr;
    // Set by Window as it opens and closes; the size and move events are raised in between.
    bool opened_ = false;
    bool closed_ = false;

private:
    void layoutChrome();
    LayoutScale mainWindowScale() const;
    LayoutScale withinScreen(LayoutScale scale) const;
    int chromeHeight() const;
    void contentResized(QSize size);
    void placeToolbar(Toolbar *toolbar) override;
    void showTitle();
    // The window a sheet shown on its own belongs to: the active window, else the one active
    // last, else a shown window that is no sheet.
    static Window *ownerOfSheet(const WindowPlacement *sheet);

    QString title_;
    Frame frame_ = Frame::Document;
    QPointer<Window> mainWindow_;
    QMetaObject::Connection mainTitleLink_;
    QSize contentSize_;
    QSize minContent_{0, 0};
    QSize maxContent_{32000, 32000};
    bool resizeable_ = true;
    QSize requested_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double magnification_ = 1;
    // The scale the font and the captions ask for; the window shows it as far as its screen has room.
    LayoutScale fontScale_;
};

} // namespace platform
