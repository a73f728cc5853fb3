#include "platform/ui/ToolItem.h"

#include <QtGui/QAction>
#include <QtGui/QIcon>

namespace platform {

ToolItem::ToolItem(const QString &name, Style style, QAction *action) : name_(name), style_(style), action_(action) {}

ToolItem::~ToolItem() = default;

QString ToolItem::Caption() const { return action_->text(); }

void ToolItem::setCaption(const QString &caption) { action_->setText(caption); }

void ToolItem::setIcon(const PicturePtr &icon)
{
    icon_ = icon;
    action_->setIcon(icon ? icon->Icon() : QIcon());
}

// A push-style item has no checked state of its own, yet the window marks one as pushed (the
// BEGIN item while a transaction is open); the mark is kept on the action beside it.
static const char *const kPushedProperty = "qsPushed";

bool ToolItem::Pushed() const
{
    return action_->isCheckable() ? action_->isChecked() : action_->property(kPushedProperty).toBool();
}

void ToolItem::setPushed(bool pushed)
{
    if (!action_->isCheckable()) {
        action_->setProperty(kPushedProperty, pushed);
        return;
    }
    const bool blocked = action_->blockSignals(true);
    action_->setChecked(pushed);
    action_->blockSignals(blocked);
}

bool ToolItem::Enabled() const { return action_->isEnabled(); }

void ToolItem::setEnabled(bool enabled) { action_->setEnabled(enabled); }

bool ToolItem::Visible() const { return action_->isVisible(); }

void ToolItem::setVisible(bool visible) { action_->setVisible(visible); }

QString ToolItem::HelpTag() const { return action_->toolTip(); }

void ToolItem::setHelpTag(const QString &tag) { action_->setToolTip(tag); }

} // namespace platform
