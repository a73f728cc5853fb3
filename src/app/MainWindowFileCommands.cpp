// The File menu's commands of the main window: closing, a new field, encrypting and
// decrypting the open database file (on a task, the window answering meanwhile), and removing
// stray characters from a database file.
#include "app/MainWindowMenuCommands.h"

#include "mainwindow/MainWindowPage.h"
#include "mainwindow/TABLEBROWSER.h"
#include "app/App.h"
#include "dialogs/DatabaseKeyPrompt.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/sqlite/EncryptionReadiness.h"
#include "core/Module1.h"
#include "core/GremlinRemover.h"
#include "contentrows/ContentWriteRule.h"
#include "recordwrites/RowWriting.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "help/HelpWindow.h"
#include "platform/memory/SecretMemory.h"
#include "platform/ui/UI.h"
#include "schema/FacadeWorkCompletionTimer.h"
#include "schema/FacadeWorkThreadRB.h"
#include "schema/StructuralTasks.h"

#include <QtCore/QFileInfo>

// The last database closed offers what the start offers: a new window, whose start-up timer
// shows the file dialog when the setting asks for it, is made before this one closes, so the
// program ends only when that start is cancelled, as at start.
bool MainWindowMenuCommands::_FileCloseDatabase_Action()
{
    if (!window.myrealdb || TABLEBROWSER::openMainWindows().size() != 1) {
        window.closethedatabaseNEW();
        return false;
    }
    Module1::lastaevent.clear();
    // The fresh window stands where this one stood: one window seen to empty, not a second
    // one stepping aside from a window that goes.
    TABLEBROWSER::nextTakesPlaceOf(window);
    TABLEBROWSER &start = App::newMainWindow();
    window.closethedatabaseNEW();
    if (!window.IsClosed())
        start.Close(); // the close was refused (unsaved changes kept): nothing to start again
    return false;
}

bool MainWindowMenuCommands::_FileCloseWindow_Action()
{
    window.Close();
    return false;
}

bool MainWindowMenuCommands::_FileNewField_Action()
{
    // Its shortcut too opens no edit row in a window whose server is gone.
    if (window.AMConnectedtoServer && !(window.myServerdb && window.myServerdb->IsConnected()))
        return true;
    if (MainWindowPage *structure = window.pageAt(MainWindowPage::Structure))
        structure->newField();
    return true;
}

namespace {

// Another window of this program on the same file would go on writing to the file the
// conversion replaces, and what it wrote would be lost. The conversion's lock cannot see such
// a window: locks of one process do not exclude each other. Told as a lock held elsewhere is.
bool refusedForAnotherWindow(const TABLEBROWSER &window)
{
    const QString path = QFileInfo(window.myrealdb->DatabaseFile).canonicalFilePath();
    for (const TABLEBROWSER *other : TABLEBROWSER::openMainWindows()) {
        if (other == &window || !other->myrealdb || !other->myrealdb->IsConnected())
            continue;
        if (QFileInfo(other->myrealdb->DatabaseFile).canonicalFilePath() == path) {
            platform::ui().Beep();
            platform::ui().MsgBox(QStringLiteral("The database is in use by another program; "
                                                 "the database file was left unchanged."));
            return true;
        }
    }
    return false;
}

// What SQLCipher cannot read is refused, and what will not work in the encrypted file is named,
// before a key is asked for: the user decides knowing what the encrypted file loses.
bool readyForEncryption(const QString &path)
{
    const platform::EncryptionReadiness readiness = platform::EncryptionReadiness::of(path);
    if (const QString refusal = readiness.refusal(); !refusal.isEmpty()) {
        platform::ui().Beep();
        platform::ui().MsgBox(refusal);
        return false;
    }
    const QString question = readiness.question();
    return question.isEmpty() || platform::ui().Ask(question, 1 + 256) == platform::MsgBoxAnswer::Ok;
}

// The conversion runs on a task; its outcome is told once it has ended, and only then does the
// window count the file as encrypted or plain.
std::shared_ptr<FacadeWorkCompletionTimer> conversionCompletion(bool encrypted, const QString &success)
{
    auto timer = std::make_shared<FacadeWorkCompletionTimer>();
    timer->done = [encrypted, success](MainWindowBase &window, const QString &failure) {
        if (!failure.isEmpty()) {
            platform::ui().Beep();
            platform::ui().MsgBox(failure);
            return;
        }
        static_cast<TABLEBROWSER &>(window).isencrypted = encrypted;
        platform::ui().MsgBox(success);
    };
    return timer;
}

} // namespace

