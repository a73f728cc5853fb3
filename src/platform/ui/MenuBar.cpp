/*
 * Offers a chosen item to its possible handlers in turn and, separately, resets the items' enabled
 * states before handlers adjust them.
 */
#include "platform/ui/MenuBar.h"

#include "platform/ui/Quitting.h"
#include "platform/ui/Window.h"

namespace platform {

MenuBar::MenuBar() : MenuItem(QString(), QStringLiteral("MenuBar")) {}

MenuBar::~MenuBar() = default;

void MenuBar::AddApplicationHandler(const QString &itemName, std::function<bool()> handler)
{
    appHandlers_[itemName] = std::move(handler);
}

bool MenuBar::Dispatch(MenuItem &item, Window *front)
{
    if (item.kind == Kind::Quit) {
        Quitting::Request(Quitting::Reason::Command);
        return true;
    }
    if (item.RunAction())
        return true;
    const QString name = item.Name();
    // The window handler's answer is final: when it returns false, the application's table is not
    // asked.
    if (front && front->HasMenuHandler(name))
        return front->HandleMenuItem(name);
    auto found = appHandlers_.find(name);
    if (found != appHandlers_.end() && found->second)
        return found->second();
    return false;
}

void MenuBar::UpdateEnabledStates(Window *front)
{
    if (inPass_)
        return;
    inPass_ = true;
    // Clears the flag on every way out, exceptions included; left set, it would make later passes
    // return at once.
    struct EndPass {
        bool &flag;
        ~EndPass() { flag = false; }
    } endPass{inPass_};
    forEach([](MenuItem &item) {
        // AutoEnable wins over a disabled base state; with AutoEnable off and no base state set,
        // the item starts disabled.
        const bool start = item.AutoEnable || (item.baseSet_ && item.baseEnabled_);
        if (item.enabled_ != start) {
            item.enabled_ = start;
            item.notifyChanged();
        }
    });
    if (ApplicationEnableMenuItems)
        ApplicationEnableMenuItems();
    if (front)
        front->Event_EnableMenuItems();
}

} // namespace platform
