#pragma once
// One item of a window's toolbar: a button (push, toggle or with a drop-down menu), a
// separator, a space, or a host for a combo box. Items are made by Toolbar's Add calls and
// live as long as the toolbar.
#include "platform/ui/MenuItem.h"
#include "platform/ui/Picture.h"

#include <QtCore/QString>

#include <memory>

class QAction;
class QComboBox;

namespace platform {

class ToolItem {
public:
    enum class Style { Push, Toggle, DropDown, Separator, Space, FlexibleSpace, ComboBox };

    ToolItem(const QString &name, Style style, QAction *action);
    ~ToolItem();

    QString Name() const { return name_; }
    Style style() const { return style_; }
    QString Caption() const;
    void setCaption(const QString &caption);
    PicturePtr Icon() const { return icon_; }
    void setIcon(const PicturePtr &icon);
    // Toggle items: pressed in or not. Setting it raises no event.
    bool Pushed() const;
    void setPushed(bool pushed);
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    QString HelpTag() const;
    void setHelpTag(const QString &tag);
    // The menu a drop-down item shows (null until set).
    MenuItem *DropDownMenu() const { return menu_.get(); }
    void setDropDownMenu(std::unique_ptr<MenuItem> menu) { menu_ = std::move(menu); }
    QVariant Tag;

    QAction *action() const { return action_; }
    // The combo box of a combo box item (null for other items).
    QComboBox *comboBox() const { return combo_; }
    void setComboBox(QComboBox *combo) { combo_ = combo; }

private:
    QString name_;
    Style style_;
    QAction *action_;
    PicturePtr icon_;
    std::unique_ptr<MenuItem> menu_;
    QComboBox *combo_ = nullptr;
};

} // namespace platform
