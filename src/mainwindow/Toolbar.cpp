#include "mainwindow/MainWindowToolbar.h"

#include "mainwindow/TABLEBROWSER.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/WindowReads.h"
#include "mainwindow/MyToolbarPopup.h"
#include "mainwindow/Toolbar1.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/UI.h"
#include "platform/text/Text.h"
#include "resources/Pictures.h"

#include <array>

namespace {
// What the four transaction items show in one toolbar state.
struct ToolbarState {
    bool autoCommitEnabled;
    bool autoCommitOn; // the AutoCommit icon: on (acommiton) or off (acommitoff)
    bool beginEnabled;
    bool rollbackEnabled;
    bool commitEnabled;
};

constexpr ToolbarState kAutocommitState{true, true, false, false, false};
constexpr ToolbarState kManualState{true, false, true, false, false};
constexpr ToolbarState kInTransactionState{false, false, false, true, true};
constexpr ToolbarState kDisconnectedState{false, true, false, false, false};

void applyState(Toolbar1 &bar, const ToolbarState &state)
{
    bar.AutoCommitButton->setEnabled(state.autoCommitEnabled);
    bar.AutoCommitButton->setIcon(state.autoCommitOn ? acommiton() : acommitoff());
    bar.BeginButton->setEnabled(state.beginEnabled);
    bar.RollBackButton->setEnabled(state.rollbackEnabled);
    bar.CommitButton->setEnabled(state.commitEnabled);
}

// The page buttons' names (compared without regard to case) in page order.
constexpr std::array<const char *, 5> kPageButtonNames{"contentbutton", "viewsbutton", "customquerybutton",
                                                       "structurebutton", "triggerbutton"};

bool named(const platform::ToolItem &item, const char *name)
{
    return item.Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}
} // namespace

MainWindowToolbar::MainWindowToolbar(TABLEBROWSER &window) : window(window) {}

MainWindowToolbar::~MainWindowToolbar() = default;

void MainWindowToolbar::SetToolbarToIntransaction() { applyState(window.Toolbar11(), kInTransactionState); }

void MainWindowToolbar::SetToolbarToBeginTransaction() { applyState(window.Toolbar11(), kManualState); }

void MainWindowToolbar::SetToolbarToAutocommit() { applyState(window.Toolbar11(), kAutocommitState); }

void MainWindowToolbar::SetToolbarToDisconnected() { applyState(window.Toolbar11(), kDisconnectedState); }

void MainWindowToolbar::showTransactionState()
{
    if (!window.mySuperDb)
        return;
    if (window.INTRANSACTION())
        SetToolbarToIntransaction();
    else if (window.mySuperDb->AUTOCOMMIT())
        SetToolbarToAutocommit();
    else
        SetToolbarToBeginTransaction();
}

void MainWindowToolbar::reportSqlError() { reportSqlError(window.mySuperDb->errormessage()); }

void MainWindowToolbar::reportSqlError(const QString &message)
{
    platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + message);
}

void MainWindowToolbar::onConnection(std::function<void(SuperDatabaseClass &)> statement,
                                     std::function<void(const Ended &)> after)
{
    auto ended = std::make_shared<Ended>();
    WindowReads::startForServer(
        window,
        [statement = std::move(statement), ended](SuperDatabaseClass &db) {
            statement(db);
            // The outcome is the running thread's own: read here, shown on the UI thread.
            ended->code = db.errorcode();
            ended->message = db.errormessage();
        },
        [after = std::move(after), ended](MainWindowBase &, const QString &fault) {
            if (!fault.isEmpty() && ended->code == 0)
                *ended = {-1, fault, true};
            after(*ended);
        });
}

// A failed statement is reported, and the flag is brought back to the connection's state.
bool MainWindowToolbar::failed(const Ended &ended, bool toldAlready)
{
    if (ended.code == 0)
        return false;
    if (!toldAlready || ended.thrown)
        reportSqlError(ended.message);
    window.syncTransactionFlag();
    window.showserverconnectionlost();
    return true;
}

