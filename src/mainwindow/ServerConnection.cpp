// Connecting a main window to a cubeSQL server and switching between its databases.
#include "core/Module1.h"
#include "sqltext/SqlVocabulary.h"
#include "core/SuperDatabaseClass.h"
#include "controls/ResultListbox.h"
#include "mainwindow/MyToolbarPopup.h"
#include "mainwindow/ServerConnectionWindow.h"
#include "mainwindow/MainWindowToolbar.h"
#include "mainwindow/ServerIntervals.h"
#include "mainwindow/WindowReads.h"
#include "mainwindow/TABLEBROWSER.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/memory/SecretMemory.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Quitting.h"
#include "platform/text/SqlText.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"
#include "platform/cubesql/CubeSQLServer.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <optional>
#include <utility>

namespace {
// The port text's leading number, cut toward zero; 0 when it does not begin with one.
int64_t portNumber(const QString &text) { return int64_t(platform::Val(text)); }

std::shared_ptr<platform::CubeSQLServer> newClient(const QString &host, const QString &user, const QString &password,
                                                   const QString &portText, const QString &database)
{
    auto client = std::make_shared<platform::CubeSQLServer>(ServerIntervals::forNewConnections());
    client->Host = host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ? QStringLiteral("127.0.0.1")
                                                                                      : host;
    client->UserName = user;
    client->Password = password;
    client->Port = portNumber(portText);
    client->setDatabaseName(database);
    return client;
}

// What was typed in the grid's edited row and not written, a line a column ("qty: 8888").
QStringList typedInEditRow(const listboxcanvasClass &grid)
{
    QStringList typed;
    if (!grid.recordwasedited || grid.editrow < 0 || grid.editrow >= grid.listcount())
        return typed;
    for (int64_t i = 1; i <= grid.dirtycols.Ubound(); ++i) {
        const int64_t col = grid.dirtycols[i];
        const QString heading = col >= 0 && col <= grid.heading.Ubound() ? grid.heading[col] : QString();
        typed << heading + QStringLiteral(": ") + grid.cell(grid.editrow, col);
    }
    return typed;
}

// The rows go with the connection, and so does an edit pending in one of them (the server
// has lost whatever its transaction held): the failure that showed the loss has told the user,
// so the table chooser emptied after it finds no edit to report again. What was typed in it is
// returned, to be told.
QStringList dropPendingEdit(listboxcanvasClass &grid)
{
    if (grid.activecell && grid.activecell->editing())
        grid.activecell->Event_LostFocus();
    const QStringList typed = typedInEditRow(grid);
    grid.recordwasedited = false;
    grid.dirtycols.Redim(0);
    grid.editrow = grid.editcolumn = grid.focusrow = -1;
    return typed;
}

// The failure of USE DATABASE `name`, said as the user reads it; empty when it succeeded.
QString useDatabase(platform::CubeSQLServer &server, const QString &name)
{
    server.SQLExecute(MyToolbarPopup::useDatabaseStatement(name));
    if (server.ErrorCode() == 0)
        return QString();
    return QStringLiteral("Error while opening database: ") + name + QStringLiteral(" Error: ") + server.ErrorMessage();
}

// The server's databases for the toolbar's chooser, or why they could not be listed.
struct DatabaseList {
    platform::RecordSetRef list;
    QString failure;
};

DatabaseList readDatabases(platform::CubeSQLServer &server)
{
    DatabaseList read;
    read.list = server.SQLSelect(QStringLiteral("SHOW DATABASES WITH DETAILS"));
    if (!read.list)
        read.failure = QStringLiteral("Unable to get connections list from server: ") + server.ErrorMessage() +
                       QStringLiteral(" (") + QString::number(server.ErrorCode()) + QStringLiteral(")");
    return read;
}

void showDatabases(MyToolbarPopup &chooser, const DatabaseList &read)
{
    if (!read.list) {
        platform::ui().MsgBox(read.failure);
        return;
    }
    platform::RecordSet &list = *read.list;
    if (list.BOF() || list.EOF_())
        return;
    chooser.removeAllItems();
    for (list.MoveFirst(); !list.EOF_(); list.MoveNext())
        chooser.addItemWithTitle(list.IdxField(1).StringValue());
}

// What connecting reads of the server after its login, on the connect's task: the answer to
// SET AUTOCOMMIT, then the database named (or, without one or when it failed, the server's
// databases), each step only while the connection stands.
struct ConnectReads {
    bool autocommitRefused = false;
    bool connected = false; // still, after SET AUTOCOMMIT
    QString useFailure;
    std::optional<TABLEBROWSER::OpeningShows> opening;
    std::optional<DatabaseList> databases;

    void read(platform::CubeSQLServer &server, SuperDatabaseClass &db, const QString &database,
              const TABLEBROWSER::OpeningRead &openingRead)
    {
        server.SQLExecute(QStringLiteral("SET AUTOCOMMIT TO ON"));
        connected = server.IsConnected();
        if (!connected)
            return;
        autocommitRefused = server.ErrorCode() != 0;
        if (!database.isEmpty()) {
            useFailure = useDatabase(server, database);
            if (useFailure.isEmpty()) {
                opening = openingRead(db);
                return;
            }
        }
        if (server.IsConnected())
            databases = readDatabases(server);
    }
};
} // namespace

