#pragma once
// The main window: one per open database. What its pages, tasks and editors reach of it is
// MainWindowBase's (mainwindow/MainWindowBase.h); this class adds the window's own: its
// lifecycle, the opening of a file or a server database, the control table and its events.
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/MainWindowPage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SQLiteDatabaseClass;
struct MainWindowControlSpec;
namespace platform {
class CubeSQLServer;
class Canvas;
class Label;
class MenuBar;
class PushButton;
class Timer;
class Control;
class PagePanel;
class FolderItem;
} // namespace platform

class TABLEBROWSER : public MainWindowBase {
    Q_OBJECT
public:
    // A window made for a request gets its reason ("oapp", "odoc", "server" or empty) and the
    // file it opens; a window made without one reads the launch request as its timer fires.
    explicit TABLEBROWSER(QString reason = {}, std::shared_ptr<platform::FolderItem> file = nullptr);
    ~TABLEBROWSER() override;

    // ---- database handles and transaction state --------------------------------------
    // In manual-commit mode the toolbar follows the flag; the switch runs on the UI thread.
    void INTRANSACTIONChanged() override;
    void TransactionOpened() override;

    // ---- main window lifecycle --------------------------------------------------------
    // The program's main windows that are open and not closing.
    static std::vector<TABLEBROWSER *> openMainWindows();
    // The next main window made stands where `window` stands, at its size and state, instead of
    // stepping aside from it: it takes the place of a window about to close.
    static void nextTakesPlaceOf(const TABLEBROWSER &window);
    // The one menu model every main window shows.
    static platform::MenuBar &TableBrowserMenu();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    // The third to fifth steps: the remaining pages' controls and the window-level ones.
    void _CreateControls2();
    void _CreateControls3();
    void _CreateControls4();
    void TabPanel1_Change(platform::PagePanel &sender);
    // Shows the page (0 Content ... 4 Triggers) and presses its page button alone.
    void ShowPage(int page);
    void PressPageButton(int page);
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    bool ClosesOnceWorkEnds() const override { return (windowclosing || closingRowWrite_) && runningtasks > 0; }
    // The close's write of an edited row waits for its server: what the user typed is
    // nowhere else, so the first quit lets it end (a further one gives it up).
    bool QuitAwaitsWork() const override { return closingRowWrite_; }
    void Event_Close() override;
    int lasttabnumber = 0;
    // Names the window for the lists that hold it: unique within the run.
    uint64_t serial = 0;
    void TaskEnded() override;
    // Keys and presses that reach the window itself rather than one of its controls.
    bool Event_KeyDown(const QString &key) override;
    bool Event_MouseDown(int x, int y) override;
    // Never set by any command: a press on the window is swallowed while it is True.
    bool runningadump = false;
    // Resizing and moving: the page splitters and the controls that follow the window's size
    // beyond their locks (MainWindowResizing.cpp).
    void Event_Resizing() override;
    void Event_Resized() override;
    void Event_Moved() override;
    // Activation: the paint handlers draw their inactive look while iaminactive is set; the
    // controls show the new state at their next paint.
    void Event_Activate() override;
    void Event_Deactivate() override;
    void repaintContentPage();
    // Before a close: writes back the edited row of the content grid and of the field grid. A
    // row that fails asks whether to retry (the window stays open if it fails again) or to
    // discard its changes. False keeps the window open (MainWindowPendingRows.cpp).
    bool settlePendingRowsBeforeClose();
    // What a close does once its write of the edited content row has ended, or while it waits.
    enum class CloseStep { GoesOn, StaysOpen, Waits };
    // On a server, the close's write of the content grid's edited row, then of the field grid's,
    // each on the window's task (MainWindowPage::writeEditedRowThenClose): the close answers at
    // once, the window kept open as while a task runs, and goes on, or asks about the row that
    // failed, once the write has ended. On a local file the content row is written in place and
    // the field row's change, a rebuild on a task there too, is waited for the same way. GoesOn
    // without a row to write and at the end of a session: the rows are settled in place.
    CloseStep writeEditedRowThenClose();
    // The desktop's session manager asks for the work to be saved before the session ends: the
    // edited row is written and an open transaction asked about as Quit asks. False when the
    // user kept it open (Cancel), which asks the session manager to go on with the session.
    bool settleForSessionSave();

    // ---- main window layout: pages, search rows, timers and shells --------------------

