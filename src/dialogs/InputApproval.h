#pragma once
// The text input dialog: a prompt, one line of entry and OK / Cancel. It hands back the text
// exactly as typed (not trimmed, possibly empty) and can be moved by dragging its background.
// Answers: OK, Return and Enter give Module1::modalresponse True and Module1::dialoguetext
// the field's text; Cancel, Escape and the close box give False and leave dialoguetext as it
// stands. A caller asking for an encryption key turns on masked entry
// (EditField1().setPassword(true)) and reads the key with GenericDialog::TakeDialogueText(),
// so the key does not stay in the global. Forms: InputApprovalSheet and InputApprovalModal.
//
// Dragging: a press on the background (not on a control) remembers the pointer's screen
// position; every move while the button is held moves the window by the pointer's movement.
#include "dialogs/GenericDialog.h"

#include <cstdint>

class InputApproval : public GenericDialog {
    Q_OBJECT
public:
    struct FormLayout {
        DialogFrame frame;
        ControlPlace staticText1;
        ControlPlace editField1;
        ControlPlace pushButton3;
        ControlPlace pushButton4;
    };

    // Pointer's screen position at the last background press or drag step.
    int64_t startx = 0;
    int64_t starty = 0;
    // The main window the dialog serves (the sheet form takes Module1::pwindow when it
    // opens; a caller may set it). The dialog reads nothing through it.
    QPointer<platform::Window> parentwindow;

    platform::Label &StaticText1() const;      // prompt
    platform::TextField &EditField1() const;   // the answer
    platform::PushButton &PushButton3() const; // OK
    platform::PushButton &PushButton4() const; // Cancel

    void PushButton3_Action(platform::PushButton &sender);
    void PushButton4_Action(platform::PushButton &sender);
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y);
    bool Event_KeyDown(const QString &key) override;

protected:
    explicit InputApproval(const FormLayout &layout);
    DialogAnswer cancelAnswer() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Layout();
    void CreateControls();

    const FormLayout &layout_;
    QPoint pointer_;        // screen position of the mouse event being handled
    bool dragging_ = false; // a background press claimed the gesture
};
