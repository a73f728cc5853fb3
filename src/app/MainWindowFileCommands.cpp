// The File menu's commands of the main window: closing, a new field, encrypting and
// decrypting the open database file, and removing stray characters from a database file.
#include "mainwindow/TABLEBROWSER.h"

#include "app/DatabaseKeyPrompt.h"
#include "core/GremlinRemover.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "help/HelpWindow.h"
#include "platform/UI.h"

bool TABLEBROWSER::_FileCloseDatabase_Action()
{
    closethedatabaseNEW();
    return false;
}

bool TABLEBROWSER::_FileCloseWindow_Action()
{
    Close();
    return false;
}

bool TABLEBROWSER::_FileNewField_Action()
{
    addrowtostructuretable();
    return true;
}

// The key is handed to the database and forgotten; it is never shown or kept.
bool TABLEBROWSER::_FileEncrypt_Action()
{
    if (!myrealdb)
        return true;
    std::optional<QString> key = DatabaseKeyPrompt::ask(DatabaseKeyPrompt::plainPrompt(), nullptr);
    if (!key)
        return true;
    if (key->isEmpty()) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("No Key was provided."));
        return true;
    }
    mySuperDb->encrypt(*key);
    key->clear();
    if (mySuperDb->errorcode() != 0) {
        platform::ui().Beep();
        platform::ui().MsgBox(mySuperDb->errormessage());
        return true;
    }
    isencrypted = true;
    platform::ui().MsgBox(QStringLiteral("Database successfully encrypted."));
    return true;
}

bool TABLEBROWSER::_FileDecrypt_Action()
{
    if (AMConnectedtoServer || !myrealdb)
        return true;
    mySuperDb->decrypt();
    if (mySuperDb->errorcode() != 0) {
        platform::ui().Beep();
        platform::ui().MsgBox(mySuperDb->errormessage());
        return true;
    }
    isencrypted = false;
    platform::ui().MsgBox(QStringLiteral("Database successfully decrypted."));
    return true;
}

// "Done." only after a cleaning that went through: a cancelled choice or a failure (which
// the remover has reported itself) says nothing more.
bool TABLEBROWSER::_FileRemoveGremlinsfromadatabase_Action()
{
    if (Module1::CleanUPADBFile())
        platform::ui().MsgBox(QStringLiteral("Done."));
    return true;
}

bool TABLEBROWSER::_FileDropDatabasefromServer_Action() { return true; }

bool TABLEBROWSER::_Untitled_Action() { return true; }

bool TABLEBROWSER::_HelpOpenHelp_Action()
{
    // An open help window only comes to the front, unchanged.
    HelpWindow::Shared().Show();
    return false;
}
