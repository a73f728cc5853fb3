/*
 * Keeps a tree of menu items in which a parent owns its children and a child points back up to it.
 * A change is stored first and then reported by climbing to the root: when that is a MenuBar, its
 * itemChanged or childrenChanged signal is emitted, otherwise nothing is sent. Removal takes items
 * out of the tree, reports that, and deletes them last. PopUp builds a temporary QMenu from the
 * children and runs the action of the item chosen.
 */
#include "platform/ui/MenuItem.h"

#include "platform/ui/MenuBar.h"
#include "platform/system/RuntimeExceptions.h"

#include <QtGui/QCursor>
#include <QtWidgets/QMenu>

namespace platform {

MenuItem::MenuItem(const QString &text, const QString &name) : name_(name), text_(text) {}

MenuItem::~MenuItem() = default;

MenuBar *MenuItem::bar() const
{
    const MenuItem *root = this;
    while (root->parent_)
        root = root->parent_;
    // The cast gives null when the root is a plain item, which is how a standalone tree keeps its
    // changes to itself.
    return dynamic_cast<MenuBar *>(const_cast<MenuItem *>(root));
}

void MenuItem::notifyChanged()
{
    if (MenuBar *b = bar())
        Q_EMIT b->itemChanged(this);
}

void MenuItem::notifyChildrenChanged()
{
    if (MenuBar *b = bar())
        Q_EMIT b->childrenChanged(this);
}

void MenuItem::setText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    notifyChanged();
}

void MenuItem::setKeyboardShortcut(const QString &shortcut)
{
    shortcut_ = shortcut;
    notifyChanged();
}

QKeySequence MenuItem::shortcutSequence() const
{
    // Works on a copy, so the stored text keeps its "Cmd+": "Cmd+Shift+N" is parsed as
    // "Ctrl+Shift+N".
    QString text = shortcut_;
    text.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"), Qt::CaseInsensitive);
    return QKeySequence(text, QKeySequence::PortableText);
}

// Outside an enabling pass the state set is also the start state of the next pass.
void MenuItem::setEnabled(bool enabled)
{
    // The start state is recorded before the check for an unchanged value: enabling an already
    // enabled item outside a pass sends no signal but still counts for the next pass. An item
    // under no bar records it each time.
    MenuBar *b = bar();
    if (!b || !b->inEnablingPass()) {
        baseEnabled_ = enabled;
        baseSet_ = true;
    }
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    notifyChanged();
}

void MenuItem::setChecked(bool checked)
{
    if (checked == checked_)
        return;
    checked_ = checked;
    notifyChanged();
}

void MenuItem::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    notifyChanged();
}

void MenuItem::setSubmenu(bool submenu)
{
    submenu_ = submenu;
    // The parent is told, not this item, because the parent's menu holds the entry that turns into
    // a submenu or back.
    if (parent_)
        parent_->notifyChildrenChanged();
}

MenuItem &MenuItem::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException();
    return *children_[size_t(index)];
}

MenuItem &MenuItem::Append(std::unique_ptr<MenuItem> item) { return Insert(Count(), std::move(item)); }

MenuItem &MenuItem::Append(const QString &text, const QString &name)
{
    return Append(std::make_unique<MenuItem>(text, name));
}

MenuItem &MenuItem::Insert(int index, std::unique_ptr<MenuItem> item)
{
    if (!item)
        throw NilObjectException();
    // An index equal to Count() is valid and appends; with 3 children, 0 to 3 are accepted.
    if (index < 0 || index > Count())
        throw OutOfBoundsException();
    item->parent_ = this;
    // The reference stays good after the move, since only the owning pointer changes place and not
    // the item.
    MenuItem &added = *item;
    children_.insert(children_.begin() + index, std::move(item));
    notifyChildrenChanged();
    return added;
}

void MenuItem::Remove(int index)
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException();
    std::unique_ptr<MenuItem> removed = std::move(children_[size_t(index)]);
    children_.erase(children_.begin() + index);
    notifyChildrenChanged(); // views drop their actions before the item goes
}

void MenuItem::RemoveAll()
{
    if (children_.empty())
        return;
    // The old children live in this local until the method returns, so whoever handles the signal
    // sees an empty parent while pointers to the old items still work.
    std::vector<std::unique_ptr<MenuItem>> removed;
    removed.swap(children_);
    notifyChildrenChanged();
}

void MenuItem::Close()
{
    if (!parent_)
        return;
    auto &siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) {
            // Nothing of this item or of the loop may be used after this call, hence the return at
            // once.
            parent_->Remove(int(i)); // deletes this
            return;
        }
}

MenuItem *MenuItem::Child(const QString &name) const
{
    for (const auto &child : children_)
        if (child->name_ == name)
            return child.get();
    return nullptr;
}

MenuItem *MenuItem::FindItem(const QString &name)
{
    // The item itself is tested before its children, so among equal names the first in menu order
    // wins.
    if (name_ == name)
        return this;
    for (const auto &child : children_)
        if (MenuItem *found = child->FindItem(name))
            return found;
    return nullptr;
}

void MenuItem::forEach(const std::function<void(MenuItem &)> &visit)
{
    // A visitor must not add or remove siblings of the item it gets: the caller's loop is still
    // walking that list.
    visit(*this);
    for (const auto &child : children_)
        child->forEach(visit);
}

std::function<MenuItem *(MenuItem &)> &MenuItem::popupChooser()
{
    static std::function<MenuItem *(MenuItem &)> chooser;
    return chooser;
}

MenuItem *MenuItem::PopUp() { return PopUp(QCursor::pos()); }

namespace {

void fillPopup(QMenu *menu, MenuItem &parent)
{
    for (int i = 0; i < parent.Count(); ++i) {
        MenuItem &item = parent.Item(i);
        // A hidden item is skipped together with everything below it.
        if (!item.Visible())
            continue;
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsSubmenu()) {
            QMenu *sub = menu->addMenu(item.Text());
            sub->setEnabled(item.Enabled());
            fillPopup(sub, item);
        } else {
            QAction *action = menu->addAction(item.Text());
            action->setEnabled(item.Enabled());
            action->setCheckable(item.Checked());
            action->setChecked(item.Checked());
            // Only commands carry their item's address; it is not owned, so the tree must outlive
            // the open menu.
            action->setData(QVariant::fromValue(reinterpret_cast<quintptr>(&item)));
        }
    }
}

} // namespace

MenuItem *MenuItem::PopUp(const QPoint &globalPos)
{
    MenuItem *chosen = nullptr;
    if (popupChooser()) {
        chosen = popupChooser()(*this);
    } else {
        QMenu menu;
        fillPopup(&menu, *this);
        // A dismissed menu gives a null action and leaves `chosen` null. The QMenu is destroyed
        // before the chosen item's action runs.
        if (QAction *action = menu.exec(globalPos))
            chosen = reinterpret_cast<MenuItem *>(action->data().value<quintptr>());
    }
    if (chosen)
        chosen->RunAction();
    return chosen;
}

MenuItem &ContextualMenu::AddItem(const QString &text, bool checked, const QVariant &tag)
{
    MenuItem &item = Append(text);
    item.setChecked(checked);
    item.Tag = tag;
    return item;
}

} // namespace platform
