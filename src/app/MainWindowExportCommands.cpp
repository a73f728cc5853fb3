// The File menu's Export and Import commands of the main window: each names its source and
// output type and hands over to the export launchers (importexport/ExportLaunchers.cpp).
#include "mainwindow/TABLEBROWSER.h"

#include "core/Module1.h"
#include "app/FileDialogs.h"
#include "core/ExportClass.h"
#include "core/ImportExportModule.h"
#include "importexport/ExportQuorDump.h"
#include "importexport/ImportWizard.h"
#include "importexport/SinglePopupModal.h"
#include "importexport/SinglePopupSheet.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"

namespace {
// The Table Contents commands: only for a local database; the table comes from the chooser.
void exportTableChosen(TABLEBROWSER &window, const QString &type)
{
    if (!window.myrealdb)
        return;
    Module1::pwindow = &window;
    SinglePopupModal chooser;
    chooser.ShowModal();
    if (!Module1::modalresponse)
        return;
    Module1::modalresponse = false;
    window.exporttable(Module1::dialoguetext, type);
}
} // namespace

bool TABLEBROWSER::_TableContentResultCSV_Action()
{
    exporttablecontentresult(QStringLiteral("csv"));
    return true;
}

bool TABLEBROWSER::_TableContentResultTAB_Action()
{
    exporttablecontentresult(QStringLiteral("tab"));
    return true;
}

bool TABLEBROWSER::_TableContentResultExcel_Action()
{
    exporttablecontentresult(QStringLiteral("excel"));
    return true;
}

bool TABLEBROWSER::_CustomQueryResultCSV_Action()
{
    exportspecialqueryresult(QStringLiteral("csv"));
    return true;
}

bool TABLEBROWSER::_CustomQueryResultTAB_Action()
{
    exportspecialqueryresult(QStringLiteral("tab"));
    return true;
}

bool TABLEBROWSER::_CustomQueryResultExcel_Action()
{
    exportspecialqueryresult(QStringLiteral("excel"));
    return true;
}

bool TABLEBROWSER::_TableCSV_Action()
{
    exportTableChosen(*this, QStringLiteral("csv"));
    return true;
}

bool TABLEBROWSER::_TableTAB_Action()
{
    exportTableChosen(*this, QStringLiteral("tab"));
    return true;
}

bool TABLEBROWSER::_TableExcel_Action()
{
    exportTableChosen(*this, QStringLiteral("excel"));
    return true;
}

// The SQL dump options window, over the window's top and centred across it; after Okay with
// at least one table ticked, the dump of those tables. No menu item carries this command.
bool TABLEBROWSER::_ExportQuorMysqlDump_Action()
{
    if (!myrealdb)
        return false;
    Module1::pwindow = this;
    ExportQuorDump options;
    options.setTop(Top());
    options.setLeft(GenericDialog::CentredLeft(Left(), Width(), options.Width()));
    options.ShowModal();
    if (!Module1::modalresponse)
        return false;
    Module1::modalresponse = false;
    if (ImportExportModule::currentexport && ImportExportModule::currentexport->tablenames.Ubound() > 0)
        exportquordumpnew();
    return false;
}

bool TABLEBROWSER::_ImportCSV_Action()
{
    if (!myrealdb)
        return false;
    Module1::pwindow = this;
    SinglePopupModal chooser;
    chooser.StaticText1().setText(QStringLiteral("Select the table to receive the import"));
    chooser.ShowModal();
    if (!Module1::modalresponse)
        return false;
    Module1::modalresponse = false;
    const QString table = Module1::dialoguetext;
    const platform::FolderItem file = FileDialogs::GetOpenFolderItem(this, QStringLiteral("text/import"));
    if (!file.IsValid())
        return false;
    ImportWizard::Shared().openFor(*this, table, file.NativePath());
    return false;
}

bool TABLEBROWSER::_FileDropREALBasicCreatedbcode_Action()
{
    Module1::pwindow = this;
    SinglePopupSheet chooser;
    chooser.StaticText1().setText(QStringLiteral("Include records or not..."));
    chooser.PopupMenu1().DeleteAllRows();
    chooser.PopupMenu1().AddRow(QStringLiteral("Include records"));
    chooser.PopupMenu1().AddRow(QStringLiteral("Do not include records"));
    chooser.PopupMenu1().setListIndex(0);
    chooser.ShowModalWithin(this);
    if (Module1::modalresponse)
        droprbcreatedbcode(Module1::dialoguetext.compare(QLatin1String("Include records"), Qt::CaseInsensitive) == 0);
    return true;
}
