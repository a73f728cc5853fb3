// Connecting a main window to a cubeSQL server and switching between its databases.
#include "core/Module1.h"
#include "sqltext/SqlVocabulary.h"
#include "core/SuperDatabaseClass.h"
#include "controls/ResultListbox.h"
#include "mainwindow/MyToolbarPopup.h"
#include "mainwindow/ServerConnectionWindow.h"
#include "mainwindow/MainWindowToolbar.h"
#include "mainwindow/TABLEBROWSER.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/SqlText.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"
#include "platform/cubesql/CubeSQLServer.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>

#include <utility>

namespace {
// The port text's leading number, cut toward zero; 0 when it does not begin with one.
int64_t portNumber(const QString &text) { return int64_t(platform::Val(text)); }

std::shared_ptr<platform::CubeSQLServer> newClient(const QString &host, const QString &user, const QString &password,
                                                   const QString &portText, const QString &database)
{
    auto client = std::make_shared<platform::CubeSQLServer>();
    client->Host = host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ? QStringLiteral("127.0.0.1")
                                                                                      : host;
    client->UserName = user;
    client->Password = password;
    client->Port = portNumber(portText);
    client->setDatabaseName(database);
    return client;
}

// The rows go with the connection, and so does an edit pending in one of them (the server
// has lost whatever its transaction held): the failure that showed the loss has told the user,
// so the table chooser emptied after it finds no edit to report again.
void dropPendingEdit(listboxcanvasClass &grid)
{
    if (grid.activecell && grid.activecell->editing())
        grid.activecell->Event_LostFocus();
    grid.recordwasedited = false;
    grid.dirtycols.Redim(0);
    grid.editrow = grid.editcolumn = grid.focusrow = -1;
}

bool useDatabase(platform::CubeSQLServer &server, const QString &name)
{
    server.SQLExecute(MyToolbarPopup::useDatabaseStatement(name));
    if (server.ErrorCode() == 0)
        return true;
    platform::ui().MsgBox(QStringLiteral("Error while opening database: ") + name + QStringLiteral(" Error: ") +
                          server.ErrorMessage());
    return false;
}
} // namespace

bool TABLEBROWSER::connecttoserver(const QString &host, const QString &user, const QString &password,
                                   const QString &portText, const QString &database)
{
    if (connecting_)
        return false;
    connecting_ = true;
    const auto done = qScopeGuard([this] { connecting_ = false; });
    const std::shared_ptr<platform::CubeSQLServer> client = newClient(host, user, password, portText, database);
    watchConnection(*client);
    myServerdb = client;
    toldWhileConnecting_.clear();
    // A connection lost while connecting (a reply out of step) shows once the connecting is over.
    const auto showLoss = qScopeGuard([this, client] {
        connecting_ = false;
        const QString told = std::exchange(toldWhileConnecting_, QString());
        if (myServerdb == client && AMConnectedtoServer && !client->IsConnected() && !windowclosing)
            showConnectionLoss(told);
    });
    platform::CubeSQLServer &server = *client;
    // The login's wait shows over the connection form the user pressed Connect in, not behind it.
    QWidget *form = QApplication::activeModalWidget();
    server.WaitOwner = form && form->isVisible() ? form : static_cast<QWidget *>(this);
    const bool loggedIn = server.Connect();
    server.WaitOwner = this;
    if (!loggedIn) {
        platform::ui().MsgBox(server.ErrorMessage());
        server.Close(); // a refused login keeps no copy of the password: the form still has it
        return false;
    }
    // Connected again: the title and the SQL page's error line no longer tell of the old one.
    outofsteptold_ = false;
    if (serverconnectionlost_) {
        serverconnectionlost_ = false;
        setTitle(titleBeforeLoss_);
    }
    ControlAs<platform::Label>(QStringLiteral("StaticText4")).setText(QStringLiteral("Last Error Message"));
    server.SQLExecute(QStringLiteral("SET AUTOCOMMIT TO ON"));
    AMConnectedtoServer = true;
    if (!server.IsConnected())
        return true; // lost at once: shown so when connecting is over
    if (server.ErrorCode() != 0) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("Server is not set to AUTOCOMMIT."));
    }
    // The server commits every statement itself: the window starts in autocommit mode, from
    // which the toolbar can switch it to manual commit with its own BEGIN, COMMIT and ROLLBACK.
    setINTRANSACTION(false);
    mySuperDb->setAUTOCOMMIT(true);
    MainWindowToolbar::of(*this).SetToolbarToAutocommit();
    Module1::modalresponse = true;
    if (!database.isEmpty() && useDatabase(server, database))
        opentheconnection();
    else if (server.IsConnected())
        loaddatabases(); // no database named, or it failed: offer the server's databases
    return true;
}

