/*
 * Shows messages, questions and dialogs in nested event loops that block the caller until
 * answered; while Quitting answers boxes, messages and questions return their escape answer
 * without being shown.
 */
#pragma once
// The production UI service: real Qt message boxes, file dialogs, clipboard and sound.
#include "platform/ui/UI.h"

namespace platform {

class QtUI : public UIService {
public:
    void MsgBox(const QString &text) override;
    // The low three bits of buttons pick the set, bits 8 and 9 the default's index: 0x104 asks
    // Yes/No with No as default.
    MsgBoxAnswer Ask(const QString &text, int buttons) override;
    bool MsgBoxWithAction(const QString &text, const QString &action) override;
    void Beep() override;
    void PlaySound(const QString &path) override;
    // Gives an empty string when cancelled.
    QString GetOpenFile(QWidget *parent, const QString &title, const QString &initialDir,
                        const QStringList &filters) override;
    QString GetSaveFile(QWidget *parent, const QString &title, const QString &suggestedPath,
                        const QStringList &filters) override;
    QString GetFolder(QWidget *parent, const QString &title, const QString &initialDir) override;
    QString ClipboardText() override;
    void SetClipboardText(const QString &text) override;
    int ShowModal(QDialog *dialog) override;
    MenuItem *PopUpMenu(MenuItem &menu, const QPoint &globalPos) override;
};

} // namespace platform
