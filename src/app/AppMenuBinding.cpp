// The application's share of the command binding: its commands, entered under their item
// names in the shared bar's application table. They run whichever window is in front, and
// also while no window is open.
#include "app/App.h"

#include "platform/ui/MenuBar.h"
#include "platform/system/RuntimeExceptions.h"

namespace {

struct AppBinding {
    const char *itemName;
    bool (App::*handler)();
};

constexpr AppBinding bindings[] = {
    {"FilePreferences", &App::_FilePreferences_Action},
    {"FeedbackFileBugReport", &App::_FeedbackFileBugReport_Action},
    {"FeedbackFileFeatureRequest", &App::_FeedbackFileFeatureRequest_Action},
    {"FileCheckfornewerversion", &App::_FileCheckfornewerversion_Action},
    {"FileDontDing", &App::_FileDontDing_Action},
    {"HelpMySQLDocumentation", &App::_HelpMySQLDocumentation_Action},
    {"FileNew", &App::_FileNew_Action},
    {"FileOpenRecent", &App::_FileOpenRecent_Action},
    {"FileOpenDatabase", &App::_FileOpenDatabase_Action},
    {"FileNewDatabase", &App::_FileNewDatabase_Action},
    {"FileConnecttoREALSQLServer", &App::_FileConnecttoREALSQLServer_Action},
    {"FileOpenSavedConnection", &App::_FileOpenSavedConnection_Action},
    {"HelpAboutQuorMySQL", &App::_HelpAboutQuorMySQL_Action},
};

} // namespace

void _ApplicationAddMenuHandlers()
{
    for (const AppBinding &binding : bindings) {
        App &app = App::instance();
        platform::MenuBar *bar = app.menuBar();
        if (!bar)
            throw platform::NilObjectException();
        bar->AddApplicationHandler(QString::fromLatin1(binding.itemName),
                                   [&app, handler = binding.handler] { return (app.*handler)(); });
    }
}
