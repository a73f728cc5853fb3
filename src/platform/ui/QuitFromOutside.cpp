/*
 * Turns a Quit event sent to the application object into a session-end request while a window is
 * visible, and passes other events on.
 */
#include "platform/ui/QuitFromOutside.h"

#include "platform/ui/Quitting.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace platform {

namespace {
bool aWindowIsShown()
{
    // Popups do not count, so an open menu alone leaves the event to Qt.
    for (const QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isWindow() && !(widget->windowType() == Qt::Popup))
            return true;
    return false;
}
} // namespace

bool QuitFromOutside::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Quit || watched != QCoreApplication::instance() || !aWindowIsShown())
        return QObject::eventFilter(watched, event);
    Quitting::Request(Quitting::Reason::SessionEnd);
    return true;
}

} // namespace platform
