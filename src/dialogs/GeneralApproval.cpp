/*
 * Runs a question with a confirming and a cancelling button on top of the answer protocol of
 * GenericDialog. Construction builds the controls from a layout table; showing first enlarges the
 * window if the question needs more room. Clicks and keys end in the same two button actions,
 * which hand an answer to answerAndClose.
 */
#include "dialogs/GeneralApproval.h"

#include "core/Module1.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>

#include <algorithm>

// Only a reference to the table is kept, so the table must outlive the dialog.
GeneralApproval::GeneralApproval(const FormLayout &layout) : layout_(layout)
{
    Layout();
    CreateControls();
}

void GeneralApproval::Layout() { applyFrame(layout_.frame); }

void GeneralApproval::CreateControls()
{
    auto &message =
        newPromptLabel(QStringLiteral("StaticText1"), layout_.staticText1, QString::fromUtf8(layout_.placeholder));
    message.setLocks(true, true, true, true);
    auto &confirm = newButton(QStringLiteral("PushButton1"), layout_.pushButton1, QStringLiteral("Okay"));
    confirm.Action = platform::Bind(this, &GeneralApproval::PushButton1_Action);
    auto &cancel = newButton(QStringLiteral("PushButton2"), layout_.pushButton2, QStringLiteral("Cancel"));
    cancel.Action = platform::Bind(this, &GeneralApproval::PushButton2_Action);
    // The buttons stay below the question, which grows with the window.
    confirm.setLocks(false, false, true, true);
    // Replaces the left and top locks that newButton has set.
    cancel.setLocks(false, false, true, true);
    applyTabOrder();
}

platform::Label &GeneralApproval::StaticText1() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText1"));
}

platform::PushButton &GeneralApproval::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}

platform::PushButton &GeneralApproval::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}

void GeneralApproval::DestroysData() { keepDataByDefault(PushButton2(), PushButton1()); }

void GeneralApproval::PushButton1_Action(platform::PushButton &)
{
    DialogAnswer answer;
    // The text and checkbox flags stay off, so confirming leaves those two globals alone.
    answer.modalresponse = true;
    answerAndClose(answer);
}

void GeneralApproval::PushButton2_Action(platform::PushButton &) { answerAndClose(cancelAnswer()); }

void GeneralApproval::showEvent(QShowEvent *event)
{
    fitToText();
    GenericDialog::showEvent(event);
}

void GeneralApproval::fitToText()
{
    platform::Label &question = StaticText1();
    // A question that already scrolls was sized by an earlier show and must not grow the window
    // again.
    if (question.ScrollsText())
        return;
    const int missing = question.label()->heightForWidth(question.Width()) - question.Height();
    if (missing <= 0)
        return;
    const QScreen *shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    const int tallest = shownOn ? shownOn->availableGeometry().height() * 3 / 4 : 600;
    // The upper bound is never below the current height, as std::clamp requires. A window 147 high
    // that lacks 60 grows to 207. With 1000 pixels available the limit is 750, so one lacking 700
    // gains only 603 and its question scrolls.
    const int grown = std::clamp(Height() + missing, Height(), std::max(Height(), tallest));
    if (grown - Height() < missing)
        question.setScrollsText();
    setContentSize(Width(), grown);
}

DialogAnswer GeneralApproval::cancelAnswer() const { return DialogAnswer{}; }

void GeneralApproval::Event_Open() { parentwindow = Module1::pwindow.window(); }

bool GeneralApproval::Event_KeyDown(const QString &key)
{
    // After DestroysData the keeper is the cancelling button, so Return and Escape then press the
    // same one.
    if (isEscape(key))
        PushButton2().Push();
    else if (isReturnOrEnter(key))
        (dataKeeper() ? *dataKeeper() : PushButton1()).Push();
    return false;
}
