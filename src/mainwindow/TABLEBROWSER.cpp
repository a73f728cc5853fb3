#include "mainwindow/TABLEBROWSER.h"

#include "mainwindow/TableBrowserMenu.h"
#include "core/Module1.h"
#include "core/RecoveryRecord.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "controls/ResultListbox.h"
#include "core/UiThread.h"
#include "dialogs/BarberPole.h"
#include "dialogs/SaveChangesModal.h"
#include "mainwindow/SchemaVersionWatch.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "mainwindow/MainWindowControlFactory.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/MainWindowToolbar.h"
#include "mainwindow/MyToolbarPopup.h"
#include "mainwindow/TABLEBROWSERWrappers.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/MainWindowRole.h"
#include "platform/ui/Canvas.h"
#include "platform/memory/FreeMemory.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Quitting.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Separator.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"
#include "platform/ui/UpDownArrows.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/system/TerminationSignals.h"
#include "prefs/Prefsmodule.h"
#include "resources/Pictures.h"

#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace {
// Serials start at 1 and only grow, so no two windows of one run share one.
std::atomic<uint64_t> nextSerial{1};

platform::PicturePtr pictureNamed(const char *name)
{
    for (const PictureEntry &entry : pictureCatalog())
        if (qstrcmp(entry.name, name) == 0)
            return entry.accessor();
    return nullptr;
}

// A list's columns, widths and headings from its design values.
template <class List> void applyListText(List &list, const MainWindowControlSpec &spec, const QStringList &items)
{
    list.setColumnCount(std::max(1, spec.columnCount));
    if (*spec.columnWidths)
        list.setColumnWidths(QString::fromLatin1(spec.columnWidths));
    list.setHasHeading(!items.isEmpty());
    if (!items.isEmpty())
        list.setHeadings(items);
}

void applyText(platform::Control &control, const MainWindowControlSpec &spec)
{
    const QStringList items = MainWindowControls::textItems(spec);
    if (auto *popup = dynamic_cast<platform::PopupMenu *>(&control)) {
        popup->AddRows(items);
        if (!items.isEmpty())
            popup->setListIndex(0);
    } else if (auto *label = dynamic_cast<platform::Label *>(&control)) {
        label->setText(QString::fromUtf8(spec.text));
    } else if (auto *field = dynamic_cast<platform::TextField *>(&control)) {
        field->setText(QString::fromUtf8(spec.text));
    } else if (auto *button = dynamic_cast<platform::PushButton *>(&control)) {
        button->setCaption(QString::fromUtf8(spec.text));
    } else if (auto *list = dynamic_cast<platform::Listbox *>(&control)) {
        applyListText(*list, spec, items);
    } else if (auto *results = dynamic_cast<ResultListbox *>(&control)) {
        applyListText(*results, spec, items);
    }
}

// Values of single controls beyond the columns of the tables.
void applySpecialValues(platform::Control &control)
{
    const QString name = control.Name();
    if (name == QLatin1String("TabPanel1")) {
        auto &panel = platform::controlAs<platform::PagePanel>(control);
        panel.setPanelCount(5);
        panel.setValue(0);
    } else if (name == QLatin1String("EditField3")) {
        platform::controlAs<platform::TextField>(control).setMask(QStringLiteral("#####"));
    } else if (name == QLatin1String("EditField4")) {
        platform::controlAs<platform::TextField>(control).setMask(QStringLiteral("#######"));
    } else if (name == QLatin1String("RoundRectangle1")) {
        auto &box = platform::controlAs<platform::Rectangle>(control);
        box.FillColor = QColor(0xE3, 0xE3, 0xE3);
        box.setBorderColor(QColor(0x78, 0x78, 0x8A));
    } else if (name == QLatin1String("StaticText2")) {
        // "Starting at:" ends at its field: text wider here than its place grows to the left,
        // into the gap after the rows field, and never under the field it names.
        platform::controlAs<platform::Label>(control).setTextAlign(3);
    } else if (name == QLatin1String("StaticText24")) {
        auto &label = platform::controlAs<platform::Label>(control);
        label.setTextAlign(2);
        label.setTextColor(QColor(0x66, 0x66, 0x66));
        label.setBold(true);
    } else if (name == QLatin1String("StaticText4") || name == QLatin1String("StaticText25")) {
        auto &label = platform::controlAs<platform::Label>(control);
        label.setMultiline(true);
        label.setBold(true);
    }
}
} // namespace

