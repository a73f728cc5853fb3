#pragma once
// The desktop looks a window is read under: the style's own light palette, the dark palette a Qt
// desktop ships (its tool tips dark too), and a dark GTK theme as Qt's GTK platform theme hands
// it over (every role set in each colour group, its inactive window text greyed, the base a shade
// off the window colour).
// Also what a grab of a window is read with: colours, distances between them, the pixels a
// control covers.
#include <QtCore/QRect>
#include <QtGui/QImage>
#include <QtGui/QPalette>

#include <vector>

class QWidget;

namespace DesktopLooks {

struct Look {
    const char *name;
    QPalette palette;
};

// light, dark, gtk-dark.
std::vector<Look> all();
// The look of that name (light for a name it does not know).
QPalette palette(const char *name);

// How far apart two colours are: the largest difference of one channel.
int distance(QRgb a, QRgb b);
// The colour most pixels of `area` of `image` have.
QRgb commonest(const QImage &image, const QRect &area);
// Where `widget` lies in a grab of its window, in the grab's device pixels.
QRect inGrab(const QWidget &widget, const QImage &grab);

} // namespace DesktopLooks
