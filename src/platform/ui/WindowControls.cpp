/*
 * Tracks a window's controls in two records that must agree: a list in order of adding, and a map
 * keyed by name and index for lookup. AddControl fills both and removeControl empties both,
 * renumbering a set's later members. Both hold guarded pointers, so a control deleted elsewhere
 * turns null and Controls() skips it. The tab order and the choice of default and cancel buttons
 * are worked out from that list on each call, so they follow the controls' current state.
 */
#include "platform/ui/WindowControls.h"

#include "platform/ui/MainWindowRole.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ReadingOrder.h"
#include "platform/ui/Toolbar.h"

#include <QtWidgets/QApplication>

#include <algorithm>

namespace platform {

WindowControls::WindowControls(QWidget *parent) : QDialog(parent), content_(new QWidget(this)) {}

WindowControls::~WindowControls()
{
    // The controls go with the content area; silence and forget them first so none reports
    // back to a window that is half gone (hiding the dialog below still moves the focus).
    for (const QPointer<Control> &control : controls_)
        if (control)
            control->muteEvents();
    registry_.clear();
    controls_.clear();
}

QString WindowControls::registryKey(const QString &name, int index)
{
    // The separator keeps set members apart from plain names: member 2 of "Row" cannot collide
    // with a control named "Row2".
    return index < 0 ? name : name + QChar(0x1f) + QString::number(index);
}

void WindowControls::AddControl(Control *control, const QString &name, int index)
{
    control->attach(name, index);
    if (auto *bar = qobject_cast<Toolbar *>(control)) {
        placeToolbar(bar);
    } else {
        // Read before the parent changes, because Qt moves a reparented widget to (0, 0).
        const QRect bounds(control->Left(), control->Top(), control->Width(), control->Height());
        control->setParent(content_);
        control->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    }
    // A second control added under the same key takes over the entry; the first stays in the list
    // but can no longer be found by name.
    registry_[registryKey(name, index)] = control;
    controls_.push_back(control);
    // Qt hides a widget when its parent changes, so its visibility has to be settled again last.
    control->updateShown();
}

Control *WindowControls::FindControl(const QString &name, int index) const
{
    auto found = registry_.find(registryKey(name, index));
    return found == registry_.end() ? nullptr : found->second.data();
}

std::vector<Control *> WindowControls::Controls() const
{
    std::vector<Control *> list;
    for (const auto &control : controls_)
        if (control)
            list.push_back(control);
    return list;
}

std::vector<int> WindowControls::SetIndexes(const QString &name) const
{
    std::vector<int> indexes;
    for (Control *control : Controls())
        if (control->Index() >= 0 && control->Name() == name)
            indexes.push_back(control->Index());
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void WindowControls::removeControl(Control *control)
{
    auto found = registry_.find(registryKey(control->Name(), control->Index()));
    // A control whose entry was taken over by a later one must neither erase that entry nor
    // renumber the set.
    const bool registered = found != registry_.end() && found->second == control;
    if (registered)
        registry_.erase(found);
    std::erase_if(controls_, [control](const QPointer<Control> &c) { return c == control || !c; });
    if (registered && control->Index() >= 0)
        closeSetGap(control->Name(), control->Index());
    if (toolbar_ == control)
        toolbar_ = nullptr;
}

// Members of a set keep contiguous indexes: those above a closed member move down by one, in
// ascending order so that each takes the place just freed.
void WindowControls::closeSetGap(const QString &name, int closedIndex)
{
    for (int index = closedIndex + 1;; ++index) {
        auto member = registry_.find(registryKey(name, index));
        if (member == registry_.end() || !member->second)
            break;
        // Copied out first, since erasing the entry destroys the pointer it holds. Closing 1 in a
        // set of 0 to 3 turns 2 into 1 and 3 into 2, then stops at the missing 4.
        Control *moved = member->second;
        registry_.erase(member);
        moved->attach(name, index - 1);
        registry_[registryKey(name, index - 1)] = moved;
    }
}

void WindowControls::updateControlsShown()
{
    for (Control *control : Controls())
        if (!control->Container())
            control->updateShown();
}

void WindowControls::applyTabOrder()
{
    std::vector<Control *> stops;
    for (Control *control : Controls()) {
        // A control built on a Qt widget takes the focus through that widget.
        const QWidget *taker = control->focusProxy() ? control->focusProxy() : control;
        if (taker->focusPolicy() & Qt::TabFocus)
            stops.push_back(control);
    }
    const std::vector<Control *> order = readingOrder(std::move(stops));
    // Links neighbours front to back, A to B and then B to C; with fewer than two stops nothing
    // happens.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

namespace {
bool usable(const PushButton *button) { return button->ShownInWindow() && button->Enabled(); }
} // namespace

// A usable button marked as default wins. Otherwise the sole usable button that is not a cancel
// button serves, except in a main window: OK with Cancel gives OK, but OK, Apply and Cancel give
// null.
PushButton *WindowControls::DefaultButton() const
{
    PushButton *cancel = CancelButton();
    PushButton *only = nullptr;
    int others = 0;
    for (Control *control : Controls())
        if (auto *button = qobject_cast<PushButton *>(control); button && usable(button)) {
            if (button->Default())
                return button;
            if (button != cancel && !button->Cancel()) {
                only = button;
                ++others;
            }
        }
    return others == 1 && !isMainWindow(this) ? only : nullptr;
}

PushButton *WindowControls::CancelButton() const
{
    PushButton *captioned = nullptr;
    for (Control *control : Controls())
        if (auto *button = qobject_cast<PushButton *>(control); button && usable(button)) {
            if (button->Cancel())
                return button;
            // Only a fallback: the loop goes on, so a later button flagged as cancel still wins.
            if (!captioned && button->Caption() == QLatin1String("Cancel"))
                captioned = button;
        }
    return isMainWindow(this) ? nullptr : captioned;
}

void WindowControls::ClearFocus()
{
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

} // namespace platform
