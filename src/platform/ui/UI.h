#pragma once
// The one seam between the system and the user's desktop for everything that interrupts or
// answers: message boxes, beeps, the success sound, file dialogs, the clipboard and modal
// windows. Production installs the Qt-backed service; tests install a scripted one that
// records what was shown and answers as the test says (tests/support/ScriptedUI.h).
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QDialog;
class QWidget;

namespace platform {

class MenuItem;

// Buttons of a message box, as the runtime's MsgBox answers them.
enum class MsgBoxAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class UIService {
public:
    virtual ~UIService() = default;

    // Shows `text` with an OK button (the runtime's MsgBox), blocking until answered.
    virtual void MsgBox(const QString &text) = 0;
    // A question with the given buttons ("Yes"/"No"/"Cancel" style, `buttons` as the
    // runtime's MsgBox flags: 0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No, 5 Retry/Cancel;
    // plus 256 when the second button is the default, 512 the third, for a question whose
    // first button destroys data: Return presses the default button).
    virtual MsgBoxAnswer Ask(const QString &text, int buttons) = 0;
    // Shows `text` with OK and one more button captioned `action` (its mnemonic marked with &),
    // blocking until answered: true when that button was pressed. OK stays the default, so
    // Return and Escape answer false. Where no such box can be shown, the message alone.
    virtual bool MsgBoxWithAction(const QString &text, const QString & /*action*/)
    {
        MsgBox(text);
        return false;
    }
    virtual void Beep() = 0;
    // Plays the named sound of the Resources folder (e.g. "ding.wav").
    virtual void PlaySound(const QString &path) = 0;

    // File dialogs; an empty result means the user cancelled. `filters` are Qt name filters.
    virtual QString GetOpenFile(QWidget *parent, const QString &title, const QString &initialDir,
                                const QStringList &filters) = 0;
    virtual QString GetSaveFile(QWidget *parent, const QString &title, const QString &suggestedPath,
                                const QStringList &filters) = 0;
    virtual QString GetFolder(QWidget *parent, const QString &title, const QString &initialDir) = 0;

    virtual QString ClipboardText() = 0;
    virtual void SetClipboardText(const QString &text) = 0;

    // Runs a modal dialog (or a window-modal sheet) to its end and returns its result code.
    // Tests answer the dialog through its own controls before it returns.
    virtual int ShowModal(QDialog *dialog) = 0;

    // Shows the children of `menu` as a popup menu at `globalPos` (screen coordinates),
    // waits, and returns the item chosen (its Action has run) or null when dismissed.
    virtual MenuItem *PopUpMenu(MenuItem &menu, const QPoint &globalPos) = 0;
};

// The installed service (the Qt one unless a test installed another).
UIService &ui();
// Installs `service` and returns the one it replaced.
std::unique_ptr<UIService> installUI(std::unique_ptr<UIService> service);

} // namespace platform
