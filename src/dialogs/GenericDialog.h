#pragma once
// The base of the answer dialogs (confirmation, text input, name input, save changes): the
// answer protocol they share and the building blocks of their layouts.
//
// Every use of a dialog builds its own object, so texts, captions and answers of one use
// never reach another:
//
//     GeneralApprovalSheet dialog;                       // built and opened
//     dialog.StaticText1().setText(QStringLiteral("..."));
//     dialog.ShowModalWithin(mainWindow);                // blocks until it has closed
//     if (Module1::modalresponse) { Module1::modalresponse = false; ... }
//
// Answer life of one dialog object:
//
//   built --show: globals cleared--> shown --button / key / close box--> answered, closed
//                                                                            |
//                        show returns: globals := this dialog's own answer <-+
//
// The buttons write their answer into the dialog and into the Module1 globals just before
// the dialog closes. The show writes the globals once more from the dialog's own answer when
// it returns: a sheet of one main window may be answered while a sheet of another is still
// open (their blocking shows nest), and each caller must read its own dialog's answer. The
// close box answers as the cancelling button.
//
// Use the dialog's own ShowModal/ShowModalWithin (not platform::Window's, which they hide):
// those clear and publish the answer.
#include "platform/ui/Window.h"

#include <QtCore/QPointer>

namespace platform {
class Label;
class PushButton;
class TextField;
} // namespace platform

// What one showing of a dialog answered. The flags say which globals the answer writes: an
// answer that leaves dialoguetext or dialoguecheckbox unchanged has them off.
struct DialogAnswer {
    bool modalresponse = false;
    bool writesText = false;
    QString dialoguetext;
    bool writesCheckbox = false;
    bool dialoguecheckbox = false;
};

// Place and tab index of one control in a layout table (window content coordinates).
struct ControlPlace {
    int left;
    int top;
    int width;
    int height;
    int tabIndex;
};

// The frame of a dialog form.
struct DialogFrame {
    const char *title;
    int width;
    int height;
    bool whiteBackground;
    bool resizeable;
    bool sheet = false; // belongs to a main window (see platform::Window::Frame)
};

class GenericDialog : public platform::Window {
    Q_OBJECT
public:
    // Clears the answer globals, shows the dialog application-modal and, once it has closed,
    // sets the globals from this dialog's answer.
    void ShowModal();
    // The same as a sheet: window-modal on `parent` (a main window).
    void ShowModalWithin(platform::Window *parent);

    bool Answered() const { return answered_; }
    const DialogAnswer &Answer() const { return answer_; }

    // Sets modalresponse and dialoguecheckbox False and dialoguetext empty.
    static void ClearAnswerGlobals();
    // Returns dialoguetext and empties it: for answers that are secrets (encryption keys),
    // which must not stay in a global once the caller has them.
    static QString TakeDialogueText();
    // Opens the dialog on a calling window as a sheet opens: from its title bar, centred across
    // its width, within the screen.
    void PlaceOver(const platform::Window &caller);

protected:
    GenericDialog();

    // Records `answer`, writes it into the globals and closes the window.
    void answerAndClose(const DialogAnswer &answer);
    // The answer of the cancelling button, which a close by the close box gives too.
    virtual DialogAnswer cancelAnswer() const = 0;

    // Applies a frame: title, content size, limits 64 x 64 to 32000 x 32000, background.
    void applyFrame(const DialogFrame &frame);
    // Makes the controls of the family's layouts, placed as the table row says.
    platform::Label &newPromptLabel(const QString &name, const ControlPlace &place, const QString &text);
    platform::PushButton &newButton(const QString &name, const ControlPlace &place, const QString &caption);
    platform::TextField &newEntryField(const QString &name, const ControlPlace &place);

    // For a question whose confirming answer destroys data (deletes rows, tables, fields or
    // views, rewrites values in bulk): `keeper`, a button that keeps the data, becomes the
    // default button and takes the focus, and Return presses it; `destroyer` answers only to
    // a click or to its mnemonic, Alt and the first letter of its caption, shown underlined.
    void keepDataByDefault(platform::PushButton &keeper, platform::PushButton &destroyer);
    // The button Return presses instead of the confirming one, or null.
    platform::PushButton *dataKeeper() const;

    // Key tests of the dialogs' key handlers (the key as Window::keyText gives it).
    static bool isEscape(const QString &key);
    static bool isReturnOrEnter(const QString &key);
    // Whether Ctrl (the Command key here) was held for the key being handled.
    bool CommandKeyDown() const { return commandKeyDown_; }

    void Event_Close() override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void publishAnswer() const;

    DialogAnswer answer_;
    bool answered_ = false;
    bool commandKeyDown_ = false;
    QPointer<platform::PushButton> keeper_;
};
