/*
 * Builds a toolbar from entries that each pair a ToolItem with a QAction of the inner QToolBar.
 * The Add methods create the action and pass it to adopt, which stores the item and returns a
 * reference to it. A click, or Press from code, triggers the action; its handler then either opens
 * the item's menu and reports the choice through DropDownMenuAction, or calls Action.
 */
#include "platform/Toolbar.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace platform {

Toolbar::Toolbar(QWidget *parent) : Control(parent), bar_(new QToolBar)
{
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar_->setIconSize(QSize(32, 32));
    setInner(bar_);
}

Toolbar::~Toolbar() = default;

ToolItem &Toolbar::adopt(const QString &name, ToolItem::Style style, QAction *action)
{
    // Each item has its own allocation, so the references given out, and the one captured in
    // AddButton's handler, stay valid when items_ grows.
    items_.push_back(std::make_unique<ToolItem>(name, style, action));
    return *items_.back();
}

ToolItem &Toolbar::AddButton(const QString &name, const QString &caption, const PicturePtr &icon, ToolItem::Style style)
{
    QAction *action = bar_->addAction(caption);
    action->setCheckable(style == ToolItem::Style::Toggle);
    ToolItem &item = adopt(name, style, action);
    item.setIcon(icon);
    // A Toggle button has already changed its checked state when triggered arrives, so Action sees
    // the new Pushed().
    connect(action, &QAction::triggered, this, [this, &item] {
        if (item.style() == ToolItem::Style::DropDown)
            showDropDown(item);
        else if (Action)
            Action(*this, item);
    });
    return item;
}

ToolItem &Toolbar::AddSeparator() { return adopt(QString(), ToolItem::Style::Separator, bar_->addSeparator()); }

ToolItem &Toolbar::AddSpace()
{
    auto *space = new QWidget;
    space->setFixedWidth(16);
    // The bar takes ownership of the widget; the action returned for it is what shows or hides the
    // space.
    return adopt(QString(), ToolItem::Style::Space, bar_->addWidget(space));
}

ToolItem &Toolbar::AddFlexibleSpace()
{
    auto *space = new QWidget;
    // Expanding takes up the spare width, which pushes the items added after it towards the far
    // end.
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return adopt(QString(), ToolItem::Style::FlexibleSpace, bar_->addWidget(space));
}

ToolItem &Toolbar::AddComboBox(const QString &name, const QString &caption, int minWidth, int maxWidth, int height)
{
    auto *host = new QWidget;
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(1);
    auto *combo = new QComboBox;
    // The box follows its longest text within its limits, also for texts added after it shows.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumWidth(minWidth);
    combo->setMaximumWidth(maxWidth);
    combo->setFixedHeight(height);
    combo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *label = new QLabel(caption);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(combo);
    layout->addWidget(label);
    QAction *action = bar_->addWidget(host);
    // The visible text comes from the label; this gives the action the same text, so that
    // Caption() returns it.
    action->setText(caption);
    ToolItem &item = adopt(name, ToolItem::Style::ComboBox, action);
    item.setComboBox(combo);
    return item;
}

ToolItem &Toolbar::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException();
    return *items_[size_t(index)];
}

ToolItem *Toolbar::Item(const QString &name) const
{
    for (const auto &item : items_)
        if (item->Name() == name)
            return item.get();
    return nullptr;
}

void Toolbar::Press(ToolItem &item)
{
    // Goes through trigger, so a press from code toggles and notifies just as a click does.
    if (item.Enabled())
        item.action()->trigger();
}

void Toolbar::showDropDown(ToolItem &item)
{
    MenuItem *menu = item.DropDownMenu();
    if (!menu)
        return;
    // The menu opens below the item's button, at its lower left corner; the toolbar's own corner
    // serves when the action has no widget.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (QWidget *button = bar_->widgetForAction(item.action()))
        at = button->mapToGlobal(QPoint(0, button->height()));
    // A null result means no entry was chosen, and nothing is reported.
    if (MenuItem *chosen = menu->PopUp(at))
        if (DropDownMenuAction)
            DropDownMenuAction(*this, item, *chosen);
}

} // namespace platform
