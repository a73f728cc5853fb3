/*
 * Draws a groove across the middle of the widget, a dark line beside a light one in palette
 * colours; a square counts as horizontal.
 */
#include "platform/ui/Separator.h"

#include <QtGui/QPainter>

namespace platform {

Separator::Separator(QWidget *parent) : Control(parent) { setFocusPolicy(Qt::NoFocus); }

void Separator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor dark = palette().color(QPalette::Mid);
    const QColor light = palette().color(QPalette::Light);
    if (width() >= height()) {
        // At a height of 10 the dark line takes row 5 and the light one row 6.
        const int y = height() / 2;
        painter.fillRect(0, y, width(), 1, dark);
        painter.fillRect(0, y + 1, width(), 1, light);
    } else {
        const int x = width() / 2;
        painter.fillRect(x, 0, 1, height(), dark);
        painter.fillRect(x + 1, 0, 1, height(), light);
    }
}

} // namespace platform
