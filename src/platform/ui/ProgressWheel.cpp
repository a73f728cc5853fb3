/*
 * Paints a turning wheel of spokes, advanced by a timer that runs only while the control is shown;
 * one turn takes twelve ticks of 80 ms.
 */
#include "platform/ui/ProgressWheel.h"

#include <QtGui/QPainter>

namespace platform {

ProgressWheel::ProgressWheel(QWidget *parent) : Control(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_.setInterval(80);
    connect(&timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % 12;
        update();
    });
}

// Twelve spokes, the current one darkest, fading behind it.
void ProgressWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double size = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    QPen pen(Qt::black, std::max(1.5, size / 10), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < 12; ++i) {
        QColor color(60, 60, 60);
        // The alpha falls with the distance behind step_. At step 3, spoke 3 gets 1.0, spoke 2
        // about 0.93 and spoke 4, the oldest, about 0.22.
        color.setAlphaF(0.15 + 0.85 * ((i - step_ + 12) % 12 == 0 ? 1.0 : (12 - (step_ - i + 12) % 12) / 12.0));
        pen.setColor(color);
        painter.setPen(pen);
        painter.drawLine(QPointF(0, -size * 0.25), QPointF(0, -size * 0.45));
        // Twelve turns of 30 degrees make the full circle, so each spoke is the same line drawn in
        // a rotated system.
        painter.rotate(30);
    }
}

void ProgressWheel::showEvent(QShowEvent *event)
{
    timer_.start();
    Control::showEvent(event);
}

void ProgressWheel::hideEvent(QHideEvent *event)
{
    timer_.stop();
    Control::hideEvent(event);
}

} // namespace platform
