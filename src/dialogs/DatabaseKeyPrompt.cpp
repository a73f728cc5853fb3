#include "dialogs/DatabaseKeyPrompt.h"

#include "core/Module1.h"
#include "dialogs/InputApprovalSheet.h"
#include "platform/Label.h"
#include "platform/SecretMemory.h"
#include "platform/TextField.h"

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

// The key leaves the sheet in one string: the field is emptied with its undo steps and the
// dialog global taken, and a cancelled key is wiped.
std::optional<QString> DatabaseKeyPrompt::ask(const QString &prompt, const QString &filePath, platform::Window *within)
{
    QString typed;
    QString answered;
    {
        InputApprovalSheet sheet;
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
    // A typed key is in this process's memory from now on, in places no wipe reaches.
    platform::SecretMemory::KeepOutOfDumps();
    return answered;
}
