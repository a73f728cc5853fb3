// The main window's launchers of the delimited-text exports: each asks for the file and the
// options, fills the export job record of ImportExportModule and shows the progress sheet,
// which runs the writer. A launcher never writes the file itself.
#include "importexport/MainWindowExports.h"

#include "mainwindow/MainWindowBase.h"
#include "dialogs/FileDialogs.h"
#include "controls/ResultListbox.h"
#include "core/ImportExportModule.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/SQLiteDumpShell.h"
#include "importexport/ExportFileTypes.h"
#include "importexport/ImportExportSheet.h"
#include "importexport/queryexport.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/StoredText.h"
#include "platform/ui/UI.h"

#include <QtCore/QFileInfo>

#include <utility>

namespace {

// What the save dialog offers for an output type word.
struct SaveChoice {
    const char *word;
    const char *extension;
    platform::FileType (*fileType)();
};
constexpr SaveChoice kSaveChoices[] = {
    {"tab", ".tab", &ExportFileTypes::tabSeparated},
    {"csv", ".csv", &ExportFileTypes::csv},
    {"Excel", ".xls", &ExportFileTypes::spreadsheetText},
};

const SaveChoice *saveChoiceFor(const QString &type)
{
    for (const SaveChoice &choice : kSaveChoices)
        if (type.compare(QLatin1String(choice.word), Qt::CaseInsensitive) == 0)
            return &choice;
    return nullptr;
}

// The folder of the window's database file, where its exports are proposed; "" on a server.
QString databaseFolder(const MainWindowBase &window)
{
    return window.myrealdb && !window.myrealdb->DatabaseFile.isEmpty()
               ? QFileInfo(window.myrealdb->DatabaseFile).absolutePath()
               : QString();
}

// The file the user names for an export of `baseName`, proposed beside the database; null for
// a cancel or an unknown type.
std::shared_ptr<platform::FolderItem> askExportFile(MainWindowBase &window, const QString &type,
                                                    const QString &baseName)
{
    const SaveChoice *choice = saveChoiceFor(type);
    if (!choice)
        return nullptr;
    platform::FolderItem file = FileDialogs::GetSaveFolderItem(
        &window, choice->fileType(), platform::fileNameText(baseName) + QString::fromLatin1(choice->extension),
        QString(), databaseFolder(window));
    if (!file.IsValid())
        return nullptr;
    return std::make_shared<platform::FolderItem>(file);
}

// Shows the options dialog captioned for `name`, with the format `type` writes; true when the
// user confirmed.
bool confirmOptions(MainWindowBase &window, const QString &name, const QString &type)
{
    queryexport options;
    ScreenFit::setOwner(options, &window, ScreenFit::Role::Sheet);
    options.GroupBox1().setCaption(platform::shownText(name) + QStringLiteral(" export parameters:"));
    options.showFormatOf(type);
    options.ShowModal();
    return Module1::modalresponse;
}

// The sheet belongs to the window whose export it shows, whichever window is in front.
void runProgressSheet(MainWindowBase &window)
{
    ImportExportSheet sheet;
    ScreenFit::setOwner(sheet, &window, ScreenFit::Role::Sheet);
    sheet.ShowModal();
}

QString contentTableName(const MainWindowBase &window)
{
    return window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text();
}

} // namespace

void MainWindowExports::exporttablecontentresult(const QString &type)
{
    if (window.Contentlistbox().listcount() <= 0) {
        platform::ui().MsgBox(QStringLiteral("There are no rows to export."));
        return;
    }
    const QString table = contentTableName(window);
    auto file = askExportFile(window, type, table);
    if (!file) // a cancel is no failure: nothing to say
        return;
    Module1::pwindow = &window;
    if (!confirmOptions(window, table, type))
        return;
    Module1::modalresponse = false;
    ImportExportModule::ImpExLabel = QStringLiteral("Creating file...");
    ImportExportModule::ImpExCommand = QStringLiteral("exportcontent");
    ImportExportModule::ImpExFile = file;
    ImportExportModule::impexoutputtype = type;
    runProgressSheet(window);
}

// The menu calls this on the window: the query page lends only its result list, found by name.
void MainWindowExports::exportspecialqueryresult(const QString &type)
{
    if (window.ControlAs<ResultListbox>(QStringLiteral("ListBox2")).ListCount() <= 0)
        return;
    // The export stays on the SQL Query page: the result it writes is the one shown there.
    auto file = askExportFile(window, type, QStringLiteral("specialquery"));
    if (!file)
        return;
    Module1::pwindow = &window;
    if (!confirmOptions(window, QStringLiteral("Query result"), type))
        return;
    Module1::modalresponse = false;
    ImportExportModule::impexvalue = 0;
    ImportExportModule::ImpExCommand = QStringLiteral("exportspecialquery");
    ImportExportModule::ImpExpbarmax = window.ControlAs<ResultListbox>(QStringLiteral("ListBox2")).ListCount();
    ImportExportModule::ImpExLabel = QStringLiteral("Creating file...");
    ImportExportModule::impexoutputtype = type;
    ImportExportModule::ImpExFile = file;
    runProgressSheet(window);
}

void MainWindowExports::exporttable(const QString &table, const QString &type)
{
    Module1::pwindow = &window;
    ImportExportModule::ImpExTable = table;
    ImportExportModule::ImpExCommand = QStringLiteral("exporttable");
    ImportExportModule::impexoutputtype = type;
    auto file = askExportFile(window, type, table);
    if (!file)
        return;
    ImportExportModule::ImpExFile = file;
    if (confirmOptions(window, table, type))
        runProgressSheet(window);
}

// The shell's report waits for the sheet: a "Done." over a progress bar still drawn would tell
// the outcome before the sheet does. A sheet closed before the program ended stopped it.
void MainWindowExports::followsqldump(const std::shared_ptr<platform::FolderItem> &target)
{
    SQLiteDumpShell &shell = window.DumpShell();
    std::function<void()> report = std::exchange(shell.DataAvailable, nullptr);
    bool ended = false;
    shell.DataAvailable = [&ended] { ended = true; };
    Module1::pwindow = &window;
    ImportExportModule::ImpExCommand = QStringLiteral("exportsqldump");
    ImportExportModule::ImpExFile = target;
    ImportExportModule::ImpExLabel = QStringLiteral("Creating file...");
    ImportExportModule::ImpExpbarmax = 0;
    ImportExportModule::impexvalue = 0;
    runProgressSheet(window);
    if (shell.IsRunning())
        shell.Close();
    shell.DataAvailable = std::move(report);
    if (ended && shell.DataAvailable)
        shell.DataAvailable();
}

bool MainWindowExports::approvesplaindump(const QString &target)
{
    if (!window.myrealdb || window.myrealdb->EncryptionKey.isEmpty())
        return true;
    // Yes / No, No the default: Return and Escape both keep the data from a plain file.
    const platform::MsgBoxAnswer answer = platform::ui().Ask(
        QStringLiteral("This database is encrypted, but its SQL dump will hold all of its data unencrypted: anyone "
                       "who can read %1 can read the data.  Write the dump?")
            .arg(target),
        4 + 256);
    return answer == platform::MsgBoxAnswer::Yes;
}