    // The window's non-visual controls: the start-up timer, the copy-flash timer and the
    // SQL dump runner. They live as long as the window.
    class _wrapper_Timer1;
    class _wrapper_Timer2;
    class _wrapper_DumpShell;
    platform::Label &Label5() const;       // Content: percent loaded (the content load finds it by name)
    platform::Label &StaticText20() const; // window: version label
    platform::Timer &Timer1() const;       // window: start-up opening timer
    platform::Timer &Timer2() const override;
    SQLiteDumpShell &DumpShell() const override;
    platform::Control &NewSearchRowMember(const QString &setName) override;
    std::unique_ptr<_wrapper_Timer1> timer1Control;
    std::unique_ptr<_wrapper_Timer2> timer2Control;
    std::unique_ptr<_wrapper_DumpShell> dumpShellControl;
    // Values the window's Open sets on these controls: the content page's default search
    // button, the "Last N" caption and the query editor's text size, from the preferences.
    void applyLayoutOpenValues();

    // Handlers of the last three steps (the Content page binds those of its developer aids and
    // of the copy flash's timer).
    void StaticText20_Open(platform::Label &sender);
    void DumpShell_DataAvailable(SQLiteDumpShell &sender);
    // Binds the handlers of the last three steps, step by step (the search rows' are the
    // content page's, bound as each member is made).
    void bindThirdStepHandlers();
    void bindFourthStepHandlers();
    void bindFifthStepHandlers();
    void makeFooterButtonsKeyboardButtons();
    // Ctrl+Shift+F on the Content page takes the focus to the first search row's value field.
    void addSearchValueKey();

    // ---- application shell: menu commands and menu enabling ---------------------------
    // The window's menu commands are the application's (app/MainWindowMenuCommands.h), which
    // stands above the window: it installs, before the first window is made, how a window's
    // commands are bound to their item names and how the items whose state depends on the
    // window are set before a menu shows.
    struct MenuCommands {
        std::function<void(TABLEBROWSER &)> bind;
        std::function<void(TABLEBROWSER &)> enableItems;
    };
    static void installMenuCommands(MenuCommands commands);
    // Binds the window's menu commands to their item names, once, while it is made.
    static void AddMenuHandlers(platform::Window &window);
    // Sets the items whose state depends on this window before a menu shows.
    void Event_EnableMenuItems() override;

