// File > New Database...: asks where the new database file goes, creates it and opens it in
// a new main window. A file that already exists is opened as it is, never erased.
#include "app/App.h"

#include "dialogs/DatabaseKeyPrompt.h"
#include "dialogs/FileDialogs.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"

namespace {

constexpr int notADatabase = 26;

// Connects the new window's database after CreateDatabaseFile failed to, asking for a key
// when the file looks encrypted. False leaves the window without an open database.
bool connectWithKey(TABLEBROWSER &window, SQLiteDatabaseClass &database)
{
    const bool looksEncrypted = database.ErrorCode() == notADatabase;
    const bool outOfSequence =
        database.ErrorMessage().contains(QLatin1String("Library routine called out of sequence"), Qt::CaseInsensitive);
    if (!looksEncrypted && !outOfSequence) {
        platform::ui().MsgBox(database.ErrorMessage());
        return false;
    }
    if (outOfSequence && !looksEncrypted)
        qInfo("QuorSQLite Library routine called out of sequence error");
    const QString prompt = looksEncrypted ? DatabaseKeyPrompt::plainPrompt()
                                          : DatabaseKeyPrompt::mayBeEncryptedPrompt();
    std::optional<QString> key = DatabaseKeyPrompt::ask(prompt, database.DatabaseFile, nullptr);
    if (!key)
        return false;
    database.EncryptionKey = *key;
    if (database.Connect()) {
        window.isencrypted = true;
        return true;
    }
    // A refused key is answered as every other opening answers it.
    platform::ui().Beep();
    platform::ui().MsgBox(QStringLiteral("This key does not autheticate..."));
    window.Close();
    return false;
}

} // namespace

bool App::_FileNewDatabase_Action()
{
    Module1::lastaevent.clear();
    const platform::FolderItem file = FileDialogs::GetSaveFolderItem(
        platform::Window::FrontWindow(), QStringLiteral("REALSQLdb"), QStringLiteral("Newdb.rdb"));
    if (!file.IsValid())
        return true;
    FileOpenRecent().setEnabled(false);
    // Naming the file keeps the new window's start-up timer from showing the open dialog.
    TABLEBROWSER &window = newMainWindow(QString(), std::make_shared<platform::FolderItem>(file));
    auto database = std::make_shared<SQLiteDatabaseClass>();
    window.myrealdb = database;
    database->DatabaseFile = file.NativePath();
    // A file that exists is opened as it is; whether it is a readable database shows in
    // the Connect that follows.
    if (database->CreateDatabaseFile() && (database->Connect() || connectWithKey(window, *database))) {
        database->AutoCommit = Prefsmodule::openfilesasautomcommit;
        window.setTitle(file.AbsolutePath());
        window.opentheconnection();
    }
    FileOpenRecent().setEnabled(true);
    return true;
}
