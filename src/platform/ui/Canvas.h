#pragma once
// A control the program draws itself. Each paint draws into a back buffer (the backdrop
// picture, then the Paint event) that is then shown at once, so a canvas never flickers;
// Refresh repaints now.
//
// Mouse gesture (the runtime's):
//
//   idle --press--> MouseDown(x, y) --false--> idle (no drag, no release event)
//                        | true: the canvas owns the gesture
//                        v
//                   dragging: MouseDrag(x, y) on every move AND every 50 ms while the button
//                        |    is held (the last pointer position again, measured from where the
//                        |    canvas is now, so a canvas that moves itself keeps its grip point),
//                        |    so edge scrolling goes on while the mouse stands still outside
//                        v release
//                   MouseUp(x, y) --> idle
//
// Positions are relative to the canvas, in design units where its window shows it magnified,
// and may lie outside it while dragging. A double
// click raises MouseDown for its second press and then DoubleClick. When a modal menu or
// dialog opened by MouseDown took the release, the gesture ends (MouseUp) at the next
// move without a button or at the next press, so a claimed gesture always ends once.
// MouseMove comes while no button is held. MouseWheel's deltas count steps, positive down
// and right.
#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>

namespace platform {

class Graphics;
class MouseCursor;

class Canvas : public Control {
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);
    ~Canvas() override;

    PicturePtr Backdrop() const { return backdrop_; }
    void setBackdrop(const PicturePtr &picture);
    // Whether the canvas takes the keyboard focus (it does not by default).
    void setAcceptFocus(bool accept);
    // A canvas drawn as a button: Tab reaches it (a click leaves the focus where it is), it
    // frames itself in the highlight colour while it has the focus, and Space presses it as a
    // click at its centre does (unless KeyDown took the key); so do Return and Enter in a
    // window without a default button (else they press that button).
    void setKeyboardButton(bool button);
    bool isKeyboardButton() const { return keyboardButton_; }
    void setMouseCursor(const MouseCursor *cursor);
    // Paints now (the Paint event runs before this returns when the canvas is on screen).
    void Refresh() override;
    // Paints at the next chance.
    void Invalidate() { update(); }
    // The last frame painted (for tests and for callers that copy the canvas), at the
    // device's pixels (its devicePixelRatio says how many to a point).
    const QImage &buffer() const { return buffer_; }
    // Paints a frame into the buffer without showing it (works while hidden too).
    const QImage &renderFrame();
    // Draws onto the frame shown now (painting a first frame when there is none of the
    // canvas's size) and shows it at once, without a repaint; the next paint replaces it.
    void DrawOnFrame(const std::function<void(Graphics &)> &draw);
    // How much larger than its drawing the canvas is shown (see Window::canvasMagnification):
    // what a subclass paints straight onto the widget scales its painter by as much.
    double magnification() const;
    // True while a gesture claimed by MouseDown is going on.
    bool isDragging() const { return dragging_; }
    // The Shift/Ctrl/Alt keys held at the latest press (read inside MouseDown).
    Qt::KeyboardModifiers pressModifiers() const { return pressModifiers_; }
    // Where on screen a menu opened by the latest press belongs: at the pointer for a click,
    // below the canvas for a key press (the pointer may stand anywhere then).
    QPoint menuPoint() const;

    std::function<void(Canvas &, Graphics &)> Paint;
    std::function<bool(Canvas &, int x, int y)> MouseDown;
    std::function<void(Canvas &, int x, int y)> MouseDrag;
    std::function<void(Canvas &, int x, int y)> MouseUp;
    std::function<void(Canvas &, int x, int y)> MouseMove;
    std::function<void(Canvas &, int x, int y)> DoubleClick;
    std::function<bool(Canvas &, int x, int y, int deltaX, int deltaY)> MouseWheel;
    std::function<bool(Canvas &, const QString &key)> KeyDown;

    // Interval of the repeated MouseDrag while the button is held.
    static constexpr int dragRepeatMs = 50;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QSize frameSize() const;
    // The buffer's pixels to a design unit, and where a position on the widget lies in the drawing.
    qreal bufferRatio() const;
    QPoint designPoint(QPointF shown) const;
    void drawBackdrop(Graphics &g) const;
    void press(QMouseEvent *event);
    void pressFromKeyboard();
    void repeatDrag();
    void endGesture(const QPoint &p);

    PicturePtr backdrop_;
    QImage buffer_;
    QTimer dragTimer_;
    bool dragging_ = false;
    bool showFrameOnly_ = false;
    bool keyboardButton_ = false;
    QWidget *focusFrame_ = nullptr; // a child, made for a keyboard button
    bool pressedByKey_ = false;
    QPoint lastPos_;
    QPoint lastGlobalPos_; // where the pointer was on screen at the last press or move
    Qt::KeyboardModifiers pressModifiers_;
    QPoint wheelRest_;
};

// True when the last mouse press on a control was the contextual click (the right button).
bool IsContextualClick();
// Controls record each press here.
void noteMousePress(Qt::MouseButton button);

} // namespace platform
