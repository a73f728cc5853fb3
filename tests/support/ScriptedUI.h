#pragma once
// The UI service tests install: it records every message, beep and sound, answers questions
// and file dialogs from queues the test fills, and lets a test act on a modal dialog (press
// its buttons with real input events) while the dialog runs. A modal dialog with no scripted
// action is closed as if by its close box, so a test never hangs on an unexpected dialog.
#include "platform/ui/UI.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <deque>
#include <functional>

class ScriptedUI : public platform::UIService {
public:
    // The installed scripted service (the test main installs one for every test program).
    static ScriptedUI &instance();
    // Forgets everything recorded and every queued answer.
    void reset();

    QStringList messages; // every MsgBox and Ask text, in order
    // The window each of them opened over (the active one, as the production boxes take it).
    QList<QPointer<QWidget>> messageOwners;
    int beeps = 0;
    QStringList sounds;
    std::deque<platform::MsgBoxAnswer> answers; // for Ask; Cancel when empty
    QList<int> askButtons;                      // the buttons flags of every Ask, in order
    std::deque<bool> actionAnswers;             // for MsgBoxWithAction; OK (false) when empty
    QStringList actionCaptions;                 // the extra button of every MsgBoxWithAction, in order
    std::deque<QString> openFiles;              // for GetOpenFile / GetFolder; "" (cancel) when empty
    std::deque<QString> saveFiles;              // for GetSaveFile; "" (cancel) when empty
    QStringList fileDialogs;                    // the prompt of every file dialog shown, in order
    QList<QStringList> saveFilters;             // the name filters of every save dialog shown, in order
    QStringList saveProposals;                  // the path every save dialog proposed, in order
    // Run while the next file dialog is up (before it answers): what happens meanwhile.
    std::function<void()> whileFileDialogShows;
    std::deque<std::function<void(QDialog *)>> dialogActions; // for ShowModal
    QStringList modalTitles;                                  // window titles of every modal dialog shown
    QString clipboard;
    // Popup menus: each shown menu's item texts ("-" for a separator) and screen position;
    // each answer is the text of the item to choose, "" to dismiss (dismissed when empty).
    QList<QStringList> popupMenus;
    QList<QPoint> popupPositions;
    std::deque<QString> popupChoices;
    // Set by the test main (kept by reset): how many failures the running test has had, and a
    // failure to add to it; with them a dialog that a failed action left open is closed.
    std::function<int()> failures;
    std::function<void(const QString &)> fail;

    void MsgBox(const QString &text) override;
    platform::MsgBoxAnswer Ask(const QString &text, int buttons) override;
    bool MsgBoxWithAction(const QString &text, const QString &action) override;
    void Beep() override { ++beeps; }
    void PlaySound(const QString &path) override { sounds << path; }
    QString GetOpenFile(QWidget *, const QString &, const QString &, const QStringList &) override;
    QString GetSaveFile(QWidget *, const QString &, const QString &, const QStringList &) override;
    QString GetFolder(QWidget *, const QString &, const QString &) override;
    QString ClipboardText() override { return clipboard; }
    void SetClipboardText(const QString &text) override { clipboard = text; }
    int ShowModal(QDialog *dialog) override;
    platform::MenuItem *PopUpMenu(platform::MenuItem &menu, const QPoint &globalPos) override;

private:
    void actOn(QDialog *dialog, const std::function<void(QDialog *)> &action);
};
