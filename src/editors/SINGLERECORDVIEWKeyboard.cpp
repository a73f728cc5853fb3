// The single-record view's keyboard order: Tab goes through the field editors from the first
// row to the last, then the buttons from left to right (Close, Cancel, Update), and round
// again; Shift+Tab goes back. A field out of view is scrolled into it before it takes the
// focus, so every field is reached, also those the form has clipped away.
#include "editors/SINGLERECORDVIEW.h"

#include "editors/SingleRecViewScrollBar.h"
#include "editors/SingleRecordForm.h"
#include "platform/ui/PushButton.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include <algorithm>

namespace {

bool holdsFocus(const QWidget &widget)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == &widget || widget.isAncestorOf(focus));
}

} // namespace

std::vector<platform::Control *> SINGLERECORDVIEW::keyboardOrder() const
{
    std::vector<platform::Control *> order;
    for (int k = 1; k <= fieldcount; ++k)
        if (FormDataTextArea *editor = Editor(k))
            order.push_back(editor);
    for (platform::PushButton *button : {&PushButton1(), &PushButton2(), &PushButton3()})
        if (button->isVisible() && button->Enabled())
            order.push_back(button);
    return order;
}

void SINGLERECORDVIEW::scrollIntoView(const FormDataTextArea &editor)
{
    SingleRecViewScrollBar &bar = ScrollBar1();
    const int formBottom = Height() - SingleRecordForm::buttonStrip;
    const int home = int(editor.InitialTop);
    int value = bar.Value();
    // Above the form, the field comes back with the margin the first row has over it.
    if (home - value < 0)
        value = home - SingleRecordForm::rowTop(1);
    else if (home - value + editor.Height() > formBottom)
        value = home + editor.Height() - formBottom + 4;
    value = std::clamp(value, bar.Minimum(), bar.Maximum());
    if (value != bar.Value())
        bar.setValue(value);
}

bool SINGLERECORDVIEW::focusNextPrevChild(bool next)
{
    const std::vector<platform::Control *> order = keyboardOrder();
    if (order.empty())
        return platform::Window::focusNextPrevChild(next);
    const auto current =
        std::find_if(order.begin(), order.end(), [](const platform::Control *control) { return holdsFocus(*control); });
    const auto count = std::ptrdiff_t(order.size());
    std::ptrdiff_t at = current == order.end() ? (next ? -1 : count) : current - order.begin();
    at = ((at + (next ? 1 : -1)) % count + count) % count;
    platform::Control *target = order[size_t(at)];
    if (auto *editor = dynamic_cast<FormDataTextArea *>(target)) {
        scrollIntoView(*editor);
        editor->textEdit()->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    } else {
        target->SetFocus();
    }
    return true;
}
