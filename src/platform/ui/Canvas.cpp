#include "platform/ui/Canvas.h"

#include "platform/ui/HeldInput.h"
#include "platform/ui/FocusFrame.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/MouseCursor.h"
#include "platform/ui/TextScale.h"
#include "platform/ui/Window.h"

#include <QtCore/QtMath>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace platform {

namespace {
bool lastPressContextual = false;

// A magnified canvas draws in the design's units, which the magnification brings to the
// desktop's size; another draws its fixed text sizes as large as its window's controls show theirs.
void drawAsShown(const Canvas &canvas, Graphics &g)
{
    g.DesignUnits = canvas.magnification() != 1;
    g.TextScale = g.DesignUnits ? 1 : textScaleOf(canvas);
}
} // namespace

bool IsContextualClick() { return lastPressContextual; }

void noteMousePress(Qt::MouseButton button) { lastPressContextual = button == Qt::RightButton; }

Canvas::Canvas(QWidget *parent) : Control(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    dragTimer_.setInterval(dragRepeatMs);
    connect(&dragTimer_, &QTimer::timeout, this, &Canvas::repeatDrag);
}

Canvas::~Canvas() = default;

void Canvas::setBackdrop(const PicturePtr &picture)
{
    backdrop_ = picture;
    update();
}

void Canvas::setAcceptFocus(bool accept) { setFocusPolicy(accept ? Qt::StrongFocus : Qt::NoFocus); }

void Canvas::setKeyboardButton(bool button)
{
    keyboardButton_ = button;
    setFocusPolicy(button ? Qt::TabFocus : Qt::NoFocus);
    // The focus frame lies over the frame shown, never in the buffer the program draws.
    if (button && !focusFrame_)
        focusFrame_ = new FocusFrame(this);
}

void Canvas::setMouseCursor(const MouseCursor *cursor)
{
    if (cursor)
        setCursor(cursor->cursor());
    else
        unsetCursor();
}

void Canvas::Refresh() { repaint(); }

double Canvas::magnification() const
{
    const Window *window = TrueWindow();
    return window ? window->canvasMagnification() : 1;
}

// The buffer has the device's pixels (drawing goes on in points), so that text and pictures
// are drawn at the screen's resolution, not scaled up from a buffer of one pixel per point. A
// magnified canvas counts its design units as points: its buffer's ratio holds both.
qreal Canvas::bufferRatio() const { return devicePixelRatioF() * magnification(); }

QSize Canvas::frameSize() const
{
    const qreal ratio = devicePixelRatioF();
    return QSize(qCeil(std::max(1, width()) * ratio), qCeil(std::max(1, height()) * ratio));
}

QPoint Canvas::designPoint(QPointF shown) const
{
    const double by = magnification();
    return by == 1 ? shown.toPoint() : QPoint(qFloor(shown.x() / by), qFloor(shown.y() / by));
}

const QImage &Canvas::renderFrame()
{
    const QSize size = frameSize();
    if (buffer_.size() != size || buffer_.devicePixelRatio() != bufferRatio()) {
        buffer_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        buffer_.setDevicePixelRatio(bufferRatio());
    }
    buffer_.fill(Qt::transparent);
    Graphics g(&buffer_);
    drawAsShown(*this, g);
    if (backdrop_)
        drawBackdrop(g);
    if (Paint)
        Paint(*this, g);
    g.Flush();
    return buffer_;
}

// The backdrop grows with its window's layout, as the canvas itself does.
void Canvas::drawBackdrop(Graphics &g) const
{
    const Window *window = TrueWindow();
    if (!window || (window->scaleX() == 1 && window->scaleY() == 1) || window->canvasMagnification() != 1) {
        g.DrawPicture(backdrop_, 0, 0);
        return;
    }
    const int w = backdrop_->Width();
    const int h = backdrop_->Height();
    g.DrawPicture(backdrop_.get(), 0, 0, qRound(w * window->scaleX()), qRound(h * window->scaleY()), 0, 0, w, h);
}

void Canvas::DrawOnFrame(const std::function<void(Graphics &)> &draw)
{
    if (buffer_.size() != frameSize() || buffer_.devicePixelRatio() != bufferRatio())
        renderFrame();
    {
        Graphics g(&buffer_);
        drawAsShown(*this, g);
        draw(g);
    }
    if (!isVisible())
        return;
    showFrameOnly_ = true;
    repaint();
    showFrameOnly_ = false;
}

