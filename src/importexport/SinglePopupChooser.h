#pragma once
// A chooser of one popup row: a prompt, a popup and OK / Cancel. Created, it copies the table
// names of the main window in Module1::pwindow (the rows of its table popup after the
// "Table Name" placeholder); a caller may replace the prompt and the rows before showing it.
// Answer: OK with a row chosen sets Module1::dialoguetext to the row's text and
// modalresponse True; OK with none says "Please select a table or hit cancel." and stays
// open; Cancel, Escape and the close box answer False. Return and Enter push OK.
// The two forms (SinglePopupModal, SinglePopupSheet) differ only in their layout tables and
// in which row they choose first. Build one per use.
#include "dialogs/GenericDialog.h"

class MainWindowBase;
namespace platform {
class PopupMenu;
}

class SinglePopupChooser : public GenericDialog {
    Q_OBJECT
public:
    struct FormLayout {
        DialogFrame frame;
        ControlPlace staticText1;
        ControlPlace popupMenu1;
        ControlPlace pushButton2;    // Cancel
        ControlPlace pushButton1;    // OK
        bool choosesMainWindowTable; // first choice: the main window's table (else, or without one, the first row)
        bool placesOverMainWindow;
    };

    QPointer<MainWindowBase> parentwindow; // the main window whose tables were copied

    platform::Label &StaticText1() const;      // prompt
    platform::PopupMenu &PopupMenu1() const;   // the choice
    platform::PushButton &PushButton1() const; // OK
    platform::PushButton &PushButton2() const; // Cancel

    void PushButton1_Action(platform::PushButton &sender);
    void PushButton2_Action(platform::PushButton &sender);
    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;

protected:
    explicit SinglePopupChooser(const FormLayout &layout);
    DialogAnswer cancelAnswer() const override { return DialogAnswer{}; }

private:
    void CreateControls();
    void copyMainWindowTables();

    const FormLayout &layout_;
};
