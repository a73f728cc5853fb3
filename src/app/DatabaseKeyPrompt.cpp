/*
 * Asks for a database key in a modal sheet and returns the typed text, or no value on cancel. The
 * answer comes back through static state, so it can be read after the sheet is destroyed.
 */
#include "app/DatabaseKeyPrompt.h"

#include "core/Module1.h"
#include "dialogs/InputApprovalSheet.h"
#include "platform/Label.h"
#include "platform/TextField.h"

QString DatabaseKeyPrompt::plainPrompt() { return QStringLiteral("Encryption Key:"); }

QString DatabaseKeyPrompt::mayBeEncryptedPrompt()
{
    return QStringLiteral("This database may be encrypted.") + QChar(13) + QStringLiteral("Encryption Key:");
}

std::optional<QString> DatabaseKeyPrompt::ask(const QString &prompt, platform::Window *within)
{
    {
        InputApprovalSheet sheet;
        sheet.StaticText1().setText(prompt);
        sheet.EditField1().setPassword(true);
        if (within)
            sheet.ShowModalWithin(within);
        else
            sheet.ShowModal();
    }
    if (!Module1::modalresponse) {
        // Taken on cancel too, and discarded. An empty key that was approved still counts as a
        // value.
        InputApprovalSheet::TakeDialogueText();
        return std::nullopt;
    }
    Module1::modalresponse = false;
    return InputApprovalSheet::TakeDialogueText();
}
