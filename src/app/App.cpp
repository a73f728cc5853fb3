#include "app/App.h"
#include "app/SessionSaveRequest.h"

#include "app/FileTypes.h"
#include "app/PageFactories.h"
#include "app/RecentItemMenuItemClass.h"
#include "app/RecoveryOffer.h"
#include "mainwindow/TableBrowserMenu.h"
#include "mainwindow/windowmenuitem.h"
#include "core/Module1.h"
#include "core/RecoveryRecord.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/sqlite/ConversionRecord.h"
#include "platform/system/FolderItem.h"
#include "platform/ui/MenuBar.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"

#include <QtCore/QTimer>

App::App()
{
    Module1::resetHandOvers();
    installPageFactories();
    // The windows reach this object through it from their first moment on.
    MainWindowShell::setShell(this);
}

// The hooks handed out at start-up lead back to this object: they go with it.
App::~App()
{
    if (platform::MenuBar *bar = menuBar())
        bar->WindowAttached = nullptr;
    setMenuBar(nullptr);
    Prefsmodule::menuhooks() = {};
    RecentItemMenuItemClass::hooks() = {};
    MainWindowShell::setShell(nullptr);
    platform::ConversionRecord::setFolder(QString());
    Module1::resetHandOvers();
}

App &App::instance()
{
    auto *app = dynamic_cast<App *>(platform::Application::instance());
    if (!app)
        throw platform::NilObjectException();
    return *app;
}

std::vector<MainWindowBase *> App::mainWindows() const
{
    std::vector<MainWindowBase *> windows;
    for (int64_t i = 1; i <= tbrowsers.Ubound(); ++i)
        if (tbrowsers[i])
            windows.push_back(tbrowsers[i]);
    return windows;
}

void App::openMainWindow(const QString &reason, std::shared_ptr<platform::FolderItem> file)
{
    newMainWindow(reason, std::move(file));
}

void App::stopNavigating() { naving = false; }

bool App::CommitSessionData()
{
    for (int64_t i = 1; i <= tbrowsers.Ubound(); ++i)
        if (tbrowsers[i] && tbrowsers[i]->IsOpen() && !tbrowsers[i]->IsClosed() &&
            !tbrowsers[i]->settleForSessionSave())
            return false;
    return true;
}

void App::CommitDataRequested(SessionSaveRequest &request)
{
    if (request.allowsInteraction() && !CommitSessionData())
        request.cancel();
}

void App::Constructor() { MyVersion = QStringLiteral("4.0.9"); }

// ---- start-up ------------------------------------------------------------------------------

void App::StartUp(const QStringList &files)
{
    FileTypes::_Initialize();
    Constructor();
    removeUnfinishedConversions();
    setMenuBar(&TableBrowserMenu::Shared());
    wireNeighbours();
    _ApplicationAddMenuHandlers();
    RaiseOpen();
    // The first window reads the loaded preferences (position, page, autocommit ...).
    newMainWindow();
    // The launch request comes from the event loop, after the first window is in place.
    QTimer::singleShot(0, this, [this, files] {
        LaunchRequest(files);
        // What an earlier run lost is told once the windows of this start are in place.
        RecoveryOffer::tellLeftovers(*this);
    });
}

// Conversions are recorded in the program's data folder; the copies of any that a killed run
// left behind go now, whichever file is opened next. The recovery records are kept there too.
void App::removeUnfinishedConversions()
{
    const platform::FolderItem data = Prefsmodule::prefsfolder();
    platform::ConversionRecord::setFolder(data.IsValid() ? data.Child(QStringLiteral("Conversions")).NativePath()
                                                         : QString());
    platform::ConversionRecord::removeUnfinished();
    RecoveryRecord::setFolder(data.IsValid() ? data.Child(QStringLiteral("Recovery")).NativePath() : QString());
}

// The preferences store, the Open Recent entries and the main windows reach the shell
// through hooks, so that none of them depends on this folder.
void App::wireNeighbours()
{
    menuBar()->WindowAttached = [this](platform::Window &window) { registerWindow(window); };
    Prefsmodule::MenuHooks &prefs = Prefsmodule::menuhooks();
    prefs.setDontDingChecked = [](bool checked) { FileDontDing().setChecked(checked); };
    prefs.insertRecentItemAtTop = [](const platform::FolderItem &file) {
        auto entry = std::make_unique<RecentItemMenuItemClass>();
        entry->myfolderitem = std::make_shared<platform::FolderItem>(file);
        entry->setText(file.DisplayName());
        FileOpenRecent().Insert(0, std::move(entry));
        // The list is no longer empty: a fresh profile's first file makes the submenu usable.
        FileOpenRecent().setEnabled(true);
    };
    prefs.removeLastRecentItem = [] {
        platform::MenuItem &recent = FileOpenRecent();
        if (recent.Count() > 0)
            recent.Remove(recent.Count() - 1);
    };
    RecentItemMenuItemClass::Hooks &recent = RecentItemMenuItemClass::hooks();
    recent.tbrowsers = [this] { return tbrowsers; };
    recent.opentheconnection = [](TABLEBROWSER &window) { window.opentheconnection(); };
}