    // ---- tasks and opening ------------------------------------------------------------
    // Opening a database into this window and readying the window for it.
    // Opens a local file into a fresh myrealdb; asks once for the key when the file answers
    // that it is encrypted. True when the window's database is connected afterwards.
    bool openthedatabasefile(const QString &filePath, const QString &openingline);
    // The last step of every successful opening: fills the lists that depend on the database,
    // names it in the toolbar chooser, enters the Window menu, turns foreign keys on.
    void opentheconnection();
    // What an opening reads of the database (the table names, each page's lists, the foreign
    // keys' setting), each with what shows it on the UI thread.
    struct OpeningShows {
        MainWindowPage::Show tableNames;
        std::vector<MainWindowPage::Show> pages;
        MainWindowPage::Show foreignKeys;
    };
    using OpeningRead = std::function<OpeningShows(SuperDatabaseClass &)>;
    // The opening's reads, taken from the window's parts on the UI thread; they run on any
    // thread (a server's on the connect's task) and touch only the facade they are given.
    OpeningRead readForOpening();
    // The rest of opentheconnection, with what its reads gave.
    void openWith(const OpeningShows &shows);
    // openWith for a connect; `again` after a lost connection, whose kept rows the pages show again.
    void reopenWith(const OpeningShows &shows, bool again);
    // The toolbar's busy wheel, shown while the window opens its database (a server's from
    // the first read on).
    void showBusyWheel(bool visible);
    // Lets the user pick a database file and opens it here; a cancel closes the window.
    void presentthefiledialogue();
    // The start-up opening, one second after the window is created: acts on the reason and
    // the file the window was created for.
    void Timer1_Action();
    // The reason and the file this window was created for: its own, so that neither a later
    // request nor one an earlier window left behind changes its start-up opening.
    QString openingreason;
    std::shared_ptr<platform::FolderItem> openingfile;
    // True while the start-up opening of a named file is still to come.
    bool awaitsopening() const { return openingfile && !myrealdb; }
    // File > Close Database: closes the window through its normal close path.
    void closethedatabaseNEW();
    void setWindowtoServerConnect() {}
    // The local database was opened with a key.
    bool isencrypted = false;
    // The Connect role of the server connection form: connects this window to a cubeSQL
    // server, puts it into autocommit mode and opens the named database, or lists the
    // server's databases in the toolbar chooser when none is named. The server is waited for
    // on a task, so that every other window's replies are shown as they come: this returns at
    // once, and `done` is told on the UI thread whether the connection was made (false after
    // the client's text was shown). False, with nothing started, while the window already
    // connects or switches its database.
    bool connecttoserver(const QString &host, const QString &user, const QString &password, const QString &portText,
                         const QString &database, std::function<void(bool connected)> done = {});
    // Whether connecttoserver or switchserverdatabase is under way.
    bool connecting() const { return connecting_; }
    // Shows the server connection window as a sheet of this window, for this window, and
    // returns when it has closed (the start-up opening of File > Connect).
    void showserverconnection();
    // Fills the toolbar's database chooser with the server's databases.
    void loaddatabases();
    // Switches the server connection to another database and readies the window for it, its
    // reads on a task as connecting's.
    void switchserverdatabase(const QString &name);
    // When the window's server connection has closed under it (no reply in time, the server
    // gone, a wait given up), shows the window as no longer connected: its title says so, its
    // table lists, grid and database chooser are emptied and its transaction items are off.
    // Tells nothing itself (the failure that closed it was told). True when it is not connected.
    bool showserverconnectionlost() override;
    // The connection closed because the server's replies went out of step with the requests:
    // what the last reply showed (the grid, the query's result) may be another request's
    // answer, so it is cleared too, and the user is told `told` once for the loss.
    void showserverconnectionoutofstep(const QString &told);
    // A fault no handler caught (its kind, "Out Of Bounds") ended an event of this window: on a
    // server its connection closes, since the reply that caused it cannot be trusted, and the
    // user is told; the program goes on.
    void faultEndedAnEvent(const QString &kind);
    // The main window `object` belongs to (a control, a sheet over it), or nullptr.
    static TABLEBROWSER *of(QObject *object);

private:
    void createControl(const MainWindowControlSpec &spec);
    bool askToEndTransaction(bool thenClose);
    // The close's COMMIT (`commitIt`) or ROLLBACK of a server window, then the close; true
    // keeps the window open for now (askToEndTransaction's answer).
    bool endTransactionThenClose(bool commitIt);
    // The write of page `page`'s edited row on the way to a close and what follows its end
    // (MainWindowPendingRows.cpp); `retried` after the user's Retry, `quits` the quit requests
    // when the close began.
    CloseStep writeRowBeforeClose(MainWindowPage::Tab page, bool retried, unsigned quits);
    CloseStep closingRowWritten(MainWindowPage::Tab page, MainWindowPage::ClosingWrite ended, bool retried,
                                unsigned quits);
    void closingRowEnded(CloseStep step);
    // The grid whose edited row page `page` writes.
    listboxcanvasClass &closingRowGrid(MainWindowPage::Tab page) const;
    // Set while a close waits for its write of an edited row.
    bool closingRowWrite_ = false;
    void rollBackForSessionEnd();
    // The connection's waits show over this window, and its loss under any call shows at once.
    void watchConnection(platform::CubeSQLServer &client);
    // Shows the connection as lost, and `told` (out of step, the server gone while idle) once.
    void showConnectionLoss(const QString &told);
    // The box that tells what this window lost with its connection opens over this window: at
    // once while it is the active one, else when the user next turns to it (one box; a later
    // notice adds to one not yet shown).
    void tellOnThisWindow(const QString &text);
    void showLossNoticeIfActive();
    QString lossNotice_;
    // What the user had typed in an edited row and had not been written when the connection
    // went: told with the loss (and put on the clipboard), since the emptied grid drops it.
    QString typedAtLoss_;
    void placeOnScreen();
    // Takes the place nextTakesPlaceOf named, if one is named; false when none is.
    bool takeGivenPlace();
    QPointer<platform::Window> busyWindow_;
    // Set while connecttoserver or switchserverdatabase runs: its reads run on a task, and a
    // second Connect pushed meanwhile (the form's automatic one) must not replace the
    // connection, nor a second switch start while one runs.
    bool connecting_ = false;
    // The steps of connecttoserver after its login, and its end (the loss shown, `done` told).
    void connectWithLogin(const std::shared_ptr<platform::CubeSQLServer> &client, const QString &database,
                          const std::function<void(bool)> &done);
    void endConnecting(const std::shared_ptr<platform::CubeSQLServer> &client, const std::function<void(bool)> &done,
                       bool connected);
    // Whether what a connect's reads met goes unsaid: the window closes, or the program quits.
    bool closesWithoutAWord() const;
    // Set while the window shows its server connection as lost; the title it had before.
    bool serverconnectionlost_ = false;
    bool outofsteptold_ = false;
    QString toldWhileConnecting_;
    QString titleBeforeLoss_;
};
