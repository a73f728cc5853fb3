#pragma once
// The name input dialog with check box: the name of a new table and, optionally, whether it
// receives the rows of the table it copies ("Include Table content"). Answers: OK, Return and
// Enter give Module1::modalresponse True, Module1::dialoguetext the name exactly as typed and
// Module1::dialoguecheckbox the tick (False while the caller has hidden the box); Cancel,
// Escape and the close box give False and leave the other two as they stand. The reserved
// table name "relationships" (in any case, the whole text) is refused with a message and the
// dialog stays open. Forms: InputCheckboxSheet and InputCheckboxModal; the window form places
// itself over the main window in Module1::pwindow when it opens.
#include "dialogs/GenericDialog.h"

namespace platform {
class CheckBox;
}

class InputCheckbox : public GenericDialog {
    Q_OBJECT
public:
    struct FormLayout {
        DialogFrame frame;
        ControlPlace staticText1;
        ControlPlace editField1;
        ControlPlace checkBox1;
        ControlPlace pushButton1;
        ControlPlace pushButton2;
    };

    // The main window the dialog serves: Module1::pwindow when it opened.
    QPointer<platform::Window> parentwindow;

    platform::Label &StaticText1() const;      // prompt
    platform::TextField &EditField1() const;   // the answer
    platform::CheckBox &CheckBox1() const;     // the option
    platform::PushButton &PushButton1() const; // OK
    platform::PushButton &PushButton2() const; // Cancel

    void EditField1_Open(platform::TextField &sender);
    void PushButton1_Action(platform::PushButton &sender);
    void PushButton2_Action(platform::PushButton &sender);
    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;

    // True for the one table name the program keeps for itself.
    static bool IsReservedName(const QString &name);

protected:
    explicit InputCheckbox(const FormLayout &layout);
    DialogAnswer cancelAnswer() const override;

private:
    void Layout();
    void CreateControls();

    const FormLayout &layout_;
};