void MainWindowToolbar::switchCommitMode()
{
    SuperDatabaseClass &db = *window.mySuperDb;
    if (db.AUTOCOMMIT()) {
        // Switching the mode sends nothing, so there is no error to test here.
        db.setAUTOCOMMIT(false);
        window.syncTransactionFlag();
        window.INTRANSACTION() ? SetToolbarToIntransaction() : SetToolbarToBeginTransaction();
        return;
    }
    db.setAUTOCOMMIT(true);
    window.syncTransactionFlag();
    if (!window.INTRANSACTION()) {
        SetToolbarToAutocommit();
        return;
    }
    onConnection([](SuperDatabaseClass &on) { on.SQLExecute(QStringLiteral("ROLLBACK TRANSACTION")); },
                 [this](const Ended &ended) {
                     if (failed(ended, false))
                         return;
                     window.setINTRANSACTION(false);
                     SetToolbarToAutocommit();
                 });
}

void MainWindowToolbar::beginTransaction()
{
    onConnection([](SuperDatabaseClass &on) { on.SQLExecute(QStringLiteral("BEGIN TRANSACTION")); },
                 [this](const Ended &ended) {
                     if (ended.code != 0) {
                         platform::ui().Beep();
                         // One period, also after a message that ends in its own (a lost server's).
                         platform::ui().MsgBox(platform::endSentence(QStringLiteral("Error: ") + ended.message));
                         window.syncTransactionFlag();
                         window.showserverconnectionlost();
                         return;
                     }
                     window.setINTRANSACTION(true);
                     SetToolbarToIntransaction();
                 });
}

void MainWindowToolbar::endTransaction(bool commitIt)
{
    if (commitIt) {
        switch (window.TabPanel1().Value()) {
        case 0: commitcontentchanges(); break;
        case 1: commitcustomquerychanges(); break;
        case 2: commitstructurechanges(); break;
        case 3: commitrelationshipchanges(); break;
        default: break;
        }
    }
    endOpenTransaction(commitIt, [this, commitIt](bool ended) {
        if (!ended)
            return;
        if (!commitIt)
            reloadaftertherollback();
        showTransactionState();
        if (commitIt)
            reloadafterthequerycommit();
    });
}

void MainWindowToolbar::endOpenTransaction(bool commitIt, std::function<void(bool ended)> then)
{
    // A commit or rollback that failed was told by the facade already (unless it keeps quiet).
    const bool told = !window.mySuperDb->SuppressErrors;
    onConnection([commitIt](SuperDatabaseClass &on) { commitIt ? on.commit() : on.rollback(); },
                 [this, told, then = std::move(then)](const Ended &ended) {
                     if (failed(ended, told)) {
                         then(false);
                         return;
                     }
                     window.setINTRANSACTION(false);
                     then(true);
                 });
}

// The flag follows the local connection's real state: a statement can end a transaction on
// its own (a failed COMMIT that SQLite rolled back, a COMMIT typed as a query).
// On a server the connection knows its transaction from the statements the server accepted
// (a BEGIN, COMMIT or ROLLBACK typed on the SQL page among them), as a file's connection does.
void MainWindowBase::syncTransactionFlag()
{
    if (AMConnectedtoServer ? !myServerdb || !myServerdb->IsConnected() : !myrealdb)
        return;
    const bool open = AMConnectedtoServer ? myServerdb->InTransaction() : myrealdb->InTransaction();
    if (open != INTRANSACTION())
        setINTRANSACTION(open);
}

void MainWindowToolbar::Toolbar11_Action(platform::Toolbar &, platform::ToolItem &item)
{
    for (int page = 0; page < int(kPageButtonNames.size()); ++page) {
        if (named(item, kPageButtonNames[page])) {
            window.ShowPage(page);
            return;
        }
    }
    // On a server window the commands act on the server's connection through the facade,
    // as on a file: BEGIN, COMMIT and ROLLBACK go to the server as statements.
    if (!window.mySuperDb)
        return;
    SuperDatabaseClass &db = *window.mySuperDb;
    // While a query holds the connection no transaction can be begun or ended: one refusal, no
    // error message after it. Switching the commit mode sends nothing, so it is never refused.
    if (!named(item, "AutoCommitButton") && db.refusedWhileQueryRuns())
        return;
    if (named(item, "AutoCommitButton"))
        switchCommitMode();
    else if (named(item, "BeginButton"))
        beginTransaction();
    else if (named(item, "RollBackButton"))
        endTransaction(false);
    else if (named(item, "CommitButton"))
        endTransaction(true);
}
