/*
 * An event filter on the popup's combo box swallows wheel turns and answers row-stepping key
 * presses by opening the list; other events pass through.
 */
#include "query/ChoiceOnlyPopup.h"

#include "platform/ui/PopupMenu.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>

void ChoiceOnlyPopup::install(platform::PopupMenu &popup)
{
    QComboBox *combo = popup.comboBox();
    // The combo box is the filter's parent, so Qt deletes the filter with it.
    combo->installEventFilter(new ChoiceOnlyPopup(combo));
}

bool ChoiceOnlyPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: static_cast<QComboBox *>(watched)->showPopup(); return true;
    default: return false;
    }
}
