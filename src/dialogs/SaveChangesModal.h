#pragma once
// The save-changes question: Save, Don't Save or Cancel, beside the program's logo. The main
// window's close check asks it while a transaction is open; the delete-all-records command
// reuses it with its own texts and captions. Answers, whatever the captions say:
//
//   button          keys                Module1::modalresponse   Module1::dialoguetext
//   PushButton1     Return, Enter       True                     "save"
//   PushButton3     Ctrl+D              False                    "dontsave"
//   PushButton2     Escape, close box   False                    "cancel"
//
// Build one per use: the next use starts again from the layout's texts.
#include "dialogs/GenericDialog.h"

namespace platform {
class Canvas;
}

class SaveChangesModal final : public GenericDialog {
    Q_OBJECT
public:
    SaveChangesModal();

    platform::Canvas &Canvas1() const;         // program icon
    platform::Label &StaticText1() const;      // the question
    platform::Label &StaticText2() const;      // "If you don't save..." note
    platform::PushButton &PushButton3() const; // "Don't Save"
    platform::PushButton &PushButton2() const; // Cancel
    platform::PushButton &PushButton1() const; // Save

    // PushButton1 destroys data (the delete-all-records question): Return presses
    // PushButton3, which keeps it, and PushButton1 needs a click or its mnemonic.
    void DestroysData();

    void PushButton3_Action(platform::PushButton &sender);
    void PushButton2_Action(platform::PushButton &sender);
    void PushButton1_Action(platform::PushButton &sender);
    bool Event_KeyDown(const QString &key) override;

protected:
    DialogAnswer cancelAnswer() const override;

private:
    void Layout();
    void CreateControls();
    static DialogAnswer answerWord(bool save, const char *word);
};
