/*
 * Asks for a table name and an optional tick, and turns the button pressed into one DialogAnswer.
 * The constructor sets the frame and builds the controls but does not open the dialog; the sheet
 * and window forms call Open() in their own constructors, when the handlers bound here are in
 * place. Keys are routed through the buttons' Push(), so Return meets the same reserved name check
 * as a click on OK. Both ways out end in answerAndClose.
 */
#include "dialogs/InputCheckbox.h"

#include "core/Module1.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"

// The layout is kept by reference, not copied, so it must outlive the dialog; the forms pass
// constants of static storage.
InputCheckbox::InputCheckbox(const FormLayout &layout) : layout_(layout)
{
    Layout();
    CreateControls();
}

void InputCheckbox::Layout() { applyFrame(layout_.frame); }

void InputCheckbox::CreateControls()
{
    auto &prompt = newPromptLabel(QStringLiteral("StaticText1"), layout_.staticText1, QStringLiteral("Label:"));
    prompt.setLocks(true, true, true, false);
    auto &field = newEntryField(QStringLiteral("EditField1"), layout_.editField1);
    field.Open = platform::Bind(this, &InputCheckbox::EditField1_Open);
    auto &box = NewControl<platform::CheckBox>(QStringLiteral("CheckBox1"));
    const ControlPlace &b = layout_.checkBox1;
    box.setBounds(b.left, b.top, b.width, b.height);
    box.TabIndex = b.tabIndex;
    box.setCaption(QStringLiteral("Include Table content"));
    box.setTextFont(QStringLiteral("System"));
    box.setTextSize(10);
    box.setLocks(true, true, false, false);
    auto &ok = newButton(QStringLiteral("PushButton1"), layout_.pushButton1, QStringLiteral("OK"));
    ok.Action = platform::Bind(this, &InputCheckbox::PushButton1_Action);
    auto &cancel = newButton(QStringLiteral("PushButton2"), layout_.pushButton2, QStringLiteral("Cancel"));
    cancel.Action = platform::Bind(this, &InputCheckbox::PushButton2_Action);
    applyTabOrder();
}

platform::Label &InputCheckbox::StaticText1() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText1"));
}

platform::TextField &InputCheckbox::EditField1() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField1"));
}

platform::CheckBox &InputCheckbox::CheckBox1() const
{
    return ControlAs<platform::CheckBox>(QStringLiteral("CheckBox1"));
}

platform::PushButton &InputCheckbox::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}

platform::PushButton &InputCheckbox::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}

bool InputCheckbox::IsReservedName(const QString &name)
{
    // The whole text is compared without trimming: "Relationships" is refused, while
    // "relationships2" or the name with a leading blank passes.
    return name.compare(QLatin1String("relationships"), Qt::CaseInsensitive) == 0;
}

void InputCheckbox::EditField1_Open(platform::TextField &sender) { sender.SetFocus(); }

void InputCheckbox::PushButton1_Action(platform::PushButton &)
{
    const QString name = EditField1().Text();
    if (IsReservedName(name)) {
        platform::ui().MsgBox(QStringLiteral("This is a reserved word.  Please select another name for this table."));
        // Returning before answerAndClose keeps the dialog open with the typed name still in the
        // field.
        return;
    }
    DialogAnswer answer;
    answer.modalresponse = true;
    answer.writesText = true;
    answer.dialoguetext = name;
    answer.writesCheckbox = true;
    // A hidden box can still hold a tick, so its value counts only while it is visible.
    answer.dialoguecheckbox = CheckBox1().Visible() && CheckBox1().Value();
    answerAndClose(answer);
}

void InputCheckbox::PushButton2_Action(platform::PushButton &) { answerAndClose(cancelAnswer()); }

DialogAnswer InputCheckbox::cancelAnswer() const { return DialogAnswer{}; }

void InputCheckbox::Event_Open() { parentwindow = Module1::pwindow.window(); }

bool InputCheckbox::Event_KeyDown(const QString &key)
{
    if (isEscape(key))
        PushButton2().Push();
    else if (isReturnOrEnter(key))
        PushButton1().Push();
    return false;
}
