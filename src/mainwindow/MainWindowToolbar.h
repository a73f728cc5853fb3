#pragma once
// The main window's toolbar at work: the transaction items' states, the presses of its items
// (page buttons, AutoCommit, BEGIN, ROLLBACK, COMMIT), the server database chooser, and the
// reload of the pages after a rollback. A part of the window, made when the window binds its
// toolbar; only the window's own files, the menu commands and tests include this header.
#include "mainwindow/WindowPart.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class MyToolbarPopup;
class SuperDatabaseClass;
class TABLEBROWSER;
namespace platform {
class MenuItem;
class ToolItem;
class Toolbar;
} // namespace platform

class MainWindowToolbar : public WindowPart {
public:
    explicit MainWindowToolbar(TABLEBROWSER &window);
    ~MainWindowToolbar() override;
    static MainWindowToolbar &of(TABLEBROWSER &window) { return WindowPart::of<MainWindowToolbar>(window); }

    // The window whose toolbar and connection this is.
    TABLEBROWSER &window;

    void SetToolbarToIntransaction();
    void SetToolbarToBeginTransaction();
    void SetToolbarToAutocommit();
    // Every transaction item off: the window has no connection to act on.
    void SetToolbarToDisconnected();
    // The state that the commit mode and the window's transaction flag give: an open
    // transaction shows ROLLBACK and COMMIT in either mode (a BEGIN typed on the SQL Query page
    // opens one in AutoCommit mode too), else the mode's own state.
    void showTransactionState();
    // Runs a press of a toolbar item: page buttons, AutoCommit, BEGIN, ROLLBACK, COMMIT.
    void Toolbar11_Action(platform::Toolbar &sender, platform::ToolItem &item);
    // A choice in a tool button's drop-down menu: a server database to switch to.
    void Toolbar11_DropDownMenuAction(platform::Toolbar &sender, platform::ToolItem &item, platform::MenuItem &chosen);
    // Reads the page on show again after a successful rollback.
    void reloadaftertherollback();
    // Reads the content grid again after a successful commit pressed on the Query page.
    void reloadafterthequerycommit();
    // Hooks the COMMIT command calls for the page shown, just before it commits.
    void commitcontentchanges() {}
    void commitcustomquerychanges() {}
    void commitstructurechanges() {}
    void commitrelationshipchanges() {}
    // Ends the open transaction with COMMIT (`commitIt`) or ROLLBACK on the window's connection,
    // on a task while it is a server's; then `then` with whether it ended, a failure told (as
    // of unknown outcome when the reply was cut) and the window shown as the connection is.
    void endOpenTransaction(bool commitIt, std::function<void(bool ended)> then);
    // Tells the facade's last error (a statement of the toolbar or of the close's commit failed).
    void reportSqlError();
    void reportSqlError(const QString &message);
    // The database popup in the toolbar's "Database" item (made when the window opens).
    std::unique_ptr<MyToolbarPopup> myToolbarPopup1;

private:
    // What a statement of the toolbar left, read on the thread that ran it.
    struct Ended {
        int64_t code = 0;
        QString message;
        bool thrown = false; // the statement's task ended in an exception, told by nobody yet
    };
    // Runs `statement` on the window's connection (on a task while it is a server's, see
    // ServerWait), then `after` on the UI thread with what it left.
    void onConnection(std::function<void(SuperDatabaseClass &)> statement, std::function<void(const Ended &)> after);
    // Whether `ended` failed: then told (unless the facade told it already), the flag brought
    // back to the connection's state and a lost server shown.
    bool failed(const Ended &ended, bool toldAlready);
    // The presses of AutoCommit, BEGIN, and ROLLBACK or COMMIT.
    void switchCommitMode();
    void beginTransaction();
    void endTransaction(bool commitIt);
};
