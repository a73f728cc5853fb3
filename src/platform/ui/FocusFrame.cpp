/*
 * Watches the framed widget through an event filter and, as its child, paints a border over it
 * while it has the focus. The filter only observes; the widget still gets its events.
 */
#include "platform/ui/FocusFrame.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

namespace platform {

FocusFrame::FocusFrame(QWidget *framed) : QWidget(framed), framed_(framed)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    framed->installEventFilter(this);
}

bool FocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == framed_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            setGeometry(framed_->rect());
            // Raised at each focus gain, so that children added since then lie below it too.
            raise();
            show();
            break;
        case QEvent::FocusOut: hide(); break;
        case QEvent::Resize: setGeometry(framed_->rect()); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(framed_->palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // A pen 2 wide reaches 1 to each side of its path, so the inset keeps the whole stroke inside
    // the widget.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

} // namespace platform
