/*
 * Presents one toolbar entry whose caption, pushed, enabled, visible and help states live in its
 * QAction, so a change made here shows wherever that action is shown. The action must stay alive
 * as long as these methods are called. The picture is kept here as well, since the action holds
 * only a QIcon made from it.
 */
#include "platform/ToolItem.h"

#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

namespace platform {

ToolItem::ToolItem(const QString &name, Style style, QAction *action) : name_(name), style_(style), action_(action)
{
}

ToolItem::~ToolItem() = default;

QString ToolItem::Caption() const { return action_->text(); }

void ToolItem::setCaption(const QString &caption) { action_->setText(caption); }

void ToolItem::setIcon(const PicturePtr &icon)
{
    icon_ = icon;
    action_->setIcon(icon ? QIcon(QPixmap::fromImage(icon->Image())) : QIcon());
}

bool ToolItem::Pushed() const { return action_->isChecked(); }

void ToolItem::setPushed(bool pushed)
{
    // Setting the state from code emits no toggled signal; the earlier blocking state is put back
    // afterwards, so a caller's own block survives.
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