TABLEBROWSER::TABLEBROWSER(QString reason, std::shared_ptr<platform::FolderItem> file)
    : openingreason(std::move(reason)), openingfile(std::move(file))
{
    platform::setMainWindow(*this, true);
    for (int tab = 0; tab < MainWindowPage::TabCount; ++tab)
        pageobjects[tab] = MainWindowPage::make(MainWindowPage::Tab(tab), *this);
    Layout();
    CreateControls();
    // The window's menu commands (Ctrl+1 to Ctrl+5 among them) are its own from the start.
    AddMenuHandlers(*this);
}

TABLEBROWSER::~TABLEBROWSER()
{
    // The pages and parts go while the whole window still stands: their ends may reach its
    // timers and its own members (the base would otherwise destroy them after those).
    for (auto page = pageobjects.rbegin(); page != pageobjects.rend(); ++page)
        page->reset();
    windowparts.clear();
}

void TABLEBROWSER::INTRANSACTIONChanged()
{
    if (!mySuperDb)
        return;
    // Queued from a task's thread, the switch shows the flag as it stands when it runs, so
    // a later change made on the UI thread is not overwritten by an older request. In
    // AutoCommit mode too: a typed BEGIN holds the file's lock until it is ended.
    runOnUiThread(this, [this] { MainWindowToolbar::of(*this).showTransactionState(); });
}

void TABLEBROWSER::TransactionOpened() { MainWindowToolbar::of(*this).SetToolbarToIntransaction(); }

// ---- frame and controls ----------------------------------------------------------------

platform::MenuBar &TABLEBROWSER::TableBrowserMenu()
{
    // Lives for the whole run: every main window shows this one model, built on first use.
    static platform::MenuBar *shared = [] {
        auto *bar = new platform::MenuBar;
        ::TableBrowserMenu::Constructor(*bar);
        return bar;
    }();
    return *shared;
}

void TABLEBROWSER::Layout()
{
    setMenuBar(&TableBrowserMenu());
    setContentSize(MainWindowControls::designWidth, MainWindowControls::designHeight);
    setMinimumContentSize(850, 472);
    setMaximumContentSize(32000, 32000);
    setTitle(QStringLiteral("QuorSQLite"));
    setResizeable(true);
    setBackColor(QColor(0xDE, 0xDE, 0xDE));
}

void TABLEBROWSER::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    _CreateControls3();
    _CreateControls4();
    // The toolbar's items answer clicks and their shortcuts; Tab stays among the page's controls.
    if (platform::Control *bar = FindControl(QStringLiteral("Toolbar11")))
        bar->setTabStop(false);
    applyTabOrder();
}

void TABLEBROWSER::_CreateControls0()
{
    auto *bar = new Toolbar1;
    AddControl(bar, QStringLiteral("Toolbar11"));
    MainWindowToolbar &toolbar = MainWindowToolbar::of(*this);
    bar->Action = platform::Bind(&toolbar, &MainWindowToolbar::Toolbar11_Action);
    bar->DropDownMenuAction = platform::Bind(&toolbar, &MainWindowToolbar::Toolbar11_DropDownMenuAction);
    for (const MainWindowControlSpec &spec : MainWindowControls::firstStep())
        createControl(spec);
    TabPanel1().Change = platform::Bind(this, &TABLEBROWSER::TabPanel1_Change);
}

void TABLEBROWSER::_CreateControls1()
{
    for (const MainWindowControlSpec &spec : MainWindowControls::secondStep())
        createControl(spec);
}

