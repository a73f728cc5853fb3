#pragma once
// The menu model shared by the application and every window: a tree of MenuItems whose
// top-level children are the menus of the bar. Each window shows it in a QMenuBar of its own
// (MenuBarView) that follows every change of the model.
//
// Dispatch of a chosen item, in this order, stopping at the first that handles it:
//   1. the platform's own kinds (Quit closes every window and quits);
//   2. the item's own Action;
//   3. the front window's handler table (Window::AddMenuHandler);
//   4. the application's handler table (AddApplicationHandler).
#include "platform/ui/MenuItem.h"

#include <QtCore/QObject>

#include <map>

namespace platform {

class Window;

class MenuBar : public QObject, public MenuItem {
    Q_OBJECT
public:
    MenuBar();
    ~MenuBar() override;

    // The application's table of menu handlers: name -> handler returning "handled".
    void AddApplicationHandler(const QString &itemName, std::function<bool()> handler);
    bool HasApplicationHandler(const QString &itemName) const { return appHandlers_.count(itemName) > 0; }
    // The application's share of every enabling pass (runs before the front window's).
    std::function<void()> ApplicationEnableMenuItems;
    // Raised when a window takes this bar, while the window is being made (from its
    // setMenuBar): the application binds a main window's commands and registers it here.
    std::function<void(Window &window)> WindowAttached;

    // Runs the choice of `item` in `front` (may be null) as told above; true when handled.
    bool Dispatch(MenuItem &item, Window *front);
    // The enabling pass: start states, then the application's and the front window's
    // Event_EnableMenuItems. Views show the result.
    void UpdateEnabledStates(Window *front);
    bool inEnablingPass() const { return inPass_; }

Q_SIGNALS:
    // A state of `item` changed (text, enabled, checked, visible, shortcut).
    void itemChanged(platform::MenuItem *item);
    // Children were added to or removed from `item`.
    void childrenChanged(platform::MenuItem *item);

private:
    friend class MenuItem;
    std::map<QString, std::function<bool()>> appHandlers_;
    bool inPass_ = false;
};

} // namespace platform