// The login is waited for on a task, its wait window over the form; the rest follows on
// another once the window shows itself connected (connectWithLogin).
bool TABLEBROWSER::connecttoserver(const QString &host, const QString &user, const QString &password,
                                   const QString &portText, const QString &database, std::function<void(bool)> done)
{
    if (connecting_)
        return false;
    connecting_ = true;
    const std::shared_ptr<platform::CubeSQLServer> client = newClient(host, user, password, portText, database);
    watchConnection(*client);
    myServerdb = client;
    toldWhileConnecting_.clear();
    // The login's wait shows over the connection form the user pressed Connect in, not behind it.
    QWidget *form = QApplication::activeModalWidget();
    client->WaitOwner = form && form->isVisible() ? form : static_cast<QWidget *>(this);
    auto login = std::make_shared<std::pair<bool, QString>>();
    WindowReads::start(
        *this,
        [client, login](SuperDatabaseClass &) {
            login->first = client->Connect();
            login->second = client->ErrorMessage();
        },
        [client, login, database, done](MainWindowBase &owner, const QString &fault) {
            auto &window = static_cast<TABLEBROWSER &>(owner);
            client->WaitOwner = &window;
            if (!login->first || !fault.isEmpty()) {
                if (!window.closesWithoutAWord())
                    platform::ui().MsgBox(fault.isEmpty() ? login->second : fault);
                client->Close(); // a refused login keeps no copy of the password: the form still has it
                window.endConnecting(client, done, false);
                return;
            }
            window.connectWithLogin(client, database, done);
        });
    return true;
}

void TABLEBROWSER::connectWithLogin(const std::shared_ptr<platform::CubeSQLServer> &client, const QString &database,
                                    const std::function<void(bool)> &done)
{
    // Connected again: the title and the SQL page's error line no longer tell of the old one.
    outofsteptold_ = false;
    const bool again = serverconnectionlost_;
    if (serverconnectionlost_) {
        serverconnectionlost_ = false;
        setTitle(titleBeforeLoss_);
    }
    ControlAs<platform::Label>(QStringLiteral("StaticText4")).setText(QStringLiteral("Last Error Message"));
    AMConnectedtoServer = true;
    if (closesWithoutAWord())
        return endConnecting(client, done, true);
    auto reads = std::make_shared<ConnectReads>();
    showBusyWheel(true);
    const OpeningRead openingRead = database.isEmpty() ? OpeningRead() : readForOpening();
    WindowReads::start(
        *this,
        [client, reads, database, openingRead](SuperDatabaseClass &db) {
            reads->read(*client, db, database, openingRead);
        },
        [client, reads, done, again](MainWindowBase &owner, const QString &fault) {
            auto &window = static_cast<TABLEBROWSER &>(owner);
            window.showBusyWheel(false);
            // Lost at once: shown so when connecting is over; a closing window shows nothing.
            if (!reads->connected || window.closesWithoutAWord() || window.myServerdb != client)
                return window.endConnecting(client, done, true);
            if (!fault.isEmpty())
                platform::ui().MsgBox(fault);
            if (reads->autocommitRefused) {
                platform::ui().Beep();
                platform::ui().MsgBox(QStringLiteral("Server is not set to AUTOCOMMIT."));
            }
            // The server commits every statement itself: the window starts in autocommit mode,
            // from which the toolbar can switch it to manual commit with its own BEGIN, COMMIT
            // and ROLLBACK.
            window.setINTRANSACTION(false);
            window.mySuperDb->setAUTOCOMMIT(true);
            MainWindowToolbar::of(window).SetToolbarToAutocommit();
            Module1::modalresponse = true;
            if (!reads->useFailure.isEmpty())
                platform::ui().MsgBox(reads->useFailure);
            if (reads->opening)
                window.reopenWith(*reads->opening, again);
            else if (reads->databases)
                showDatabases(*MainWindowToolbar::of(window).myToolbarPopup1, *reads->databases);
            window.endConnecting(client, done, true);
        });
}

// Connected again after a loss, the pages that kept something of the old connection show it
// once the opening's lists are in.
void TABLEBROWSER::reopenWith(const OpeningShows &shows, bool again)
{
    for (const auto &page : pageobjects)
        if (page && again)
            page->reconnecting();
    openWith(shows);
    for (const auto &page : pageobjects)
        if (page && again && !serverconnectionlost_)
            page->reconnected();
}

// A window that closes (its close box, the form's Cancel) or a quit under way gave the wait
// up: the failure it caused is no news to the user.
bool TABLEBROWSER::closesWithoutAWord() const { return windowclosing || platform::Quitting::AnswersBoxes(); }

