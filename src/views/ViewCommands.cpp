// Adding, duplicating and deleting views: the views page's footer buttons and the content
// page's button that turns the last content query into a view.
#include "controls/FooterBarCanvas.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"
#include "resources/SuccessSound.h"
#include "views/NewViewEditorSheet.h"
#include "views/ViewValueFormat.h"
#include "views/ViewsPage.h"
#include "mainwindow/TransactionHolder.h"

namespace {
// The create-view sheet, working for `window`, with a proposed name (wholly selected) and
// SELECT when given.
NewViewEditorSheet &sheetFor(MainWindowBase &window)
{
    NewViewEditorSheet &sheet = NewViewEditorSheet::Shared();
    sheet.parentwindow = &window;
    return sheet;
}

void propose(NewViewEditorSheet &sheet, const QString &name, const QString &select)
{
    sheet.EditField2().setText(name);
    sheet.EditField2().setSelection(0, int(name.size()));
    sheet.EditField1().setText(select);
}

// The SELECT of a view as stored in the database; none when the view is gone or its
// statement has no "as Select".
std::optional<QString> storedSelect(SuperDatabaseClass &db, const QString &view)
{
    const platform::RecordSetRef row = db.SQLSelect(
        QStringLiteral("select sql from sqlite_master where type = 'view' and name = ") + platform::quoteLiteral(view));
    if (!row || row->BOF() || row->EOF_())
        return std::nullopt;
    return ViewValueFormat::selectOfView(platform::storedText(row->IdxField(1).NativeValue()));
}

bool confirmDrop(MainWindowBase &window, const QString &view)
{
    Module1::modalresponse = false;
    GeneralApprovalSheet question;
    question.StaticText1().setText(QStringLiteral("\nAre you sure you want to delete the VIEW: ") + view +
                                   QStringLiteral("?\nYou will not be able to undo this action."));
    question.PushButton1().setCaption(QStringLiteral("DELETE"));
    question.DestroysData();
    question.ShowModalWithin(&window);
    const bool confirmed = Module1::modalresponse;
    Module1::modalresponse = false;
    return confirmed;
}
} // namespace

void ViewsPage::Canvas63_Action(FooterBarCanvas &)
{
    if (!window.myrealdb)
        return;
    sheetFor(window).ShowWithin(&window);
}

// The copy's statement is read from the stored definition, so it is the view's own SELECT
// whatever the editor shows; the editor's text stands in only when that cannot be read.
void ViewsPage::Canvas632_Action(FooterBarCanvas &)
{
    if (!window.myrealdb || PopupMenu6().ListIndex() <= 0)
        return;
    const QString view = PopupMenu6().Text();
    const std::optional<QString> stored = window.mySuperDb ? storedSelect(*window.mySuperDb, view) : std::nullopt;
    NewViewEditorSheet &sheet = sheetFor(window);
    propose(sheet, view + QStringLiteral("Copy"), stored ? *stored : window.EditField5().Text());
    sheet.ShowWithin(&window);
}

void ViewsPage::Canvas531111_Action(FooterBarCanvas &)
{
    if (!window.myrealdb || window.qstringstatic().Text().isEmpty())
        return;
    NewViewEditorSheet &sheet = sheetFor(window);
    propose(sheet, QStringLiteral("New View"), window.qstringstatic().Text());
    sheet.ShowWithin(&window);
}

void ViewsPage::Canvas531111_Open(FooterBarCanvas &sender)
{
    if (!sender.popupitems.isEmpty())
        sender.popuplist = sender.popupitems.split(QLatin1Char(','));
}

// The view is named as a quoted identifier: a name with quotes, blanks or keywords drops that
// view and no other object. A failed drop says so and leaves the chooser as it was.
void ViewsPage::Canvas631_Action(FooterBarCanvas &)
{
    if (!window.myrealdb) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("We are not connected to a database."));
        return;
    }
    platform::PopupMenu &chooser = PopupMenu6();
    if (chooser.ListIndex() <= 0)
        return;
    const QString view = chooser.Text();
    if (!confirmDrop(window, view))
        return;
    window.mySuperDb->SQLExecute(QStringLiteral("DROP VIEW IF EXISTS ") + platform::quoteIdentifier(view));
    if (window.mySuperDb->errorcode() != 0) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + window.mySuperDb->errormessage());
        return;
    }
    for (int row = 0; row < chooser.ListCount(); ++row) {
        if (chooser.List(row).compare(view, Qt::CaseInsensitive) == 0) {
            chooser.RemoveRow(row);
            chooser.setListIndex(0);
            break;
        }
    }
    TransactionHolder::schemaChangedIn(window);
    playdingalways();
}