namespace {
// Tab stops only at the controls that show the focus and take keys: a picture, a label or a
// line takes none (typed keys would vanish into it unseen). An owner-drawn button is one when
// it shows a picture and says what it does, and the green check box and the query tab strip
// always; it then draws its focus and presses on Space (the strip takes the arrow keys
// instead). A footer segment is one when a press on it does something, which is known once the
// pages have bound their handlers (see Event_Open).
bool showsKeyboardFocus(MainWindowControlKind kind)
{
    using K = MainWindowControlKind;
    switch (kind) {
    case K::PopupMenu:
    case K::TextField:
    case K::Listbox:
    case K::PushButton:
    case K::UpDownArrows:
    case K::GridCanvas:
    case K::GridEditCell:
    case K::TextArea:
    case K::ViewEditorListbox:
    case K::ResultListbox: return true;
    default: return false;
    }
}

bool isKeyboardButton(const MainWindowControlSpec &spec)
{
    using K = MainWindowControlKind;
    return spec.kind == K::GreenCheckbox || spec.kind == K::TabControlCanvas ||
           (spec.kind == K::Canvas && *spec.picture && *spec.helpTag);
}
} // namespace

void TABLEBROWSER::createControl(const MainWindowControlSpec &spec)
{
    platform::Control *control = MainWindowControls::newControl(spec.kind);
    AddControl(control, QString::fromLatin1(spec.name), spec.index);
    control->setBounds(spec.left, spec.top, spec.width, spec.height);
    if (*spec.container) {
        platform::Control *holder = FindControl(QString::fromLatin1(spec.container));
        if (!holder)
            throw platform::NilObjectException();
        const bool onPanel = qstrcmp(spec.container, "TabPanel1") == 0;
        control->setContainer(holder, onPanel ? spec.page : -1);
    }
    const QString locks = QString::fromLatin1(spec.locks);
    control->setLocks(locks.contains(QLatin1Char('L')), locks.contains(QLatin1Char('T')),
                      locks.contains(QLatin1Char('R')), locks.contains(QLatin1Char('B')));
    if (*spec.picture)
        if (auto *canvas = dynamic_cast<platform::Canvas *>(control))
            canvas->setBackdrop(pictureNamed(spec.picture));
    control->setHelpTag(QString::fromUtf8(spec.helpTag));
    control->TabIndex = spec.tabIndex;
    // A list is in the keyboard's reach here whatever its layout says, as on every desktop.
    const bool list = spec.kind == MainWindowControlKind::Listbox;
    control->setTabStop((spec.tabStop || list) && showsKeyboardFocus(spec.kind));
    if (spec.tabStop && isKeyboardButton(spec))
        platform::controlAs<platform::Canvas>(*control).setKeyboardButton(true);
    if (spec.textSize > 0)
        control->setTextSize(spec.textSize);
    applyText(*control, spec);
    applySpecialValues(*control);
    MainWindowControls::applyDesignValues(*control, spec);
    control->setVisible(spec.visible);
    if (spec.index >= 0)
        for (const auto &page : pageobjects)
            if (page)
                page->setMemberMade(*control);
}

Toolbar1 &MainWindowBase::Toolbar11() const { return ControlAs<Toolbar1>(QStringLiteral("Toolbar11")); }

platform::PagePanel &MainWindowBase::TabPanel1() const
{
    return ControlAs<platform::PagePanel>(QStringLiteral("TabPanel1"));
}

// ---- pages -------------------------------------------------------------------------------

void TABLEBROWSER::TabPanel1_Change(platform::PagePanel &sender)
{
    lasttabnumber = sender.Value();
    PressPageButton(sender.Value());
    SchemaVersionWatch::of(*this).shown();
    if (MainWindowPage *page = pageAt(sender.Value()))
        page->shown();
}

MainWindowPage *MainWindowBase::pageAt(int tab) const
{
    return tab >= 0 && tab < int(pageobjects.size()) ? pageobjects[tab].get() : nullptr;
}

void TABLEBROWSER::ShowPage(int page)
{
    if (TabPanel1().Value() != page)
        TabPanel1().setValue(page);
    PressPageButton(TabPanel1().Value());
}