// A connection lost while connecting (a reply out of step) shows once the connecting is over.
void TABLEBROWSER::endConnecting(const std::shared_ptr<platform::CubeSQLServer> &client,
                                 const std::function<void(bool)> &done, bool connected)
{
    connecting_ = false;
    const QString told = std::exchange(toldWhileConnecting_, QString());
    if (myServerdb == client && AMConnectedtoServer && !client->IsConnected() && !closesWithoutAWord())
        showConnectionLoss(told);
    if (done)
        done(connected);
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
        tellOnThisWindow(told); // idle, the server gone: said once
}

void TABLEBROWSER::showserverconnectionoutofstep(const QString &told)
{
    if (!showserverconnectionlost() || outofsteptold_)
        return;
    outofsteptold_ = true;
    ControlAs<ResultListbox>(QStringLiteral("ListBox2")).setColumnCount(1);
    tellOnThisWindow(told);
}

void TABLEBROWSER::tellOnThisWindow(const QString &text)
{
    QStringList parts{text, std::exchange(typedAtLoss_, QString())};
    parts.removeAll(QString());
    if (!lossNotice_.isEmpty())
        parts.prepend(lossNotice_);
    lossNotice_ = parts.join(QStringLiteral("\n\n"));
    showLossNoticeIfActive();
}

// Not while another box or dialog is up: the window is active again once it closes.
void TABLEBROWSER::showLossNoticeIfActive()
{
    if (lossNotice_.isEmpty() || windowclosing || !isActiveWindow() || QApplication::activeModalWidget())
        return;
    platform::ui().MsgBox(std::exchange(lossNotice_, QString()));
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
    // The connection goes for good: its copy of the password too (a reconnect takes it from the
    // form again, typed or from the keychain).
    platform::SecretMemory::Wipe(myServerdb->Password);
    titleBeforeLoss_ = Title();
    setINTRANSACTION(false);
    MainWindowToolbar::of(*this).SetToolbarToDisconnected();
    // The grids are emptied: an edit pending in them has nothing left to be written to, and a
    // close must not wait for a write that cannot start.
    // A write under way tells its own outcome (its edit may have been carried out): only an edit
    // kept in its row, waiting for the user, is told as not written.
    const bool writing = runningtasks > 0;
    // A content row typed and not written stays in its grid as typed, for a Return once the
    // window is connected again; the field grid's edit goes with its rows.
    MainWindowPage *content = pageAt(MainWindowPage::Content);
    const bool keptInRow = !writing && content && content->keepEditedRowThroughLoss();
    const QStringList typed = (keptInRow ? typedInEditRow(Contentlistbox()) : dropPendingEdit(Contentlistbox())) +
                              dropPendingEdit(Listbox4());
    if (!typed.isEmpty() && !writing) {
        platform::ui().SetClipboardText(typed.join(QLatin1Char('\n')));
        typedAtLoss_ = (keptInRow ? QStringLiteral("What you typed in the row has not been written. It stays in the "
                                                   "row, to be written when you press Return in it once this window "
                                                   "is connected again; it is on the clipboard too:\n")
                                  : QStringLiteral("What you typed in the row had not been written, and is on the "
                                                   "clipboard:\n")) +
                       typed.join(QLatin1Char('\n'));
        // Told with the loss's own words where the loss is told here; else after the box that told it.
        QTimer::singleShot(0, this, [this] {
            if (!typedAtLoss_.isEmpty())
                tellOnThisWindow(QString());
        });
    }
    // The chooser names the kept row's table still: emptied, it would take the rows with it.
    if (!keptInRow) {
        Contentlistbox().deleteallrows();
        ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).DeleteAllRows();
    }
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
    if (myServerdb)
        showDatabases(*MainWindowToolbar::of(*this).myToolbarPopup1, readDatabases(*myServerdb));
}

// USE DATABASE and the opening's reads on a task, as connecting's; a switch while one runs
// waits for nothing and does nothing.
void TABLEBROWSER::switchserverdatabase(const QString &name)
{
    if (!myServerdb || name.isEmpty() || connecting_)
        return;
    connecting_ = true;
    const std::shared_ptr<platform::CubeSQLServer> client = myServerdb;
    const OpeningRead openingRead = readForOpening();
    auto useFailure = std::make_shared<QString>();
    auto opening = std::make_shared<std::optional<OpeningShows>>();
    showBusyWheel(true);
    WindowReads::start(
        *this,
        [client, name, openingRead, useFailure, opening](SuperDatabaseClass &db) {
            *useFailure = useDatabase(*client, name);
            if (useFailure->isEmpty())
                *opening = openingRead(db);
        },
        [client, name, useFailure, opening](MainWindowBase &owner, const QString &fault) {
            auto &window = static_cast<TABLEBROWSER &>(owner);
            window.connecting_ = false;
            window.showBusyWheel(false);
            if (window.closesWithoutAWord() || window.myServerdb != client)
                return;
            if (!useFailure->isEmpty() || !fault.isEmpty() || !*opening) {
                platform::ui().MsgBox(fault.isEmpty() ? *useFailure : fault);
                window.showserverconnectionlost();
                return;
            }
            client->setDatabaseName(name);
            connectionswindow::databaseswitched(name);
            window.openWith(**opening);
            window.update();
        });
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
