#pragma once
// Makes a popup's rows act only when one is chosen in its open list, with Return or a click:
// the keys that would step its row while it is closed (arrows, pages, Home, End) open the list
// instead, and the wheel over it does nothing. A popup whose rows replace what the user typed
// (the query history, the favourites) so never replaces it by a stray key.
#include <QtCore/QObject>

namespace platform {
class PopupMenu;
} // namespace platform

class ChoiceOnlyPopup : public QObject {
    Q_OBJECT
public:
    static void install(platform::PopupMenu &popup);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
