#include "platform/ui/Toolbar.h"

#include "platform/ui/LayoutScale.h"

#include <QtCore/QEvent>
#include <QtCore/QtMath>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace platform {

namespace {
double luminance(const QColor &colour)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mix(const QColor &from, const QColor &to, double share)
{
    const auto channel = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(float(channel(from.redF(), to.redF())), float(channel(from.greenF(), to.greenF())),
                            float(channel(from.blueF(), to.blueF())));
}

// Disabled captions sit on the bar's window colour. A palette's own disabled text can be as
// pale as 1.5:1 there (Fusion's light grey on its light window), or as bright as the enabled
// text: the caption takes the first mix of the group's window and text that reads at this
// contrast, and never more than this share of the text, so that it still looks disabled.
constexpr double kDisabledContrast = 3.5;
constexpr double kMostTextShare = 0.75;

QColor readableDisabledText(const QPalette &palette, QPalette::ColorGroup group)
{
    const QColor window = palette.color(group, QPalette::Window);
    const QColor text = palette.color(group, QPalette::WindowText);
    constexpr int steps = 32;
    for (int step = 1; step < int(steps * kMostTextShare); ++step) {
        const QColor colour = mix(window, text, double(step) / steps);
        if (contrast(colour, window) >= kDisabledContrast)
            return colour;
    }
    return mix(window, text, kMostTextShare);
}
} // namespace

Toolbar::Toolbar(QWidget *parent) : Control(parent), bar_(new QToolBar)
{
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar_->setIconSize(QSize(32, 32));
    setInner(bar_);
    bar_->installEventFilter(this);
    tintDisabledText();
}

bool Toolbar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == bar_) {
        const QEvent::Type type = event->type();
        if (type == QEvent::PaletteChange || type == QEvent::WindowActivate || type == QEvent::WindowDeactivate)
            tintDisabledText();
    }
    return Control::eventFilter(watched, event);
}

// The disabled group is one for an active and an inactive window alike, so it follows the
// group the bar is shown in. Setting the same colours again changes nothing and sends nothing.
void Toolbar::tintDisabledText()
{
    const bool active = !bar_->isVisible() || bar_->isActiveWindow();
    const QColor text = readableDisabledText(bar_->palette(), active ? QPalette::Active : QPalette::Inactive);
    QPalette tinted;
    tinted.setColor(QPalette::Disabled, QPalette::WindowText, text);
    tinted.setColor(QPalette::Disabled, QPalette::ButtonText, text);
    bar_->setPalette(tinted);
}

Toolbar::~Toolbar() = default;

ToolItem &Toolbar::adopt(const QString &name, ToolItem::Style style, QAction *action)
{
    items_.push_back(std::make_unique<ToolItem>(name, style, action));
    return *items_.back();
}

ToolItem &Toolbar::AddButton(const QString &name, const QString &caption, const PicturePtr &icon, ToolItem::Style style)
{
    QAction *action = bar_->addAction(caption);
    action->setCheckable(style == ToolItem::Style::Toggle);
    ToolItem &item = adopt(name, style, action);
    item.setIcon(icon);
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
    return adopt(QString(), ToolItem::Style::Space, bar_->addWidget(space));
}

ToolItem &Toolbar::AddFlexibleSpace()
{
    auto *space = new QWidget;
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
    // The box follows its longest text within its limits, also for texts added after it shows;
    // the limits, made for the design font, grow with a larger one.
    const double grown = LayoutScale::ofFontAlike();
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumWidth(qRound(minWidth * grown));
    combo->setMaximumWidth(qRound(maxWidth * grown));
    combo->setFixedHeight(qRound(height * grown));
    combo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *label = new QLabel(caption);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(combo);
    layout->addWidget(label);
    QAction *action = bar_->addWidget(host);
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
    if (item.Enabled())
        item.action()->trigger();
}

void Toolbar::showDropDown(ToolItem &item)
{
    MenuItem *menu = item.DropDownMenu();
    if (!menu)
        return;
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (QWidget *button = bar_->widgetForAction(item.action()))
        at = button->mapToGlobal(QPoint(0, button->height()));
    if (MenuItem *chosen = menu->PopUp(at))
        if (DropDownMenuAction)
            DropDownMenuAction(*this, item, *chosen);
}

} // namespace platform
