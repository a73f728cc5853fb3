/*
 * Paints a box from its public fields, by one path for round corners and another for square ones.
 * A field set directly shows at the next paint, while setBorderColor asks for one.
 */
#include "platform/ui/Rectangle.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace platform {

Rectangle::Rectangle(QWidget *parent) : Control(parent) { setFocusPolicy(Qt::NoFocus); }

void Rectangle::setBorderColor(const QColor &color)
{
    TopLeftColor = color;
    BottomRightColor = color;
    update();
}

void Rectangle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A pen straddles its path, so the box shrinks by half the border: a width of 3 insets it by
    // 1.5.
    const QRectF box =
        QRectF(rect()).adjusted(BorderWidth / 2.0, BorderWidth / 2.0, -BorderWidth / 2.0, -BorderWidth / 2.0);
    if (CornerWidth > 0 || CornerHeight > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(box, CornerWidth / 2.0, CornerHeight / 2.0);
        painter.fillPath(path, FillColor);
        // A single stroke has one colour, so BottomRightColor is not used here.
        if (BorderWidth > 0)
            painter.strokePath(path, QPen(TopLeftColor, BorderWidth));
        return;
    }
    painter.fillRect(rect(), FillColor);
    if (BorderWidth <= 0)
        return;
    const int w = width(), h = height(), b = BorderWidth;
    painter.fillRect(0, 0, w, b, TopLeftColor);
    painter.fillRect(0, 0, b, h, TopLeftColor);
    // Painted last, these strips own the top right and bottom left corners.
    painter.fillRect(0, h - b, w, b, BottomRightColor);
    painter.fillRect(w - b, 0, b, h, BottomRightColor);
}

} // namespace platform
