/*
 * Builds the palettes that tests can put on widgets and measures the colours in the images they
 * grab. all() pairs each palette with a name and palette() looks one up in that list. For a
 * grabbed window, inGrab() turns a widget's place into image pixels, commonest() picks the main
 * colour of such an area, and distance() tells how far two colours lie apart. The light look comes
 * from the application's style, so a QApplication must exist first.
 */
#include "support/DesktopLooks.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace DesktopLooks {

namespace {

// Each colour is set without a group, which gives the active, inactive and disabled states the
// same one: disabled text looks like enabled text here, unlike in gtkDark().
QPalette qtDark()
{
    QPalette p;
    const QColor window(0x42, 0x42, 0x42), base(0x2A, 0x2A, 0x2A), text(0xE0, 0xE0, 0xE0);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x62, 0xA0));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x5A, 0x5A, 0x5A));
    p.setColor(QPalette::Midlight, QColor(0x4E, 0x4E, 0x4E));
    p.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Shadow, Qt::black);
    return p;
}

// Adwaita's dark variant, role by role and group by group, as the GTK platform theme reads it.
QPalette gtkDark()
{
    QPalette p;
    // Takes the three groups apart because they differ: button text, for one, fades to the same
    // grey in an inactive window as when disabled.
    const auto set = [&p](QPalette::ColorRole role, QColor active, QColor inactive, QColor disabled) {
        p.setColor(QPalette::Active, role, active);
        p.setColor(QPalette::Inactive, role, inactive);
        p.setColor(QPalette::Disabled, role, disabled);
    };
    const QColor window(0x35, 0x35, 0x35), base(0x2D, 0x2D, 0x2D), text(0xEE, 0xEE, 0xEC);
    set(QPalette::Window, window, window, window);
    set(QPalette::WindowText, text, QColor(0x91, 0x91, 0x90), QColor(0x91, 0x91, 0x90));
    set(QPalette::Base, base, base, QColor(0x32, 0x32, 0x32));
    set(QPalette::AlternateBase, QColor(0x3A, 0x3A, 0x3A), QColor(0x3A, 0x3A, 0x3A), QColor(0x3A, 0x3A, 0x3A));
    set(QPalette::Text, Qt::white, text, QColor(0x91, 0x91, 0x90));
    set(QPalette::Button, QColor(0x3A, 0x3A, 0x3A), window, QColor(0x32, 0x32, 0x32));
    set(QPalette::ButtonText, text, QColor(0x91, 0x91, 0x90), QColor(0x91, 0x91, 0x90));
    set(QPalette::PlaceholderText, QColor(0x91, 0x91, 0x90), QColor(0x91, 0x91, 0x90), QColor(0x6A, 0x6A, 0x6A));
    set(QPalette::Highlight, QColor(0x15, 0x53, 0x9E), QColor(0x15, 0x53, 0x9E), QColor(0x26, 0x3C, 0x58));
    set(QPalette::HighlightedText, Qt::white, Qt::white, QColor(0x91, 0x91, 0x90));
    set(QPalette::Light, QColor(0x4A, 0x4A, 0x4A), QColor(0x4A, 0x4A, 0x4A), QColor(0x4A, 0x4A, 0x4A));
    set(QPalette::Midlight, QColor(0x40, 0x40, 0x40), QColor(0x40, 0x40, 0x40), QColor(0x40, 0x40, 0x40));
    set(QPalette::Mid, QColor(0x1B, 0x1B, 0x1B), QColor(0x1B, 0x1B, 0x1B), QColor(0x1B, 0x1B, 0x1B));
    set(QPalette::Dark, QColor(0x1B, 0x1B, 0x1B), QColor(0x1B, 0x1B, 0x1B), QColor(0x1B, 0x1B, 0x1B));
    set(QPalette::Shadow, Qt::black, Qt::black, Qt::black);
    set(QPalette::ToolTipBase, QColor(0x26, 0x26, 0x26), QColor(0x26, 0x26, 0x26), QColor(0x26, 0x26, 0x26));
    set(QPalette::ToolTipText, Qt::white, Qt::white, Qt::white);
    return p;
}

} // namespace

std::vector<Look> all()
{
    return {{"light", QApplication::style()->standardPalette()}, {"dark", qtDark()}, {"gtk_dark", gtkDark()}};
}

// Names are compared exactly, case included; an unknown one quietly gets the same palette as
// "light".
QPalette palette(const char *name)
{
    for (const Look &look : all())
        if (std::strcmp(look.name, name) == 0)
            return look.palette;
    return QApplication::style()->standardPalette();
}

// The largest difference in one channel, from 0 to 255, with alpha ignored: 15539E against 263C58
// differs by 17, 23 and 70, so the result is 70.
int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The area is in image pixels and is clipped to the image. If nothing is left, the result is 0,
// whose zero alpha no counted colour can have.
QRgb commonest(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb best = 0;
    int most = -1;
    // The map runs in ascending colour order and only a higher count replaces the best, so a tie
    // goes to the lowest value.
    for (const auto &[colour, count] : counts)
        if (count > most) {
            best = colour;
            most = count;
        }
    return best;
}

// Expects a grab of the widget's whole window, since the position is taken from that window's
// corner.
QRect inGrab(const QWidget &widget, const QImage &grab)
{
    const qreal ratio = grab.devicePixelRatio();
    const QRect logical(widget.mapTo(widget.window(), QPoint()), widget.size());
    // Rounds outwards to whole pixels: at ratio 1.5, an 11 by 11 widget at (5, 5) spans 7.5 to 24
    // and yields 17 by 17 pixels from (7, 7), so an edge may include a neighbour's pixels.
    return QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio).toAlignedRect();
}

} // namespace DesktopLooks