void TABLEBROWSER::PressPageButton(int page)
{
    Toolbar1 &bar = Toolbar11();
    for (int each = 0; each < 5; ++each)
        bar.PageButton(each)->setPushed(each == page);
}

// ---- opening -----------------------------------------------------------------------------

void TABLEBROWSER::Event_Open()
{
    makeFooterButtonsKeyboardButtons();
    addSearchValueKey();
    mySuperDb = std::make_shared<SuperDatabaseClass>();
    mySuperDb->parentwindow = this;
    serial = nextSerial++;
    placeOnScreen();
    Toolbar1 &bar = Toolbar11();
    MainWindowToolbar &toolbar = MainWindowToolbar::of(*this);
    toolbar.myToolbarPopup1 = std::make_unique<MyToolbarPopup>(bar.ToolItem10->comboBox(), this);
    mySuperDb->setAUTOCOMMIT(Prefsmodule::openfilesasautomcommit);
    // The toolbar shows the mode the window really starts in.
    if (mySuperDb->AUTOCOMMIT())
        toolbar.SetToolbarToAutocommit();
    else
        toolbar.SetToolbarToBeginTransaction();
    const int page = int(Prefsmodule::defaulttab);
    if (page != TabPanel1().Value() && page >= 0 && page < 5)
        TabPanel1().setValue(page);
    PressPageButton(TabPanel1().Value());
    applyLayoutOpenValues();
}

namespace {
// How far a new main window stands from the newest one already open, down and right.
constexpr int cascadeStep = 26;

// The place (inside) and state of a window that the next main window made takes over.
struct GivenPlace {
    QRect inside;
    Qt::WindowStates states;
};
std::optional<GivenPlace> &givenPlace()
{
    static std::optional<GivenPlace> place;
    return place;
}
} // namespace

void TABLEBROWSER::nextTakesPlaceOf(const TABLEBROWSER &window)
{
    givenPlace() = GivenPlace{window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry(),
                              window.windowState()};
}

bool TABLEBROWSER::takeGivenPlace()
{
    const std::optional<GivenPlace> place = std::exchange(givenPlace(), std::nullopt);
    if (!place)
        return false;
    setGeometry(place->inside);
    // Maximized by the user or by a rule of the window manager: it opens so, not at the
    // screen's size off its place.
    setWindowState(place->states & (Qt::WindowMaximized | Qt::WindowFullScreen));
    return true;
}

void TABLEBROWSER::placeOnScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || takeGivenPlace())
        return;
    const QRect area = screen->availableGeometry();
    // A window taller or wider than the screen's free area (less its panels) is made to fit it,
    // down to its minimum size: the footer with the record count stays on the screen. On a
    // screen too small for even the minimum it keeps its design size. The frame the window
    // manager adds (its title bar above all) counts as part of the window.
    winId(); // makes the platform window, which may know the frame it will get
    const QMargins frameMargins = ScreenFit::expectedFrame(*this);
    const QSize margins(frameMargins.left() + frameMargins.right(), frameMargins.top() + frameMargins.bottom());
    const QSize room = area.size() - margins;
    const bool minimumFits = minimumWidth() <= room.width() && minimumHeight() <= room.height();
    const QSize fitting = minimumFits ? size().boundedTo(room) : size();
    if (fitting != size())
        resize(fitting);
    const QSize frame = fitting + margins;
    const bool useStored = Prefsmodule::openwindowtolast && (Prefsmodule::winleft != 0 || Prefsmodule::wintop != 0) &&
                           openMainWindows().size() <= 1;
    if (useStored) {
        // The point stored is where the window's inside stood at its close, and it is given back
        // as the inside's: the same point comes back whatever frame the window manager draws (a
        // guessed frame's offset would be added at every start).
        const QPoint wanted{int(Prefsmodule::winleft), int(Prefsmodule::wintop)};
        setGeometry(QRect(MainWindowControls::clampedPosition(wanted, frame, area), size()));
        return;
    }
    // A window opened beside others steps down and right from the newest, on past every place
    // another already holds, so that none hides another exactly.
    std::vector<QPoint> taken;
    for (TABLEBROWSER *other : openMainWindows())
        if (other != this)
            taken.push_back(ScreenFit::frameTopLeft(*other));
    if (!taken.empty() && minimumFits) {
        const QRect cascaded =
            MainWindowControls::cascadedFrame(taken, frame, minimumSize() + margins, area, cascadeStep);
        resize(cascaded.size() - margins);
        ScreenFit::moveFrameTo(*this, cascaded.topLeft());
        return;
    }
    const QPoint centred(area.left() + (area.width() - frame.width()) / 2,
                         area.top() + (area.height() - frame.height()) / 2);
    // Centred on the free area; a window larger than it (its minimum does not fit) overhangs
    // it evenly, so that a cascaded window still steps aside from it.
    const bool fits = frame.width() <= area.width() && frame.height() <= area.height();
    ScreenFit::moveFrameTo(*this, fits ? MainWindowControls::clampedPosition(centred, frame, area)
                                       : centred + QPoint(cascadeStep, cascadeStep) * int(taken.size()));
}

