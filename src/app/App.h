#pragma once
// The application object: it starts the program (file types, menu bar, command binding,
// preferences, the first main window), keeps the list of open main windows, answers the
// desktop's requests to open the program, open documents and show it again, and saves the
// preferences when the program quits. Its menu commands are those that need no database
// window; they work also while no window is open.
//
// Open main windows (tbrowsers): element 0 is a placeholder that never holds a window; the
// windows stand from 1 on in the order in which they were made, so Ubound() < 1 means that
// none is open. A window enters the list while it is being made (when it takes the shared
// menu bar) and leaves it when it has closed or is destroyed.
#include "mainwindow/MainWindowShell.h"
#include "platform/ui/Application.h"
#include "platform/system/Array.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TABLEBROWSER;
class MainWindowBase;
class SessionSaveRequest;
namespace platform {
class FolderItem;
class MenuItem;
class Window;
} // namespace platform

// The application class with the program's version text.
class AppwVersion : public platform::Application {
    Q_OBJECT
public:
    QString MyVersion;
};

// The windows reach it through MainWindowShell::Shell, which it registers while it lives.
class App : public AppwVersion, public MainWindowShell::Shell {
    Q_OBJECT
public:
    App();
    ~App() override;
    // The application object (NilObjectException while there is none).
    static App &instance();

    platform::Array<TABLEBROWSER *> tbrowsers{nullptr};
    // The windows of tbrowsers, in its order, as the folders above the window see them.
    std::vector<MainWindowBase *> mainWindows() const override;
    // A window's request for another window: newMainWindow.
    void openMainWindow(const QString &reason, std::shared_ptr<platform::FolderItem> file) override;
    // A navigation over the windows has ended: naving is cleared.
    void stopNavigating() override;
    // While True, the enabling pass disables File > Open Recent.
    bool naving = false;
    bool aeoapp = false;
    bool aeodoc = false;

    void Constructor();
    // The session manager's request to save: every main window settles its work as Quit asks;
    // false when the user cancelled in one of them (the session should not end).
    bool CommitSessionData();
    // The answer to that request: where the user may be asked, the windows ask as Quit does, and
    // a Cancel in any of them asks the session not to end; where not, nothing is asked or done
    // (the session's end then rolls an open transaction back).
    void CommitDataRequested(SessionSaveRequest &request);

    // ---- start-up ----------------------------------------------------------------------
    // Runs the start-up sequence up to the event loop: file types, this object's menu bar and
    // command binding, the Open event, the first main window; the launch request for `files`
    // follows from the event loop.
    void StartUp(const QStringList &files);

    // ---- events ------------------------------------------------------------------------
    void Event_Open() override;
    void Event_OpenDocument(const platform::FolderItem &file) override;
    bool Event_HandleAppleEvent(const QString &eventClass, const QString &eventID) override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;
    bool Event_UnhandledException(const std::exception &error) override;

    // ---- menu commands -----------------------------------------------------------------
    bool _FilePreferences_Action();
    bool _FeedbackFileBugReport_Action();
    bool _FeedbackFileFeatureRequest_Action();
    bool _FileCheckfornewerversion_Action();
    bool _FileDontDing_Action();
    bool _HelpMySQLDocumentation_Action();
    bool _FileNew_Action();
    bool _FileOpenRecent_Action();
    bool _FileOpenDatabase_Action();
    bool _FileNewDatabase_Action();
    bool _FileConnecttoREALSQLServer_Action();
    // The Connections form, which lists the saved connections; with none saved, the user is
    // told so and offered the form to make one.
    bool _FileOpenSavedConnection_Action();
    bool _HelpAboutQuorMySQL_Action();

    // The two items application code reaches by name (NilObjectException without an
    // application, a menu bar or the item).
    static platform::MenuItem &FileDontDing();
    static platform::MenuItem &FileOpenRecent();

    // Creates a main window for the request (reason and file) and shows it (its Open event
    // runs); its start-up timer acts on the request.
    static TABLEBROWSER &newMainWindow(const QString &reason = {},
                                       std::shared_ptr<platform::FolderItem> file = nullptr);
    // The first registered main window without a local database, or null.
    TABLEBROWSER *firstFreeWindow() const;

private:
    void wireNeighbours();
    void removeUnfinishedConversions();
    void registerWindow(platform::Window &window);
    void forgetWindow(const TABLEBROWSER *window);
    void fillOpenRecent();
    bool openDocumentIn(TABLEBROWSER &window, const platform::FolderItem &file);
};

// Binds the application's commands to their item names (once, at start-up).
void _ApplicationAddMenuHandlers();