void Canvas::paintEvent(QPaintEvent *)
{
    if (!showFrameOnly_)
        renderFrame();
    QPainter painter(this);
    // Pixel for device pixel, also where the buffer counts design units (a magnified canvas).
    const qreal ratio = devicePixelRatioF();
    painter.drawImage(QRectF(0, 0, buffer_.width() / ratio, buffer_.height() / ratio), buffer_);
}

QPoint Canvas::menuPoint() const { return pressedByKey_ ? mapToGlobal(QPoint(0, height())) : QCursor::pos(); }

void Canvas::press(QMouseEvent *event)
{
    noteMousePress(event->button());
    pressedByKey_ = false;
    pressModifiers_ = event->modifiers();
    if (dragging_)
        endGesture(lastPos_);
    const QPoint p = designPoint(event->position());
    lastPos_ = p;
    lastGlobalPos_ = event->globalPosition().toPoint();
    if (focusPolicy() != Qt::NoFocus && !keyboardButton_)
        setFocus(Qt::MouseFocusReason);
    const bool claimed = MouseDown && MouseDown(*this, p.x(), p.y());
    if (claimed && !dragging_) {
        dragging_ = true;
        dragTimer_.start();
    }
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    press(event);
    event->accept();
}

void Canvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    press(event);
    const QPoint p = designPoint(event->position());
    if (DoubleClick)
        DoubleClick(*this, p.x(), p.y());
    event->accept();
}

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = designPoint(event->position());
    if (dragging_ && event->buttons() == Qt::NoButton) {
        endGesture(p);
    } else if (dragging_) {
        lastPos_ = p;
        lastGlobalPos_ = event->globalPosition().toPoint();
        if (MouseDrag)
            MouseDrag(*this, p.x(), p.y());
    } else if (MouseMove) {
        MouseMove(*this, p.x(), p.y());
    }
    event->accept();
}

void Canvas::repeatDrag()
{
    if (!dragging_ || !MouseDrag)
        return;
    lastPos_ = designPoint(mapFromGlobal(QPointF(lastGlobalPos_)));
    MouseDrag(*this, lastPos_.x(), lastPos_.y());
}

void Canvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (!dragging_) {
        event->accept();
        return;
    }
    endGesture(designPoint(event->position()));
    // A release whose handler's door claimed it is given back later to end the gesture again.
    if (HeldInput::isClaimed(*event))
        dragging_ = true;
    event->accept();
}

void Canvas::endGesture(const QPoint &p)
{
    dragging_ = false;
    dragTimer_.stop();
    if (MouseUp)
        MouseUp(*this, p.x(), p.y());
}

// Wheel steps: 120 units of angle make one step; small high-resolution deltas add up.
void Canvas::wheelEvent(QWheelEvent *event)
{
    wheelRest_ += event->angleDelta();
    const int dx = -wheelRest_.x() / 120;
    const int dy = -wheelRest_.y() / 120;
    wheelRest_ = QPoint(wheelRest_.x() % 120, wheelRest_.y() % 120);
    const QPoint p = designPoint(event->position());
    if ((dx || dy) && MouseWheel && MouseWheel(*this, p.x(), p.y(), dx, dy))
        event->accept();
    else
        event->ignore();
}

void Canvas::keyPressEvent(QKeyEvent *event)
{
    if (KeyDown && !Window::isCommandChord(event) && KeyDown(*this, Window::keyText(event))) {
        event->accept();
        return;
    }
    // Return belongs to the window's default button where it has one, as from every other
    // control; Space always presses the button with the focus.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Window *window = TrueWindow();
    const bool pressKey = event->key() == Qt::Key_Space || (enter && !(window && window->DefaultButton()));
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (keyboardButton_ && pressKey && plain && !event->isAutoRepeat()) {
        event->accept();
        pressFromKeyboard();
        return;
    }
    event->ignore();
}

// A press and its release at the centre, as a click there gives them.
void Canvas::pressFromKeyboard()
{
    if (dragging_)
        return;
    noteMousePress(Qt::LeftButton);
    pressedByKey_ = true;
    pressModifiers_ = Qt::NoModifier;
    const QPoint centre(width() / 2, height() / 2);
    lastPos_ = designPoint(centre);
    lastGlobalPos_ = mapToGlobal(centre);
    if (MouseDown && MouseDown(*this, lastPos_.x(), lastPos_.y()) && MouseUp)
        MouseUp(*this, lastPos_.x(), lastPos_.y());
}

} // namespace platform
