/*
 * Wraps a Qt scroll bar that alone holds the value, limits and steps; its valueChanged signal is
 * passed on as ValueChanged. The bar's events pass through the filter here, which offers wheel
 * turns to MouseWheel if one is set and leaves the others to Control.
 */
#include "platform/ui/ScrollBar.h"

#include <QtGui/QResizeEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>

namespace platform {

ScrollBar::ScrollBar(QWidget *parent) : Control(parent), bar_(new QScrollBar(Qt::Vertical))
{
    bar_->setRange(0, 100);
    bar_->installEventFilter(this);
    setInner(bar_);
    connect(bar_, &QScrollBar::valueChanged, this, [this] {
        if (ValueChanged)
            ValueChanged(*this);
    });
}

int ScrollBar::Value() const { return bar_->value(); }
void ScrollBar::setValue(int value) { bar_->setValue(value); }
int ScrollBar::Minimum() const { return bar_->minimum(); }
// Qt keeps the limits in order: with 0 to 100, a minimum of 150 raises the maximum and the value
// to 150 too.
void ScrollBar::setMinimum(int minimum) { bar_->setMinimum(minimum); }
int ScrollBar::Maximum() const { return bar_->maximum(); }
void ScrollBar::setMaximum(int maximum) { bar_->setMaximum(maximum); }
int ScrollBar::LineStep() const { return bar_->singleStep(); }
void ScrollBar::setLineStep(int step) { bar_->setSingleStep(step); }
int ScrollBar::PageStep() const { return bar_->pageStep(); }
void ScrollBar::setPageStep(int step) { bar_->setPageStep(step); }

void ScrollBar::resizeEvent(QResizeEvent *event)
{
    bar_->setOrientation(event->size().height() >= event->size().width() ? Qt::Vertical : Qt::Horizontal);
    Control::resizeEvent(event);
}

bool ScrollBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != bar_ || event->type() != QEvent::Wheel || !MouseWheel)
        return Control::eventFilter(watched, event);
    const auto *wheel = static_cast<QWheelEvent *>(event);
    const QPoint at = wheel->position().toPoint();
    // Qt counts 120 for a usual wheel notch, negative when turned down, hence the sign change:
    // -240 becomes 2.
    return MouseWheel(*this, at.x(), at.y(), -wheel->angleDelta().x() / 120, -wheel->angleDelta().y() / 120);
}

} // namespace platform
