// Opening a local database file into a main window: the key prompt, the open-file dialog,
// the start-up opening and closing the database.
#include "dialogs/DatabaseKeyPrompt.h"
#include "core/DatabaseFileKind.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/MainWindowShell.h"
#include "mainwindow/MyToolbarPopup.h"
#include "mainwindow/MainWindowToolbar.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/system/FolderItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/system/SpecialFolder.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

namespace {
constexpr int notADatabase = 26; // SQLite's SQLITE_NOTADB: encrypted, or no database at all

const QString timerOpeningLine = QStringLiteral("QuorSQLite Opening db from Timer 1 Event");
const QString dialogueOpeningLine = QStringLiteral("QuorSQLite Opening db from presentfiledialoge Event");

// The prompt for a failed first connection, or "" when the failure is not one a key may cure.
QString keyPromptFor(const SQLiteDatabaseClass &database, const QString &openingline)
{
    if (database.ErrorCode() == notADatabase) {
        if (!openingline.isEmpty())
            qDebug().noquote() << openingline;
        qDebug().noquote() << "QuorSQLite db error 26: database encrypted";
        return DatabaseKeyPrompt::plainPrompt();
    }
    if (database.ErrorMessage().contains(QLatin1String("Library routine called out of sequence"),
                                         Qt::CaseInsensitive)) {
        qDebug().noquote() << "QuorSQLite Library routine called out of sequence error";
        return DatabaseKeyPrompt::mayBeEncryptedPrompt();
    }
    return QString();
}

std::shared_ptr<SQLiteDatabaseClass> newDatabaseFor(const QString &filePath)
{
    auto database = std::make_shared<SQLiteDatabaseClass>();
    database->DatabaseFile = filePath;
    return database;
}

// Open-file dialogs of main windows now up. The platform's own dialog need not be a Qt modal
// widget, so the start-up openings wait on this count too: no key prompt comes up behind or
// over a file dialog.
int fileDialogsUp = 0;

struct FileDialogShown {
    FileDialogShown() { ++fileDialogsUp; }
    ~FileDialogShown() { --fileDialogsUp; }
    FileDialogShown(const FileDialogShown &) = delete;
    FileDialogShown &operator=(const FileDialogShown &) = delete;
};

} // namespace

bool TABLEBROWSER::openthedatabasefile(const QString &filePath, const QString &openingline)
{
    myrealdb = newDatabaseFor(filePath);
    SQLiteDatabaseClass &database = *myrealdb;
    // The connection commits as the preferences say a file opens; the window's mode says the same.
    database.AutoCommit = Prefsmodule::openfilesasautomcommit;
    if (database.Connect())
        return true;
    // A file that cannot be a database (an SQL dump, say) is named for what it is, not asked for a key.
    const QString refusal = database.ErrorCode() == notADatabase ? DatabaseFileKind::refusal(filePath) : QString();
    if (!refusal.isEmpty()) {
        platform::ui().MsgBox(refusal);
        return false;
    }
    const QString prompt = keyPromptFor(database, openingline);
    if (prompt.isEmpty()) {
        platform::ui().MsgBox(database.ErrorMessage());
        return false;
    }
    std::optional<QString> key = DatabaseKeyPrompt::ask(prompt, filePath, nullptr);
    if (!key)
        return false;
    database.EncryptionKey = *key;
    key->fill(QChar(0));
    const bool connected = database.Connect();
    // The database keeps its key for later connections of its own; nothing else does.
    if (connected) {
        isencrypted = true;
        return true;
    }
    platform::ui().Beep();
    platform::ui().MsgBox(QStringLiteral("This key does not authenticate"));
    Close();
    return false;
}

void TABLEBROWSER::presentthefiledialogue()
{
    const std::shared_ptr<platform::FolderItem> &start = Module1::dialogueinitialdirectory;
    const QString initialDir = start && start->Exists() ? start->NativePath()
                                                        : platform::SpecialFolder::Desktop().NativePath();
    QString chosen;
    {
        const FileDialogShown shown;
        chosen = platform::ui().GetOpenFile(this, QStringLiteral("Select an SQLite database file"), initialDir,
                                            QStringList());
    }
    if (chosen.isEmpty()) {
        // While the dialog was up, a document request may have opened a file (or a server
        // connection) into this window: only a window that still holds nothing closes.
        if (!myrealdb && !myServerdb)
            Close();
        MainWindowShell::stopNavigating();
        return;
    }
    const platform::FolderItem file(chosen);
    Module1::dialogueinitialdirectory = std::make_shared<platform::FolderItem>(file.Parent());
    if (openthedatabasefile(file.NativePath(), dialogueOpeningLine)) {
        myrealdb->setDatabaseName(file.DisplayName());
        MainWindowToolbar::of(*this).myToolbarPopup1->addItemWithTitle(file.DisplayName());
        MainWindowToolbar::of(*this).myToolbarPopup1->selectItemWithTitle(file.DisplayName());
        Prefsmodule::lastdirectory = file.AbsolutePath();
        Prefsmodule::addrecentitem(file);
        setTitle(file.AbsolutePath());
        opentheconnection();
    }
    MainWindowShell::stopNavigating();
}

