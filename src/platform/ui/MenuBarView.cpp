#include "platform/ui/MenuBarView.h"

#include "platform/ui/Application.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/Window.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace platform {

namespace {

// The text controls' own editing, for the Edit menu's standard items that no command of the
// front window took. Returns whether the item is one of them.
template <class Editor> bool runStandardEdit(Editor *editor, const QString &item)
{
    if (item == QLatin1String("EditCut"))
        editor->cut();
    else if (item == QLatin1String("EditCopy"))
        editor->copy();
    else if (item == QLatin1String("EditPaste"))
        editor->paste();
    else if (item == QLatin1String("EditSelectAll"))
        editor->selectAll();
    else if (item == QLatin1String("EditUndo"))
        editor->undo();
    else
        return false;
    return true;
}

void runStandardEditOnFocus(const QString &item)
{
    QWidget *focused = QApplication::focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(focused)) {
        if (!runStandardEdit(line, item) && item == QLatin1String("EditClear") && line->hasSelectedText())
            line->del();
    } else if (auto *text = qobject_cast<QTextEdit *>(focused)) {
        if (!runStandardEdit(text, item) && item == QLatin1String("EditClear"))
            text->textCursor().removeSelectedText();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(focused)) {
        if (!runStandardEdit(plain, item) && item == QLatin1String("EditClear"))
            plain->textCursor().removeSelectedText();
    }
}

} // namespace

MenuBarView::MenuBarView(MenuBar *model, Window *window)
    : QObject(window), model_(model), window_(window), bar_(new QMenuBar(window))
{
    bar_->setNativeMenuBar(false);
    connect(model_, &MenuBar::itemChanged, this, &MenuBarView::onItemChanged);
    connect(model_, &MenuBar::childrenChanged, this, &MenuBarView::onChildrenChanged);
    rebuild();
    bar_->show();
    if (model_->WindowAttached)
        model_->WindowAttached(*window_);
}

MenuBarView::~MenuBarView() { delete bar_; }

void MenuBarView::setBarShown(bool shown) { bar_->setVisible(shown); }

MenuItem *MenuBarView::itemOf(const QAction *action)
{
    return reinterpret_cast<MenuItem *>(action->data().value<quintptr>());
}

namespace {

QAction *findAction(const QList<QAction *> &actions, const MenuItem *item)
{
    for (QAction *action : actions) {
        if (MenuBarView::itemOf(action) == item)
            return action;
        if (QMenu *menu = action->menu())
            if (QAction *found = findAction(menu->actions(), item))
                return found;
    }
    return nullptr;
}

} // namespace

QAction *MenuBarView::actionFor(const MenuItem *item) const { return findAction(bar_->actions(), item); }

void MenuBarView::rebuild()
{
    for (QAction *old : bar_->actions()) {
        bar_->removeAction(old);
        if (QMenu *menu = old->menu())
            menu->deleteLater();
    }
    for (int i = 0; i < model_->Count(); ++i) {
        MenuItem &top = model_->Item(i);
        QMenu *menu = bar_->addMenu(top.Text());
        menu->menuAction()->setData(QVariant::fromValue(reinterpret_cast<quintptr>(&top)));
        sync(menu->menuAction(), top);
        connect(menu, &QMenu::aboutToShow, this, &MenuBarView::onAboutToShow);
        fill(menu, top);
    }
}

// Old actions are removed at once but deleted later: the one being triggered may be among them
// (a command that changes its own menu).
void MenuBarView::fill(QMenu *menu, MenuItem &parent)
{
    for (QAction *old : menu->actions()) {
        menu->removeAction(old);
        if (QMenu *sub = old->menu(); sub && sub->parent() == menu)
            sub->deleteLater();
        else if (old->parent() == menu)
            old->deleteLater();
    }
    for (int i = 0; i < parent.Count(); ++i)
        addItem(menu, parent.Item(i));
}

QAction *MenuBarView::addItem(QMenu *menu, MenuItem &item)
{
    QAction *action;
    if (item.IsSeparator()) {
        action = menu->addSeparator();
    } else if (item.IsSubmenu()) {
        QMenu *sub = menu->addMenu(item.Text());
        connect(sub, &QMenu::aboutToShow, this, &MenuBarView::onAboutToShow);
        fill(sub, item);
        action = sub->menuAction();
    } else {
        action = menu->addAction(item.Text());
        connect(action, &QAction::triggered, this, [this, action] { onTriggered(action); });
        window_->addAction(action);
    }
    action->setData(QVariant::fromValue(reinterpret_cast<quintptr>(&item)));
    sync(action, item);
    return action;
}

void MenuBarView::sync(QAction *action, const MenuItem &item)
{
    if (!item.IsSeparator())
        action->setText(item.Text());
    action->setEnabled(item.Enabled());
    // Items without a caption (the bar's first menu, the last rows of the Import and Export
    // submenus) would show as blank rows: they are kept in the model but not shown.
    action->setVisible(item.Visible() && (item.IsSeparator() || !item.Text().isEmpty()));
    action->setCheckable(item.Checked());
    action->setChecked(item.Checked());
    if (!item.IsSubmenu() && !item.IsSeparator()) {
        action->setShortcut(item.shortcutSequence());
        action->setShortcutContext(Qt::WindowShortcut);
    }
}

void MenuBarView::onItemChanged(MenuItem *item)
{
    if (QAction *action = actionFor(item))
        sync(action, *item);
}

// Refills the nearest menu that shows the changed item's children (a leaf that just got
// children becomes a submenu: its parent is refilled).
void MenuBarView::onChildrenChanged(MenuItem *item)
{
    if (item == model_) {
        rebuild();
        return;
    }
    for (MenuItem *at = item; at && at != model_; at = at->Parent()) {
        QAction *action = actionFor(at);
        if (action && action->menu()) {
            fill(action->menu(), *at);
            return;
        }
    }
    rebuild();
}

void MenuBarView::onTriggered(QAction *action)
{
    MenuItem *item = itemOf(action);
    if (!item)
        return;
    // A check mark is the model's to set: undo Qt's own toggle.
    action->setChecked(item->Checked());
    QPointer<Window> window(window_);
    bool handled = false;
    if (Application *application = Application::instance())
        application->Guarded([&] { handled = model_->Dispatch(*item, window_); });
    else
        handled = model_->Dispatch(*item, window_);
    // A command that did not act leaves the item to the focused text control's own editing.
    if (!handled)
        runStandardEditOnFocus(item->Name());
    if (window)
        window->UpdateMenuItems();
}

void MenuBarView::onAboutToShow() { window_->UpdateMenuItems(); }

} // namespace platform
