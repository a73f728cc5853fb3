#pragma once
// The server connection window: the small form in which the user gives the host, user,
// password, port and database of a cubeSQL server, picks a saved connection from the Saved
// popup, or stores the form as a saved connection. One window serves three roles, told apart
// only by the caption of its action button PushButton1:
//
//   "Connect"  connects `parentwindow` to the server (File > Connect, the start-up timer)
//   "Add"      appends the form to the saved connections (the Preferences window)
//   "Update"   replaces the saved connection being edited (the Preferences window)
//
// The window exists at most once (Shared()); a closed one is never reused. A connect that
// fails leaves the window open with the form as it was, so the user can correct and push
// again; every other outcome closes it. The password field masks its text; passwords of
// saved connections reach the disk only through the password store (keychain).
//
// A form for a new connection starts with the values last used to connect in this session (a
// connection lost, the user finds it as it was); the password is not kept with them: it is
// the saved connection's of the same host, port and user (from the keychain), or none.
#include "platform/ui/Window.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class ConnectionClass;
class TABLEBROWSER;
namespace platform {
class Label;
class PopupMenu;
class PushButton;
class TextField;
class Timer;
} // namespace platform

class connectionswindow : public platform::Window {
    Q_OBJECT
public:
    connectionswindow();
    ~connectionswindow() override;
    // The shared instance: the open window, or a fresh one with the layout's defaults.
    static connectionswindow &Shared();

    // What the user and password fields start with: empty, so no account or password is built
    // in. Settings, so that a site can preset them; the password field never shows it in clear.
    static inline QString defaultpassword;
    static inline QString defaultusername;

    // The values of the latest connection made through the form, the database as last
    // switched to; no password.
    struct LastConnection {
        QString host;
        QString user;
        QString port;
        QString database;
    };
    static inline std::optional<LastConnection> lastconnection;
    // The window connected to a server has switched to the database `name`.
    static void databaseswitched(const QString &name);

    // The main window that receives the connection (connect mode only).
    QPointer<TABLEBROWSER> parentwindow;
    // Update mode: the element of Prefsmodule::connections being edited (0: none).
    int64_t editedconnection = 0;
    // Called after Add and Update changed the saved connections, so that the window that
    // opened this one (the Preferences window) can refill its lists.
    std::function<void()> savedconnectionschanged;

    // The openers of the Preferences window: add mode, and update mode for the connection at
    // `index` of Prefsmodule::connections (its values and name in the form, focus on the name).
    void showForAdd(platform::Window &over);
    void showForUpdate(platform::Window &over, int64_t index);

    void Layout();
    void CreateControls();
    void _CreateControls0();
    platform::TextField &EditField6() const;   // connection name (when saving)
    platform::PopupMenu &PopupMenu1() const;   // saved connections
    platform::TextField &EditField1() const;   // host
    platform::TextField &EditField2() const;   // user
    platform::TextField &EditField3() const;   // password
    platform::TextField &EditField4() const;   // port
    platform::TextField &EditField5() const;   // database
    platform::Label &StaticText1() const;      // "Host:" caption
    platform::Label &StaticText3() const;      // "User:" caption
    platform::Label &StaticText4() const;      // "Password:" caption
    platform::Label &StaticText5() const;      // "Port:" caption
    platform::Label &StaticText6() const;      // "Database:" caption
    platform::Label &StaticText2() const;      // "Saved:" caption
    platform::Timer &Timer1() const;           // connects to the default connection at start
    platform::PushButton &PushButton1() const; // Connect
    platform::PushButton &PushButton2() const; // Cancel

    void PopupMenu1_Change(platform::PopupMenu &popup);
    void Timer1_Action();
    // Connect, Add or Update, by the button's caption.
    void PushButton1_Action(platform::PushButton &button);
    void PushButton2_Action(platform::PushButton &button);
    void Event_Open() override;
    // The password typed into the form is wiped with it: the connection keeps its own.
    void Event_Close() override;
    // Escape cancels, Return and Enter push the action button (once: the key is taken).
    bool Event_KeyDown(const QString &key) override;

    // The port text as a number: its leading number cut toward zero, 0 when there is none.
    static int64_t portnumber(const QString &text);

protected:
    // Modal over its window, the form keeps that window's menu shortcuts from it: the Quit key
    // quits here as it does there.
    bool event(QEvent *event) override;

private:
    // A saved connection with the form's values (host as typed, no name).
    std::shared_ptr<ConnectionClass> connectionFromForm() const;
    void fillForm(const ConnectionClass &connection);
    void fillFromLastConnection();
    void saveToFavorites();
    void connectParent();
    void addConnection();
    static bool refusedWithoutName(const QString &name);
    void updateConnection();

    std::unique_ptr<platform::Timer> timer1_;
};