// A main window registers while it is being made: it takes the shared menu bar in its layout
// step, before it can receive any command.
void App::registerWindow(platform::Window &window)
{
    auto *browser = qobject_cast<TABLEBROWSER *>(&window);
    if (!browser)
        return;
    tbrowsers.Append(browser);
    connect(browser, &platform::Window::closed, this, [this, browser] {
        if (platform::MenuBar *bar = menuBar())
            if (platform::MenuItem *windows = bar->FindItem(QStringLiteral("WindowMenu")))
                windowmenuitem::RemoveFor(*windows, browser);
        forgetWindow(browser);
    });
    // A window destroyed without closing (never shown) leaves the list too.
    connect(browser, &QObject::destroyed, this, [this, browser] { forgetWindow(browser); });
}

void App::forgetWindow(const TABLEBROWSER *window)
{
    for (int64_t i = 1; i <= tbrowsers.Ubound(); ++i)
        if (tbrowsers[i] == window) {
            tbrowsers.Remove(i);
            return;
        }
}

TABLEBROWSER &App::newMainWindow(const QString &reason, std::shared_ptr<platform::FolderItem> file)
{
    return platform::OpenNew<TABLEBROWSER>(reason, std::move(file));
}

TABLEBROWSER *App::firstFreeWindow() const
{
    for (int64_t i = 1; i <= tbrowsers.Ubound(); ++i)
        if (tbrowsers[i] && !tbrowsers[i]->myrealdb && !tbrowsers[i]->myServerdb && !tbrowsers[i]->awaitsopening())
            return tbrowsers[i];
    return nullptr;
}

// ---- events --------------------------------------------------------------------------------

void App::Event_Open()
{
    try {
        Prefsmodule::loadpreferences();
        fillOpenRecent();
        Module1::CreateResizerCursors();
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("openapp Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("openapp Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("openapp Type Mismatch"));
    } catch (const std::exception &) {
        // Any other fault ends the event without a message; the program goes on.
    }
}

// The entries stand in the list's order, the most recently used file on top.
void App::fillOpenRecent()
{
    const auto &recent = Prefsmodule::recentitems;
    if (recent.Ubound() < 1)
        return;
    platform::MenuItem &submenu = FileOpenRecent();
    for (int64_t i = 1; i <= recent.Ubound(); ++i) {
        auto entry = std::make_unique<RecentItemMenuItemClass>();
        entry->myfolderitem = std::make_shared<platform::FolderItem>(recent[i]);
        entry->setText(recent[i].DisplayName());
        submenu.Append(std::move(entry));
    }
    submenu.setEnabled(true);
}

bool App::Event_HandleAppleEvent(const QString &eventClass, const QString &eventID)
{
    const auto is = [](const QString &text, const char *word) {
        return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    if (is(eventID, "oapp")) {
        Module1::lastaevent = QStringLiteral("oapp");
        aeoapp = true;
    } else if (is(eventID, "odoc")) {
        Module1::lastaevent = QStringLiteral("odoc");
    } else if (is(eventClass, "aevt") && is(eventID, "rapp")) {
        Module1::lastaevent.clear();
        // Asked to show the program again: a new window when none is shown, else the one in
        // front comes forward.
        if (WindowCount() == 0)
            newMainWindow();
        else if (platform::Window *front = platform::Window::FrontWindow())
            front->BringForward();
    } else {
        Module1::lastaevent.clear();
    }
    return false;
}

void App::Event_Close() { Prefsmodule::savepreferencesatquit(); }

void App::Event_EnableMenuItems()
{
    if (naving)
        FileOpenRecent().setEnabled(false);
}

bool App::Event_UnhandledException(const std::exception &error)
{
    qWarning("Unhandled error: %s", error.what());
    platform::ui().MsgBox(QStringLiteral("Error"));
    return false;
}

// ---- item access ---------------------------------------------------------------------------

namespace {
platform::MenuItem &applicationItem(const char *name)
{
    platform::MenuBar *bar = App::instance().menuBar();
    if (!bar)
        throw platform::NilObjectException();
    platform::MenuItem *item = bar->FindItem(QString::fromLatin1(name));
    if (!item)
        throw platform::NilObjectException();
    return *item;
}
} // namespace

platform::MenuItem &App::FileDontDing() { return applicationItem("FileDontDing"); }

platform::MenuItem &App::FileOpenRecent() { return applicationItem("FileOpenRecent"); }
