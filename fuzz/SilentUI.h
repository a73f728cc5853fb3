#pragma once
// The UI service of the fuzz targets: every message box is answered at once and nothing is
// shown, so that a reader's messages cannot stop a run; what was said is counted.
#include "platform/ui/UI.h"

class SilentUI : public platform::UIService {
public:
    // Installs a silent service in place of the Qt one.
    static SilentUI &install();

    void MsgBox(const QString &text) override;
    platform::MsgBoxAnswer Ask(const QString &text, int buttons) override;
    void Beep() override {}
    void PlaySound(const QString &) override {}
    QString GetOpenFile(QWidget *, const QString &, const QString &, const QStringList &) override { return {}; }
    QString GetSaveFile(QWidget *, const QString &, const QString &, const QStringList &) override { return {}; }
    QString GetFolder(QWidget *, const QString &, const QString &) override { return {}; }
    QString ClipboardText() override { return {}; }
    void SetClipboardText(const QString &) override {}
    int ShowModal(QDialog *) override { return 0; }
    platform::MenuItem *PopUpMenu(platform::MenuItem &, const QPoint &) override { return nullptr; }

    int messages = 0;
};
