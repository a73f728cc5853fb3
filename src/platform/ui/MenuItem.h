#pragma once
// One item of a menu tree: a command, a separator (Text "-"), a menu title or a submenu
// parent. Items belong to their parent; a tree hangs under a MenuBar (the one shared menu
// model every window shows) or stands alone as a popup menu built at run time.
//
// State the features set on items: Name (the key code finds it by), Text (an "&" marks the
// access key), KeyboardShortcut ("Cmd+N": the command key is Ctrl here), Enabled, Checked,
// Visible and AutoEnable. Changes show at once in every window that shows the tree.
//
// Enabling: before a menu of a bar opens, an enabling pass gives every item its start state
// (enabled when AutoEnable is on; otherwise the state code last set outside a pass, disabled
// until code enables it) and then lets the application and the front window set their items.
// An item's Action is its own command (Window menu entries, Open Recent entries); it runs
// before the window's and the application's handlers and returns true when it handled the
// choice.
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QKeySequence>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class MenuBar;

class MenuItem {
public:
    // Items of special kinds: the platform runs Quit itself; Preferences and About are
    // ordinary commands placed where this platform puts them (their own menus).
    enum class Kind { Plain, Preferences, Quit, About };

    explicit MenuItem(const QString &text = QString(), const QString &name = QString());
    virtual ~MenuItem();
    MenuItem(const MenuItem &) = delete;
    MenuItem &operator=(const MenuItem &) = delete;

    QString Name() const { return name_; }
    void setName(const QString &name) { name_ = name; }
    QString Text() const { return text_; }
    void setText(const QString &text);
    bool IsSeparator() const { return text_ == QLatin1String("-"); }
    // "Cmd+X" as the menu table writes it; empty for none.
    QString KeyboardShortcut() const { return shortcut_; }
    void setKeyboardShortcut(const QString &shortcut);
    // The shortcut as this platform's key sequence (Cmd becomes Ctrl).
    QKeySequence shortcutSequence() const;
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool Checked() const { return checked_; }
    void setChecked(bool checked);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    bool AutoEnable = true;
    Kind kind = Kind::Plain;
    QVariant Tag;
    // The item's own command; true ends the handling of the choice.
    std::function<bool(MenuItem &)> Action;
    // Runs the item's own command (subclasses may override); false when it has none.
    virtual bool RunAction() { return Action ? Action(*this) : false; }

    // ---- children --------------------------------------------------------------------------
    int Count() const { return int(children_.size()); }
    // Child `index` (from 0); OutOfBoundsException outside 0..Count()-1.
    MenuItem &Item(int index) const;
    MenuItem *Parent() const { return parent_; }
    MenuItem &Append(std::unique_ptr<MenuItem> item);
    MenuItem &Append(const QString &text, const QString &name = QString());
    MenuItem &AddSeparator() { return Append(QStringLiteral("-")); }
    MenuItem &Insert(int index, std::unique_ptr<MenuItem> item);
    // Removes (and deletes) child `index`; OutOfBoundsException outside the children.
    void Remove(int index);
    // Removes this item from its parent (the runtime's Close); the item is deleted.
    void Close();
    void RemoveAll();
    // True for an item that opens a submenu, also while it has no items (Open Recent).
    bool IsSubmenu() const { return submenu_ || !children_.empty(); }
    void setSubmenu(bool submenu);
    // A direct child by name / any item of the tree below (and including) this one.
    MenuItem *Child(const QString &name) const;
    MenuItem *FindItem(const QString &name);
    // Calls `visit` for this item and every item below it, depth first in menu order.
    void forEach(const std::function<void(MenuItem &)> &visit);

    // ---- popup use -----------------------------------------------------------------------
    // Shows the children as a popup menu at the mouse (or at `globalPos`) and returns the
    // item chosen, or null when the menu was dismissed. The chosen item's Action runs too.
    MenuItem *PopUp();
    MenuItem *PopUp(const QPoint &globalPos);
    // Test seam: when set, PopUp asks it instead of showing a menu.
    static std::function<MenuItem *(MenuItem &menu)> &popupChooser();

    // The menu bar this item hangs under (null for a standalone tree).
    MenuBar *bar() const;

protected:
    // Tells the views that show this item about a change of its state or of its children.
    void notifyChanged();
    void notifyChildrenChanged();

private:
    friend class MenuBar;
    QString name_;
    QString text_;
    QString shortcut_;
    bool enabled_ = true;
    bool baseEnabled_ = true;
    bool baseSet_ = false; // code set the state outside a pass
    bool checked_ = false;
    bool visible_ = true;
    bool submenu_ = false;
    MenuItem *parent_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> children_;
};

// A popup menu built at run time (check marks, separators), shown with PopUp().
class ContextualMenu : public MenuItem {
public:
    ContextualMenu() = default;
    // Appends an item with that text, its check mark and a tag to tell it by.
    MenuItem &AddItem(const QString &text, bool checked = false, const QVariant &tag = QVariant());
};

} // namespace platform
