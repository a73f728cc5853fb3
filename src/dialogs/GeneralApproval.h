#pragma once
// The confirmation dialog: a message and two buttons, the confirming one (PushButton1,
// "Okay") and the cancelling one (PushButton2, "Cancel"). Callers write the message and may
// recaption the buttons; a caption never changes what a button answers. Answer:
// Module1::modalresponse True for the confirming button, Return and Enter; False for the
// cancelling button, Escape and the close box. The two forms (GeneralApprovalModal,
// GeneralApprovalSheet) differ only in their layout tables.
#include "dialogs/GenericDialog.h"

class GeneralApproval : public GenericDialog {
    Q_OBJECT
public:
    // Frame and control places of one form.
    struct FormLayout {
        DialogFrame frame;
        ControlPlace staticText1;
        ControlPlace pushButton2;
        ControlPlace pushButton1;
        const char *placeholder; // the message shown until the caller writes one
    };

    // The main window the dialog serves: Module1::pwindow when it opened; a caller may
    // replace it. The dialog reads nothing through it.
    QPointer<platform::Window> parentwindow;

    platform::Label &StaticText1() const;      // the question
    platform::PushButton &PushButton1() const; // Okay
    platform::PushButton &PushButton2() const; // Cancel

    // The confirming button destroys data: Return and Escape both press Cancel, and the
    // confirming button needs a click or its mnemonic (call it once its caption is set).
    void DestroysData();

    void PushButton1_Action(platform::PushButton &sender);
    void PushButton2_Action(platform::PushButton &sender);
    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;

protected:
    explicit GeneralApproval(const FormLayout &layout);
    DialogAnswer cancelAnswer() const override;
    void showEvent(QShowEvent *event) override;

private:
    void Layout();
    void CreateControls();
    // A question longer than its place: the dialog grows to show it whole, up to most of the
    // screen's height, its buttons moving down with its bottom edge; beyond that the question
    // scrolls in its place. Either way no button covers the text.
    void fitToText();

    const FormLayout &layout_;
};
