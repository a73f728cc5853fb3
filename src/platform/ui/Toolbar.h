#pragma once
// A window's toolbar (a QToolBar above the content area). Registered in the window like any
// control, but placed by the window, not by Left/Top, and untouched by locks.
//
// Events: Action(toolbar, item) when a push or toggle item is pressed (a toggle item has
// already changed its Pushed state); DropDownMenuAction(toolbar, item, chosen) when an item
// of a drop-down item's menu is chosen.
#include "platform/ui/Control.h"
#include "platform/ui/ToolItem.h"

#include <memory>
#include <vector>

class QToolBar;

namespace platform {

class Toolbar : public Control {
    Q_OBJECT
public:
    explicit Toolbar(QWidget *parent = nullptr);
    ~Toolbar() override;

    ToolItem &AddButton(const QString &name, const QString &caption, const PicturePtr &icon = nullptr,
                        ToolItem::Style style = ToolItem::Style::Push);
    ToolItem &AddSeparator();
    ToolItem &AddSpace();
    ToolItem &AddFlexibleSpace();
    // An item that hosts a combo box between minWidth and maxWidth pixels wide (as wide as
    // its longest text within those limits) and `height` high, with its caption below it.
    ToolItem &AddComboBox(const QString &name, const QString &caption, int minWidth, int maxWidth, int height = 22);

    int Count() const { return int(items_.size()); }
    // Item `index` (from 0); OutOfBoundsException outside.
    ToolItem &Item(int index) const;
    // The item with that name, or null.
    ToolItem *Item(const QString &name) const;
    // Presses an item as a click does (drop-down items show their menu).
    void Press(ToolItem &item);

    std::function<void(Toolbar &, ToolItem &)> Action;
    std::function<void(Toolbar &, ToolItem &, MenuItem &)> DropDownMenuAction;

    QToolBar *qtToolBar() const { return bar_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Disabled captions read on the bar's own background in the group it is shown in, light or
    // dark, on the palette's colours or on a fixed surface's.
    void tintDisabledText();
    ToolItem &adopt(const QString &name, ToolItem::Style style, QAction *action);
    void showDropDown(ToolItem &item);

    QToolBar *bar_;
    std::vector<std::unique_ptr<ToolItem>> items_;
};

} // namespace platform
