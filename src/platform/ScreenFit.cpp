#include "platform/ScreenFit.h"

#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace ScreenFit {

QRect fitted(const QRect &frame, const QSize &minimum, const QRect &area)
{
    const QSize size = frame.size().boundedTo(area.size()).expandedTo(minimum);
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - size.height()));
    return {QPoint(x, y), size};
}

void fitOnScreen(QWidget &window)
{
    QScreen *screen = window.screen();
    if (!screen || !window.isWindow())
        return;
    const QMargins margins = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect frame(window.frameGeometry().topLeft(), window.size() + extra);
    const QRect fit = fitted(frame, window.minimumSize() + extra, screen->availableGeometry());
    if (fit.size() != frame.size())
        window.resize(fit.size() - extra);
    if (fit.topLeft() != frame.topLeft())
        window.move(fit.topLeft());
}

} // namespace ScreenFit
