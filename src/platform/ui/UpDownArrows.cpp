/*
 * Stacks two auto-repeating buttons and routes their clicks and the pair's own arrow keys to the
 * same two handlers.
 */
#include "platform/ui/UpDownArrows.h"

#include "platform/ui/FocusFrame.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QToolButton>

namespace platform {

namespace {
QToolButton *arrowButton(QWidget *parent, Qt::ArrowType arrow)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // A click on an arrow leaves the focus where it is.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

UpDownArrows::UpDownArrows(QWidget *parent)
    : Control(parent), up_(arrowButton(this, Qt::UpArrow)), down_(arrowButton(this, Qt::DownArrow))
{
    setFocusPolicy(Qt::NoFocus);
    new FocusFrame(this);
    connect(up_, &QToolButton::clicked, this, [this] {
        // Tested at each click, so the handler may be set, replaced or left empty after
        // construction.
        if (Up)
            Up(*this);
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        if (Down)
            Down(*this);
    });
}

void UpDownArrows::resizeEvent(QResizeEvent *event)
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 23 gives 11 and 12.
    down_->setGeometry(0, half, width(), height() - half);
    Control::resizeEvent(event);
}

void UpDownArrows::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys carry the keypad modifier on macOS, so it is masked out; Shift, Ctrl or Alt still
    // disqualifies the key.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Up && Up) {
        Up(*this);
    } else if (plain && event->key() == Qt::Key_Down && Down) {
        Down(*this);
    } else {
        // An arrow key without a handler also lands here and passes on to the parent.
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace platform