// The waits of the connection show over this window, and a connection that closes under any
// call (a task's too) shows the window as not connected at once, not at the next command.
void TABLEBROWSER::watchConnection(platform::CubeSQLServer &client)
{
    client.WaitOwner = this;
    const QPointer<TABLEBROWSER> self(this);
    const platform::CubeSQLServer *watched = &client;
    client.ConnectionLost = [self, watched](const QString &told) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, watched, told] {
                // A closing window shows nothing more; connecting shows the loss once it is over.
                if (!self || self->myServerdb.get() != watched || self->windowclosing)
                    return;
                if (self->connecting_) {
                    if (!told.isEmpty())
                        self->toldWhileConnecting_ = told;
                    return;
                }
                self->showConnectionLoss(told);
            },
            Qt::QueuedConnection);
    };
}

void TABLEBROWSER::showConnectionLoss(const QString &told)
{
    if (told.isEmpty())
        showserverconnectionlost();
    else if (told == platform::cubesql::outOfStep().message)
        showserverconnectionoutofstep(told);
    else if (showserverconnectionlost() && !std::exchange(outofsteptold_, true))
        platform::ui().MsgBox(told); // idle, the server gone: said once
}

void TABLEBROWSER::showserverconnectionoutofstep(const QString &told)
{
    if (!showserverconnectionlost() || outofsteptold_)
        return;
    outofsteptold_ = true;
    ControlAs<ResultListbox>(QStringLiteral("ListBox2")).setColumnCount(1);
    platform::ui().MsgBox(told);
}

void TABLEBROWSER::faultEndedAnEvent(const QString &kind)
{
    if (!AMConnectedtoServer || !myServerdb || !myServerdb->IsConnected()) {
        platform::ui().MsgBox(platform::GuardedApplication::FaultMessage(kind));
        return;
    }
    myServerdb->Close();
    showserverconnectionlost();
    platform::ui().MsgBox(
        QStringLiteral("A reply of the server could not be read (%1); the connection was closed.").arg(kind));
}

TABLEBROWSER *TABLEBROWSER::of(QObject *object)
{
    for (; object; object = object->parent()) {
        if (auto *window = dynamic_cast<TABLEBROWSER *>(object))
            return window;
        // A sheet or dialog is parented to its main window's widget, or to nothing.
        if (auto *widget = qobject_cast<QWidget *>(object); widget && widget->isWindow() && !widget->parent())
            return nullptr;
    }
    return nullptr;
}

bool TABLEBROWSER::showserverconnectionlost()
{
    if (!AMConnectedtoServer || !myServerdb || myServerdb->IsConnected())
        return false;
    if (serverconnectionlost_)
        return true;
    serverconnectionlost_ = true;
    titleBeforeLoss_ = Title();
    setINTRANSACTION(false);
    MainWindowToolbar::of(*this).SetToolbarToDisconnected();
    dropPendingEdit(Contentlistbox());
    Contentlistbox().deleteallrows();
    ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).DeleteAllRows();
    ListBox3().DeleteAllRows();
    Listbox4().deleteallrows();
    ControlAs<platform::Listbox>(QStringLiteral("ListBox5")).DeleteAllRows();
    MainWindowToolbar::of(*this).myToolbarPopup1->removeAllItems();
    setTitle(titleBeforeLoss_ + QStringLiteral(" (not connected)"));
    update();
    return true;
}

void TABLEBROWSER::showserverconnection()
{
    connectionswindow &sheet = connectionswindow::Shared();
    sheet.parentwindow = this;
    sheet.ShowModalWithin(this);
    // The window was made for this connection: when the form is cancelled it goes too.
    if (!AMConnectedtoServer && !myrealdb && !IsClosed())
        Close();
}

void TABLEBROWSER::loaddatabases()
{
    if (!myServerdb)
        return;
    platform::RecordSetRef list = myServerdb->SQLSelect(QStringLiteral("SHOW DATABASES WITH DETAILS"));
    if (!list) {
        platform::ui().MsgBox(QStringLiteral("Unable to get connections list from server: ") +
                              myServerdb->ErrorMessage() + QStringLiteral(" (") +
                              QString::number(myServerdb->ErrorCode()) + QStringLiteral(")"));
        return;
    }
    if (list->BOF() || list->EOF_())
        return;
    MainWindowToolbar::of(*this).myToolbarPopup1->removeAllItems();
    for (; !list->EOF_(); list->MoveNext())
        MainWindowToolbar::of(*this).myToolbarPopup1->addItemWithTitle(list->IdxField(1).StringValue());
}

void TABLEBROWSER::switchserverdatabase(const QString &name)
{
    if (!myServerdb || name.isEmpty())
        return;
    if (!useDatabase(*myServerdb, name)) {
        showserverconnectionlost();
        return;
    }
    myServerdb->setDatabaseName(name);
    connectionswindow::databaseswitched(name);
    opentheconnection();
    update();
}

// A choice in a tool button's drop-down menu names a server database: the window switches to
// it unless it is the one in use.
void MainWindowToolbar::Toolbar11_DropDownMenuAction(platform::Toolbar &, platform::ToolItem &,
                                                     platform::MenuItem &chosen)
{
    const QString name = chosen.Text();
    if (!window.AMConnectedtoServer ||
        (window.mySuperDb && name.compare(window.mySuperDb->databasename(), Qt::CaseInsensitive) == 0))
        return;
    window.switchserverdatabase(name);
}
