#include "dialogs/DatabaseKeyPrompt.h"

#include "core/Module1.h"
#include "dialogs/InputApprovalSheet.h"
#include "platform/ui/Label.h"
#include "platform/memory/SecretMemory.h"
#include "platform/ui/TextField.h"

#include <QtCore/QFileInfo>

QString DatabaseKeyPrompt::plainPrompt() { return QStringLiteral("Encryption Key:"); }

QString DatabaseKeyPrompt::mayBeEncryptedPrompt()
{
    return QStringLiteral("This database may be encrypted.") + QChar(13) + QStringLiteral("Encryption Key:");
}

QString DatabaseKeyPrompt::textFor(const QString &prompt, const QString &filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    return name.isEmpty() ? prompt : name + QChar(13) + prompt;
}

QString DatabaseKeyPrompt::titleFor(const QString &filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    return name.isEmpty() ? QStringLiteral("Encryption Key") : name;
}

// The key leaves the sheet in one string: the field is emptied with its undo steps and the
// dialog global taken, and a cancelled key is wiped.
std::optional<QString> DatabaseKeyPrompt::ask(const QString &prompt, const QString &filePath, platform::Window *within)
{
    // Every key stroke lands in this process's memory, in places no wipe reaches: from the
    // prompt's first moment on, no core file or other process may read it.
    platform::SecretMemory::KeepOutOfDumps();
    QString typed;
    QString answered;
    {
        InputApprovalSheet sheet;
        sheet.setTitle(titleFor(filePath));
        sheet.StaticText1().setText(textFor(prompt, filePath));
        sheet.EditField1().setPassword(true);
        if (within)
            sheet.ShowModalWithin(within);
        else
            sheet.ShowModal();
        typed = sheet.EditField1().TakeText();
        answered = InputApprovalSheet::TakeDialogueText();
    }
    if (!Module1::modalresponse) {
        platform::SecretMemory::Wipe(answered);
        platform::SecretMemory::Wipe(typed);
        return std::nullopt;
    }
    Module1::modalresponse = false;
    platform::SecretMemory::Wipe(typed); // shares the answer's characters: only let go
    return answered;
}
