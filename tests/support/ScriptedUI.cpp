#include "support/ScriptedUI.h"

#include "platform/ui/Quitting.h"
#include "platform/ui/MenuItem.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <utility>

ScriptedUI &ScriptedUI::instance() { return dynamic_cast<ScriptedUI &>(platform::ui()); }

void ScriptedUI::reset()
{
    messages.clear();
    messageOwners.clear();
    beeps = 0;
    sounds.clear();
    answers.clear();
    askButtons.clear();
    actionAnswers.clear();
    actionCaptions.clear();
    openFiles.clear();
    saveFiles.clear();
    saveFilters.clear();
    saveProposals.clear();
    fileDialogs.clear();
    whileFileDialogShows = nullptr;
    dialogActions.clear();
    modalTitles.clear();
    clipboard.clear();
    popupMenus.clear();
    popupPositions.clear();
    popupChoices.clear();
}

void ScriptedUI::MsgBox(const QString &text)
{
    messages << text;
    messageOwners << QApplication::activeWindow();
}

bool ScriptedUI::MsgBoxWithAction(const QString &text, const QString &action)
{
    MsgBox(text);
    actionCaptions << action;
    if (actionAnswers.empty())
        return false;
    const bool answer = actionAnswers.front();
    actionAnswers.pop_front();
    return answer;
}

platform::MsgBoxAnswer ScriptedUI::Ask(const QString &text, int buttons)
{
    messages << text;
    messageOwners << QApplication::activeWindow();
    askButtons << buttons;
    if (answers.empty())
        return platform::MsgBoxAnswer::Cancel;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

namespace {
QString takeFront(std::deque<QString> &queue)
{
    if (queue.empty())
        return {};
    QString value = queue.front();
    queue.pop_front();
    return value;
}
} // namespace

QString ScriptedUI::GetOpenFile(QWidget *, const QString &prompt, const QString &, const QStringList &)
{
    fileDialogs << prompt;
    if (auto meanwhile = std::exchange(whileFileDialogShows, nullptr))
        meanwhile();
    return takeFront(openFiles);
}

QString ScriptedUI::GetSaveFile(QWidget *, const QString &prompt, const QString &suggestedPath,
                                const QStringList &filters)
{
    fileDialogs << prompt;
    saveProposals << suggestedPath;
    saveFilters << filters;
    return takeFront(saveFiles);
}

QString ScriptedUI::GetFolder(QWidget *, const QString &prompt, const QString &)
{
    fileDialogs << prompt;
    return takeFront(openFiles);
}

namespace {

// A dialog its action left open (the dialog closes itself when its work ends) may stay this long.
constexpr int kLeftOpenMs = 60000;

} // namespace

// Runs the scripted action on the shown dialog. A dialog left open by an action that failed
// (its button was not there, a check stopped it) would hold the test in the dialog's loop for
// good: it is closed as Escape closes it, and so is one that stays open far longer
// than any work it waits for.
void ScriptedUI::actOn(QDialog *dialog, const std::function<void(QDialog *)> &action)
{
    const int before = failures ? failures() : 0;
    action(dialog);
    if (!dialog->isVisible())
        return;
    if (failures && failures() != before) {
        if (fail)
            fail(QStringLiteral("the dialog \"%1\" was closed after its scripted action failed")
                     .arg(dialog->windowTitle()));
        dialog->reject();
        return;
    }
    QTimer::singleShot(kLeftOpenMs, dialog, [this, dialog = QPointer<QDialog>(dialog)] {
        if (!dialog || !dialog->isVisible())
            return;
        if (fail)
            fail(QStringLiteral("the dialog \"%1\" stayed open %2 s after its scripted action, and was closed")
                     .arg(dialog->windowTitle())
                     .arg(kLeftOpenMs / 1000));
        dialog->reject();
    });
}

int ScriptedUI::ShowModal(QDialog *dialog)
{
    modalTitles << dialog->windowTitle();
    std::function<void(QDialog *)> action = [](QDialog *d) { d->reject(); };
    if (!dialogActions.empty()) {
        action = std::move(dialogActions.front());
        dialogActions.pop_front();
    }
    QTimer::singleShot(0, dialog, [this, dialog, action] { actOn(dialog, action); });
    // As the real service does: a quit finds the window and closes it as its Cancel does.
    const platform::Quitting::BoxShown shown(dialog);
    return dialog->exec();
}

// The first item whose text is the scripted answer is chosen, as a click on it would; a
// separator is never chosen.
platform::MenuItem *ScriptedUI::PopUpMenu(platform::MenuItem &menu, const QPoint &globalPos)
{
    QStringList texts;
    for (int i = 0; i < menu.Count(); ++i)
        texts << menu.Item(i).Text();
    popupMenus << texts;
    popupPositions << globalPos;
    const QString answer = takeFront(popupChoices);
    for (int i = 0; i < menu.Count(); ++i) {
        platform::MenuItem &item = menu.Item(i);
        if (!answer.isEmpty() && item.Text() == answer && !item.IsSeparator()) {
            item.RunAction();
            return &item;
        }
    }
    return nullptr;
}