std::vector<TABLEBROWSER *> TABLEBROWSER::openMainWindows()
{
    std::vector<TABLEBROWSER *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<TABLEBROWSER *>(widget); window && window->IsOpen() && !window->IsClosed())
            windows.push_back(window);
    return windows;
}

// ---- closing -----------------------------------------------------------------------------

bool TABLEBROWSER::Event_CancelClose(bool)
{
    if (runningtasks > 0) {
        // The window closes when its last task ends (TaskEnded). A server has no deadline on
        // a reply: a task still waiting for one is given up, with the connection, unless the
        // connection still holds what the user has to commit or write on the way out.
        windowclosing = true;
        if (myServerdb && !INTRANSACTION() && !Contentlistbox().recordwasedited && !Listbox4().recordwasedited)
            myServerdb->Cancel();
        BarberPole &busy = BarberPole::Shared();
        busy.StaticText1().setText(QStringLiteral("Cleaning up..."));
        busy.Show();
        busyWindow_ = &busy;
        platform::ui().Beep();
        return true;
    }
    // On a server the edited row is written on the window's task first: the close goes on
    // when the write has ended (TaskEnded).
    if (writeEditedRowThenClose() != CloseStep::GoesOn)
        return true;
    // A row that cannot be written keeps the window open unless the user drops it.
    if (!settlePendingRowsBeforeClose() && !platform::Quitting::SessionEnding())
        return true;
    syncTransactionFlag();
    if (!INTRANSACTION())
        return false;
    if (platform::Quitting::SessionEnding())
        return rollBackForSessionEnd(), false;
    return askToEndTransaction(true);
}

// Nobody is there to commit at the end of a session: the open transaction is rolled back now,
// cleanly (no journal left for the next open to find), said where a session's output goes, and
// its recovery record kept, so that the next start tells what was lost and offers it again.
void TABLEBROWSER::rollBackForSessionEnd()
{
    const QString file = mySuperDb->Databasefile().NativePath();
    if (RecoveryRecord *record = !AMConnectedtoServer && myrealdb ? RecoveryRecord::of(*myrealdb) : nullptr)
        record->keep(platform::TerminationSignals::LastCause());
    mySuperDb->SuppressErrors = true;
    mySuperDb->rollback();
    const QString outcome = mySuperDb->errorcode() == 0
                                ? QStringLiteral("its changes were rolled back")
                                : QStringLiteral("rolling it back failed: ") + mySuperDb->errormessage();
    std::fprintf(stderr, "QuorSQLite: the session ended with a transaction open on %s: %s.\n",
                 qPrintable(file.isEmpty() ? Title() : file), qPrintable(outcome));
    std::fflush(stderr);
}

bool TABLEBROWSER::settleForSessionSave()
{
    if (!settlePendingRowsBeforeClose())
        return false;
    syncTransactionFlag();
    return !INTRANSACTION() || !askToEndTransaction(false);
}

