/*
 * Asks a three-way question and answers with a word as well as a Boolean. The constructor applies
 * the frame, creates the controls and then opens the dialog, so a caller can change texts or call
 * DestroysData() on finished controls before showing it. Each button builds its answer through
 * answerWord and hands it to answerAndClose, and the keys press the same buttons. Which button
 * Return presses depends on dataKeeper().
 */
#include "dialogs/SaveChangesModal.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "resources/Pictures.h"

namespace {
// Titled by what it asks, never by its class's name.
const DialogFrame saveChangesFrame = {"Save Changes", 453, 136, false, false, true};
const ControlPlace canvas1 = {20, 22, 64, 64, 0};
const ControlPlace staticText1 = {96, 22, 334, 37, 0};
const ControlPlace staticText2 = {96, 66, 320, 20, 0};
const ControlPlace pushButton3 = {96, 98, 109, 20, 0}; // tab order: Don't Save, Cancel, Save
const ControlPlace pushButton2 = {246, 98, 85, 20, 1};
const ControlPlace pushButton1 = {343, 98, 87, 20, 2};
} // namespace

SaveChangesModal::SaveChangesModal()
{
    Layout();
    CreateControls();
    Open();
}

void SaveChangesModal::Layout()
{
    // The frame goes first; the flags are then edited from what the window has at that point, so
    // its other flags are kept.
    applyFrame(saveChangesFrame);
    // A close box and a minimise button, no maximise button.
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::WindowMinimizeButtonHint);
}

void SaveChangesModal::CreateControls()
{
    auto &logo = NewControl<platform::Canvas>(QStringLiteral("Canvas1"));
    logo.setBounds(canvas1.left, canvas1.top, canvas1.width, canvas1.height);
    logo.setBackdrop(logo64());
    auto &question = newPromptLabel(QStringLiteral("StaticText1"), staticText1,
                                    QStringLiteral("Do you want to save changes to this database before closing?"));
    question.setTextSize(0);
    auto &consequence = newPromptLabel(QStringLiteral("StaticText2"), staticText2,
                                       QStringLiteral("If you don't save, your changes will be lost."));
    consequence.setMultiline(false);
    consequence.setBold(false);
    consequence.setTextSize(11);
    auto &dontSave = newButton(QStringLiteral("PushButton3"), pushButton3, QStringLiteral("Don't Save"));
    dontSave.Action = platform::Bind(this, &SaveChangesModal::PushButton3_Action);
    auto &cancel = newButton(QStringLiteral("PushButton2"), pushButton2, QStringLiteral("Cancel"));
    cancel.Action = platform::Bind(this, &SaveChangesModal::PushButton2_Action);
    auto &save = newButton(QStringLiteral("PushButton1"), pushButton1, QStringLiteral("Save"));
    save.Action = platform::Bind(this, &SaveChangesModal::PushButton1_Action);
    // Runs after the last control is created, so that the order can take in all three buttons.
    applyTabOrder();
}

platform::Canvas &SaveChangesModal::Canvas1() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas1")); }

platform::Label &SaveChangesModal::StaticText1() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText1"));
}

platform::Label &SaveChangesModal::StaticText2() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText2"));
}

platform::PushButton &SaveChangesModal::PushButton3() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton3"));
}

platform::PushButton &SaveChangesModal::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}

platform::PushButton &SaveChangesModal::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}

// Sets writesText for each of the three answers, so even Cancel replaces the dialogue text, unlike
// Cancel in the input dialogs. The word is read as Latin-1.
DialogAnswer SaveChangesModal::answerWord(bool save, const char *word)
{
    DialogAnswer answer;
    answer.modalresponse = save;
    answer.writesText = true;
    answer.dialoguetext = QString::fromLatin1(word);
    return answer;
}

// Names PushButton3 as the button that keeps the data and PushButton1 as the one that destroys it.
// Event_KeyDown reads the choice back through dataKeeper().
void SaveChangesModal::DestroysData() { keepDataByDefault(PushButton3(), PushButton1()); }

void SaveChangesModal::PushButton1_Action(platform::PushButton &) { answerAndClose(answerWord(true, "save")); }

void SaveChangesModal::PushButton3_Action(platform::PushButton &) { answerAndClose(answerWord(false, "dontsave")); }

void SaveChangesModal::PushButton2_Action(platform::PushButton &) { answerAndClose(cancelAnswer()); }

// Cancel and Don't Save both give False, so a caller must read the word to tell "cancel" from
// "dontsave".
DialogAnswer SaveChangesModal::cancelAnswer() const { return answerWord(false, "cancel"); }

bool SaveChangesModal::Event_KeyDown(const QString &key)
{
    // By default Return presses PushButton1 and answers True with "save"; after DestroysData() it
    // presses PushButton3 and answers False with "dontsave". The D shortcut needs the command key
    // and ignores case, so a plain d does nothing here.
    if (isEscape(key))
        PushButton2().Push();
    else if (CommandKeyDown() && key.compare(QLatin1String("d"), Qt::CaseInsensitive) == 0)
        PushButton3().Push();
    else if (isReturnOrEnter(key))
        (dataKeeper() ? *dataKeeper() : PushButton1()).Push();
    return false;
}
