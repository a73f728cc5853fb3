// Pushes settings changed in the Preferences window into the open main windows.
#include "preferences/PreferencesMainWindows.h"

#include "prefs/Prefsmodule.h"

#include "mainwindow/MainWindowBase.h"
#include "mainwindow/MainWindowShell.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"

namespace PreferencesMainWindows {

std::vector<MainWindowBase *> open() { return MainWindowShell::mainWindows(); }

// Changes only the controls; Prefsmodule::customquerytextsize is not written here, the arrow
// handlers of the Preferences window store it themselves.
void setcustomquerytextsize(double size)
{
    for (MainWindowBase *browser : open())
        browser->EditField2().setTextSize(size);
}

// A false flag leaves its controls as they are: `note` false does not hide a label shown earlier.
void showquerylimit(bool note, bool caption, bool fields)
{
    // Read from the setting, not passed in, so a caller stores the new limit first, as
    // EditField1_TextChange does; 500 gives "Last 500".
    const QString limit = QString::number(Prefsmodule::querylimit);
    for (MainWindowBase *browser : open()) {
        if (note) {
            auto &label = browser->ControlAs<platform::Label>(QStringLiteral("StaticText24"));
            label.setText(QStringLiteral("Auto-loading (up to ") + limit + QStringLiteral(" records)"));
            label.setVisible(true);
        }
        if (caption)
            browser->PushButton5().setCaption(QStringLiteral("Last ") + limit);
        if (fields) {
            // These are the main window's own fields, not the Preferences controls of the same
            // names.
            browser->ControlAs<platform::TextField>(QStringLiteral("EditField3")).setText(limit);
            browser->ControlAs<platform::TextField>(QStringLiteral("EditField4")).setText(QStringLiteral("0"));
        }
    }
}

} // namespace PreferencesMainWindows
