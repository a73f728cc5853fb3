// Readying a main window for the database just opened in it.
#include "mainwindow/SchemaVersionWatch.h"
#include "mainwindow/windowmenuitem.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/MyToolbarPopup.h"
#include "mainwindow/MainWindowToolbar.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/TableNameLists.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/PushButton.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <unistd.h>

namespace {
void announceAutomaticLimit(TABLEBROWSER &window)
{
    if (!Prefsmodule::limitqueryresult || !Prefsmodule::loadrecsimmediately)
        return;
    const QString limit = QString::number(Prefsmodule::querylimit);
    if (auto *label = dynamic_cast<platform::Label *>(window.FindControl(QStringLiteral("StaticText24")))) {
        label->setText(QStringLiteral("Auto-loading (up to ") + limit + QStringLiteral(" records)"));
        label->setVisible(true);
    }
    if (auto *button = dynamic_cast<platform::PushButton *>(window.FindControl(QStringLiteral("PushButton5"))))
        button->setCaption(QStringLiteral("Last ") + limit);
}

void stopEditing(listboxcanvasClass &grid)
{
    grid.editrow = -1;
    grid.editcolumn = -1;
}

// SQLite opens a file it may not write for reading only, and writes to a file whose folder
// takes no journal fail; either way every write is refused with "attempt to write a readonly
// database". Asked as the kernel answers it (an immutable file stops root too).
bool cannotBeWritten(const QString &path)
{
    const auto writable = [](const QString &name) { return ::access(QFile::encodeName(name).constData(), W_OK) == 0; };
    return !writable(path) || !writable(QFileInfo(path).absolutePath());
}

// The title says so from the start, before a write is refused; each opening sets the title
// anew, and a title marked before is not marked twice.
void markReadOnlyFile(TABLEBROWSER &window)
{
    static const QString marker = QStringLiteral(" (read-only)");
    if (!window.myrealdb)
        return;
    QString title = window.Title();
    if (title.endsWith(marker))
        title.chop(marker.size());
    if (cannotBeWritten(window.myrealdb->DatabaseFile))
        title += marker;
    window.setTitle(title);
}

// Foreign keys on, read back; a read-back other than "1" is reported, a failing pragma is not.
// The pragma is a connection setting: sent outside any transaction (inside one SQLite ignores
// it), so a manual-commit window does not start its life holding a transaction.
MainWindowPage::Show enableForeignKeys(SuperDatabaseClass &database)
{
    database.SQLExecuteSetting(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (database.errorcode() != 0)
        return [] {};
    platform::RecordSetRef answer = database.SQLSelect(QStringLiteral("PRAGMA foreign_keys"));
    if (!answer || answer->RecordCount() == 0 || answer->EOF_() ||
        answer->IdxField(1).StringValue() == QLatin1String("1"))
        return [] {};
    return [] { platform::ui().MsgBox(QStringLiteral("Foreign Keys are not enabled.")); };
}
} // namespace

void TABLEBROWSER::showBusyWheel(bool visible)
{
    if (platform::Control *wheel = FindControl(QStringLiteral("ProgressWheel1"))) {
        wheel->setVisible(visible);
        wheel->Refresh();
    }
}

void TABLEBROWSER::opentheconnection()
{
    showBusyWheel(true);
    openWith(readForOpening()(*mySuperDb));
    // From here on the file's database tells each schema change the window makes.
    SchemaVersionWatch::of(*this).shown();
}

// The reads are taken here, on the UI thread, from the parts that show them; they run where the
// window's reads run and touch only the facade they are given.
TABLEBROWSER::OpeningRead TABLEBROWSER::readForOpening()
{
    MainWindowPage::Read tableNames =
        MainWindowPage::ownedBy<TableNameLists>(*this, MainWindowPage::Structure).readTableNames();
    std::vector<MainWindowPage::Read> pages;
    for (const auto &page : pageobjects)
        if (page)
            pages.push_back(page->readForOpening());
    return [tableNames, pages](SuperDatabaseClass &db) {
        OpeningShows shows;
        shows.tableNames = tableNames(db);
        for (const MainWindowPage::Read &read : pages)
            shows.pages.push_back(read(db));
        shows.foreignKeys = enableForeignKeys(db);
        return shows;
    };
}

void TABLEBROWSER::openWith(const OpeningShows &shows)
{
    showBusyWheel(true);
    shows.tableNames();
    if (showserverconnectionlost()) {
        // Nothing more can be read from the server: the window stays as it was told.
        showBusyWheel(false);
        windowmenuitem::AddFor(*this);
        windowopen = true;
        return;
    }
    stopEditing(Contentlistbox());
    stopEditing(Listbox4());
    lasttabnumber = TabPanel1().Value();
    for (const MainWindowPage::Show &show : shows.pages)
        show();
    announceAutomaticLimit(*this);
    showBusyWheel(false);
    if (mySuperDb) {
        const QString name = mySuperDb->databasename();
        MainWindowToolbar::of(*this).myToolbarPopup1->addItemWithTitle(name);
        MainWindowToolbar::of(*this).myToolbarPopup1->selectItemWithTitle(name);
    }
    update();
    markReadOnlyFile(*this);
    windowmenuitem::AddFor(*this);
    shows.foreignKeys();
    windowopen = true;
}

// The query page's popups and the view chooser are filled by their pages (query/QueryHistory.cpp,
// views/ViewsPage.cpp).