// Asks whether to commit the open transaction; true keeps the window open (the user cancelled,
// or the commit or rollback failed and its error has been shown, or, for a close of a server
// window, its reply is waited for and the window closes once it came).
bool TABLEBROWSER::askToEndTransaction(bool thenClose)
{
    {
        SaveChangesModal question;
        question.ShowModal();
    }
    Module1::modalresponse = false;
    const QString word = Module1::dialoguetext;
    // A session that ended while the question was open answers it: nobody commits.
    if (word == QLatin1String("cancel") && platform::Quitting::SessionEnding())
        return rollBackForSessionEnd(), false;
    if (word == QLatin1String("cancel")) {
        windowclosing = false;
        return true;
    }
    if (word != QLatin1String("save") && word != QLatin1String("dontsave"))
        return false;
    if (thenClose && AMConnectedtoServer)
        return endTransactionThenClose(word == QLatin1String("save"));
    const bool suppressed = mySuperDb->SuppressErrors;
    word == QLatin1String("save") ? mySuperDb->commit() : mySuperDb->rollback();
    if (mySuperDb->errorcode() == 0)
        return false;
    if (suppressed)
        MainWindowToolbar::of(*this).reportSqlError();
    return true;
}

// The COMMIT or ROLLBACK waits for the server on a task, the window kept open meanwhile as a
// window with a running task is (a quit under way waits for it too); the window closes when the
// task ends, unless the statement failed: then the window stays, its failure told as the
// toolbar's (a cut reply as of unknown outcome). A quit asked for during the wait gives it up
// and ends everything at once: the window closes with the others, what became of its
// transaction said where a quit's output goes. Without a task to run on (a window made on its
// own) the statement ends before this returns, and a close that may go on goes on at once.
bool TABLEBROWSER::endTransactionThenClose(bool commitIt)
{
    windowclosing = true;
    const unsigned quits = platform::Quitting::Requests();
    const QString database = mySuperDb->databasename();
    auto endedInPlace = std::make_shared<std::optional<bool>>();
    auto returned = std::make_shared<bool>(false);
    MainWindowToolbar::of(*this).endOpenTransaction(commitIt, [=, this](bool ended) {
        if (!*returned)
            *endedInPlace = ended;
        if (ended)
            return;
        if (platform::Quitting::Requests() != quits) {
            setINTRANSACTION(false);
            std::fprintf(stderr,
                         "QuorSQLite: the quit gave up the %s on the server database %s: whether it was carried "
                         "out is unknown.\n",
                         commitIt ? "COMMIT" : "ROLLBACK", qPrintable(database));
            std::fflush(stderr);
            return;
        }
        windowclosing = false;
        if (busyWindow_) {
            busyWindow_->Close();
            busyWindow_ = nullptr;
        }
    });
    *returned = true;
    return !endedInPlace->value_or(false);
}

void TABLEBROWSER::TaskEnded()
{
    if (--runningtasks == 0 && !windowclosing)
        SchemaVersionWatch::of(*this).changedHere();
    if (runningtasks > 0 || !windowclosing)
        return;
    if (busyWindow_) {
        busyWindow_->Close();
        busyWindow_ = nullptr;
    }
    Close();
}

void TABLEBROWSER::Event_Close()
{
    windowclosing = true;
    // The window object may outlive its closing: a large table's rows go back now, to the
    // system, not only to the C library.
    platform::GiveBackFreedMemory();
    if (auto *grid = dynamic_cast<listboxcanvasClass *>(FindControl(QStringLiteral("Contentlistbox"))))
        grid->freerows();
    if (myrealdb)
        myrealdb->Close();
    if (myServerdb)
        myServerdb->Close();
    // This window counts as closed by now: the position is stored when no other main window
    // is left open.
    if (openMainWindows().empty()) {
        const QPoint inside = geometry().topLeft();
        Prefsmodule::lastwinleft = inside.x();
        Prefsmodule::lastwintop = inside.y();
    }
}