// The key is handed to the task that converts the file and forgotten there; it is never shown
// or kept.
bool MainWindowMenuCommands::_FileEncrypt_Action()
{
    if (!window.myrealdb || refusedForAnotherWindow(window) || !readyForEncryption(window.myrealdb->DatabaseFile))
        return true;
    std::optional<QString> key =
        DatabaseKeyPrompt::ask(DatabaseKeyPrompt::plainPrompt(), window.myrealdb->DatabaseFile, nullptr);
    if (!key)
        return true;
    if (key->isEmpty()) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("No Key was provided."));
        return true;
    }
    StructuralTasks::of(window).startdatabasework(
        [key = *key](SuperDatabaseClass &db, FacadeWorkThreadRB &) mutable {
            db.encrypt(key);
            platform::SecretMemory::Wipe(key); // the database holds it now, or it failed
            return FacadeWorkThreadRB::failureOf(db);
        },
        conversionCompletion(true, QStringLiteral("Database successfully encrypted.")));
    platform::SecretMemory::Wipe(*key);
    return true;
}

bool MainWindowMenuCommands::_FileDecrypt_Action()
{
    if (window.AMConnectedtoServer || !window.myrealdb || refusedForAnotherWindow(window))
        return true;
    StructuralTasks::of(window).startdatabasework(
        [](SuperDatabaseClass &db, FacadeWorkThreadRB &) {
            db.decrypt();
            return FacadeWorkThreadRB::failureOf(db);
        },
        conversionCompletion(false, QStringLiteral("Database successfully decrypted.")));
    return true;
}

namespace {

// The cleaning writes the tables as the one write rule lets any write of them: the tables it
// refuses (a full-text index's shadow tables, an index whose text lives elsewhere) are left as
// they are, and a full-text index over a cleaned table's text that no trigger keeps is rebuilt
// in the same transaction, when the user, told so, asks for it.
void fitToWriteRule(Module1::GremlinJob &job)
{
    SQLiteDatabaseClass &db = *job.database;
    const ContentWriteRule::Query query = [&db](const QString &sql) { return db.SQLSelect(sql); };
    QStringList written;
    for (const QString &table : job.tables) {
        const ContentWriteRule rule = ContentWriteRule::ofStored(table, query);
        if (!rule.refusal.isEmpty())
            continue;
        written << table;
        for (const QString &index : RowWriting::askToRebuild(rule.unkeptIndexes, table))
            job.afterwards.push_back({table, ContentWriteRule::rebuildStatement(index)});
    }
    job.tables = written;
}

} // namespace

// "Done." only after a cleaning that went through: a cancelled choice or a failure (which
// is reported) says nothing more; what SQLite changed besides the cleaned rows is told first.
// The cleaning runs on a task, on a connection of its own, so the window answers meanwhile and
// its own connection is not held. Every window on the file, this one too, shows the cleaned
// rows through the file's change notice.
bool MainWindowMenuCommands::_FileRemoveGremlinsfromadatabase_Action()
{
    bool complete = false;
    std::optional<Module1::GremlinJob> job = Module1::PrepareCleanUp(&window, complete);
    if (!job) {
        if (complete)
            platform::ui().MsgBox(QStringLiteral("Done."));
        return true;
    }
    fitToWriteRule(*job);
    auto others = std::make_shared<QString>();
    auto timer = std::make_shared<FacadeWorkCompletionTimer>();
    timer->done = [others](MainWindowBase &, const QString &failure) {
        if (!failure.isEmpty()) {
            platform::ui().Beep();
            platform::ui().MsgBox(failure);
            return;
        }
        if (!others->isEmpty())
            platform::ui().MsgBox(QStringLiteral("SQLite changed other rows with it: %1.").arg(*others));
        platform::ui().MsgBox(QStringLiteral("Done."));
    };
    StructuralTasks::of(window).startdatabasework(
        [cleaning = std::move(*job), others](SuperDatabaseClass &, FacadeWorkThreadRB &) {
            return Module1::RunCleanUp(cleaning, others.get());
        },
        timer, false);
    return true;
}

bool MainWindowMenuCommands::_FileDropDatabasefromServer_Action() { return true; }

bool MainWindowMenuCommands::_Untitled_Action() { return true; }

bool MainWindowMenuCommands::_HelpOpenHelp_Action()
{
    // An open help window only comes to the front, unchanged.
    HelpWindow::Shared().Show();
    return false;
}
