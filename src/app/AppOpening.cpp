// Bringing a database into a main window from the application: the desktop's request to open
// a document, File > New Window, File > Open Database..., File > Connect to CUBE SQL Server...
// Only the document request opens a file itself (in the first main window that has no
// database); the others make a new main window for their reason (and file), which its
// start-up timer acts on. Module1::lastaevent records the latest reason.
#include "app/App.h"

#include "dialogs/DatabaseKeyPrompt.h"
#include "core/DatabaseFileKind.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/system/FolderItem.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"

#include <QtCore/QDebug>

namespace {
constexpr int notADatabase = 26;
}

// No pauses: nothing here waits on the UI thread.
void App::Event_OpenDocument(const platform::FolderItem &file)
{
    Module1::lastaevent = QStringLiteral("odoc");
    qInfo("QuorSQLite Opening db from OpenDocument Event");
    if (!file.IsValid())
        return;
    TABLEBROWSER *window = tbrowsers.Ubound() < 1 ? nullptr : firstFreeWindow();
    if (!window) {
        newMainWindow(QStringLiteral("odoc"), std::make_shared<platform::FolderItem>(file));
        Prefsmodule::addrecentitem(file);
        return;
    }
    if (openDocumentIn(*window, file)) {
        window->setTitle(file.AbsolutePath());
        window->opentheconnection();
        Prefsmodule::addrecentitem(file);
    }
}

// Connects `window` to `file`, asking once for a key when the file looks encrypted. The
// window keeps its database object whatever the outcome, so later requests pass it by; after
// a refused key it is closed.
bool App::openDocumentIn(TABLEBROWSER &window, const platform::FolderItem &file)
{
    auto database = std::make_shared<SQLiteDatabaseClass>();
    window.myrealdb = database;
    database->AutoCommit = Prefsmodule::openfilesasautomcommit;
    database->DatabaseFile = file.NativePath();
    if (database->Connect())
        return true;
    QString prompt;
    const QString refusal = database->ErrorCode() == notADatabase ? DatabaseFileKind::refusal(file.NativePath())
                                                                  : QString();
    if (!refusal.isEmpty()) {
        platform::ui().MsgBox(refusal); // not a database at all: no key would open it
        return false;
    } else if (database->ErrorCode() == notADatabase) {
        prompt = DatabaseKeyPrompt::plainPrompt();
    } else if (database->ErrorMessage().contains(QLatin1String("Library routine called out of sequence"),
                                                 Qt::CaseInsensitive)) {
        qInfo("QuorSQLite Library routine called out of sequence error");
        prompt = DatabaseKeyPrompt::mayBeEncryptedPrompt();
    } else {
        platform::ui().MsgBox(database->ErrorMessage());
        return false;
    }
    std::optional<QString> key = DatabaseKeyPrompt::ask(prompt, file.NativePath(), &window);
    if (!key)
        return false;
    // The database object keeps the key: it reopens the file with it after a conversion.
    database->EncryptionKey = *key;
    if (database->Connect()) {
        window.isencrypted = true;
        return true;
    }
    platform::ui().Beep();
    platform::ui().MsgBox(QStringLiteral("This key does not authenticate"));
    window.Close();
    return false;
}

bool App::_FileNew_Action()
{
    Module1::lastaevent.clear();
    newMainWindow();
    return false;
}

bool App::_FileOpenRecent_Action() { return false; }

bool App::_FileOpenDatabase_Action()
{
    Module1::lastaevent.clear();
    FileOpenRecent().setEnabled(false);
    TABLEBROWSER &window = newMainWindow();
    if (!Prefsmodule::openfilenavsheet)
        window.presentthefiledialogue();
    FileOpenRecent().setEnabled(true);
    return false;
}

// The new window's start-up timer finds "server" and shows the server connection window
// within it. A server window in front whose connection was lost connects again in place.
bool App::_FileConnecttoREALSQLServer_Action()
{
    auto *front = dynamic_cast<TABLEBROWSER *>(platform::Window::FrontWindow());
    if (front && front->AMConnectedtoServer && front->myServerdb && !front->myServerdb->IsConnected()) {
        front->showserverconnection();
        return true;
    }
    auto *window = new TABLEBROWSER(QStringLiteral("server"));
    window->setDeleteOnClose(true);
    window->setWindowtoServerConnect();
    Module1::lastaevent = QStringLiteral("server");
    window->Show();
    return true;
}

bool App::_FileOpenSavedConnection_Action()
{
    if (Prefsmodule::connections.Ubound() < 1 &&
        platform::ui().Ask(QStringLiteral("There is no saved connection.  A connection is saved in the Connections "
                                          "form of File > Connect to CUBE SQL Server....  Open that form now?"),
                           1) != platform::MsgBoxAnswer::Ok)
        return true;
    return _FileConnecttoREALSQLServer_Action();
}