namespace {
bool sameFile(const SQLiteDatabaseClass &database, const platform::FolderItem &file)
{
    return database.DatabaseFile == file.NativePath();
}

void setOpenRecentEnabled(TABLEBROWSER &window, bool enabled)
{
    try {
        window.MenuItemNamed(QStringLiteral("FileOpenRecent")).setEnabled(enabled);
    } catch (const platform::NilObjectException &) {
        // A window without the shared menu bar has no Open Recent item to switch.
    }
}

// The launch with no file named: offer the open-file dialog when the setting says so.
void offerFileDialogue(TABLEBROWSER &window)
{
    setOpenRecentEnabled(window, false);
    if (Prefsmodule::openfilenavsheet)
        window.presentthefiledialogue();
    setOpenRecentEnabled(window, true);
}

// The finishing steps of the start-up opening. A handed-over document is consumed: the
// request is done, so neither this window nor the next takes it up again.
void finishTimerOpening(TABLEBROWSER &window, const platform::FolderItem &file, bool handedOver)
{
    window.setTitle(file.AbsolutePath());
    window.opentheconnection();
    if (handedOver)
        window.openingfile.reset();
}

void openNamedFile(TABLEBROWSER &window, bool handedOver)
{
    const platform::FolderItem file = *window.openingfile;
    if (window.openthedatabasefile(file.NativePath(), timerOpeningLine))
        finishTimerOpening(window, file, handedOver);
    else if (!window.IsClosed())
        window.Close(); // the window was made for this file, which did not open
}

// A document for a window that meanwhile holds another file: the held database is never
// swapped behind the user's back; the document opens in a window of its own.
void openInNewWindow(TABLEBROWSER &window)
{
    Module1::lastaevent = QStringLiteral("odoc");
    MainWindowShell::openMainWindow(QStringLiteral("odoc"), std::move(window.openingfile));
}

bool reasonIs(const QString &reason, const QString &word) { return reason.compare(word, Qt::CaseInsensitive) == 0; }
} // namespace

void TABLEBROWSER::Timer1_Action()
{
    // One prompt at a time: while another dialog (a key prompt, a file dialog) is up, the
    // start-up opening waits for it to close. A window closed meanwhile opens nothing.
    if (IsClosed())
        return;
    if (QApplication::activeModalWidget() || fileDialogsUp > 0) {
        QTimer::singleShot(250, this, [this] { Timer1_Action(); });
        return;
    }
    // The first window is made before the launch request arrives, so its reason is read as
    // the timer fires: a start with files has by then recorded "odoc" and opened its file into
    // this window, and no open dialog is offered over it. A window made for a reason of its
    // own keeps it, and the file stays the one the window was made for.
    if (openingreason.isEmpty() && !openingfile &&
        (reasonIs(Module1::lastaevent, QStringLiteral("odoc")) ||
         reasonIs(Module1::lastaevent, QStringLiteral("oapp"))))
        openingreason = Module1::lastaevent;
    const bool named = openingfile != nullptr;
    // A command given before the timer fired (File > Connect...) changes the latest request: a
    // window the launch request has opened its file into already offers no open dialog over it.
    const bool empty = !myrealdb && !myServerdb;
    if (openingreason.isEmpty()) {
        if (!named && empty)
            offerFileDialogue(*this);
        else if (named && (!myrealdb || !sameFile(*myrealdb, *openingfile)))
            openNamedFile(*this, false);
    } else if (reasonIs(openingreason, QStringLiteral("oapp"))) {
        if (!named && empty)
            offerFileDialogue(*this);
    } else if (reasonIs(openingreason, QStringLiteral("odoc"))) {
        if (!named)
            return;
        if (!myrealdb || myrealdb->DatabaseFile.isEmpty())
            openNamedFile(*this, true);
        else if (!sameFile(*myrealdb, *openingfile))
            openInNewWindow(*this);
    } else if (reasonIs(openingreason, QStringLiteral("server"))) {
        showserverconnection();
    }
}

void TABLEBROWSER::closethedatabaseNEW()
{
    if (myrealdb) {
        Close();
        return;
    }
    platform::ui().Beep();
    platform::ui().MsgBox(QStringLiteral("No database was open."));
}
