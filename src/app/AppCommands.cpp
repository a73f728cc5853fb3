// The application's commands that open the auxiliary windows and web pages, and the one that
// switches the success sound off and on.
#include "app/App.h"

#include "help/AboutQuorSQLite.h"
#include "help/FeatureRequest.h"
#include "help/bugreport.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/UI.h"
#include "preferences/Preferences.h"
#include "prefs/Prefsmodule.h"

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace {
// The public SQLite documentation, and the program's download page.
constexpr const char *documentationAddress = "https://www.sqlite.org/docs.html";
constexpr const char *downloadAddress = "https://quorsqlite.org/template.php?this_page=download";
} // namespace

bool App::_FilePreferences_Action()
{
    // Not modal: the main windows stay usable beside it; an open one only comes to the front.
    Preferences::Shared().Show();
    return false;
}

bool App::_FeedbackFileBugReport_Action()
{
    // Not modal: the main windows stay usable beside it; an open one keeps what was typed.
    bugreport::Shared().Show();
    return false;
}

bool App::_FeedbackFileFeatureRequest_Action()
{
    FeatureRequest::Shared().Show();
    return false;
}

// Nothing enables this item, so as the menus stand it cannot be chosen.
bool App::_FileCheckfornewerversion_Action()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(downloadAddress)));
    return false;
}

// The check mark tells which way to switch; the choice is written at once so that it
// survives a restart.
bool App::_FileDontDing_Action()
{
    platform::MenuItem &item = FileDontDing();
    const bool nowOff = !item.Checked();
    item.setChecked(nowOff);
    Prefsmodule::dontding = nowOff;
    Prefsmodule::savepreferences();
    return false;
}

// The desktop may have no web browser to hand the page to: the user is told so, with the
// address to open elsewhere.
bool App::_HelpMySQLDocumentation_Action()
{
    const QString address = QString::fromLatin1(documentationAddress);
    if (!QDesktopServices::openUrl(QUrl(address)))
        platform::ui().MsgBox(QStringLiteral("No web browser could be started to show ") + address + QLatin1Char('.'));
    return false;
}

bool App::_HelpAboutQuorMySQL_Action()
{
    // Returns once a press of the mouse has closed the window.
    AboutQuorSQLite::Shared().ShowModal();
    return false;
}
