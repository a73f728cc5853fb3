#include "query/SPECIALQUERYCOMPLETIONTIMER.h"

#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/PushButton.h"
#include "core/FieldSchemaClass.h"
#include "mainwindow/MainWindowBase.h"
#include "contentrows/ContentLoadState.h"
#include "platform/system/Clock.h"
#include "platform/ui/Label.h"
#include "platform/memory/MemoryBudget.h"
#include "platform/ui/UI.h"
#include "platform/ui/ProgressWheel.h"
#include "query/QueryPage.h"
#include "resultrows/QueryResultFormatting.h"
#include "resultrows/QueryRowMaker.h"
#include "query/SpecialQueryThreadRB.h"
#include "contentrows/ContentCellText.h"

#include "core/SuperDatabaseClass.h"
#include "platform/ui/PopupMenu.h"
#include "mainwindow/TransactionHolder.h"
#include "mainwindow/WindowReads.h"

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <new>

namespace {
QStringList tableNamesIn(SuperDatabaseClass &db, bool onServer)
{
    platform::RecordSetRef names = onServer ? db.SQLSelect(QStringLiteral("SHOW TABLES")) : db.tableschema();
    QStringList result;
    if (!names)
        return result;
    for (names->MoveFirst(); !names->EOF_(); names->MoveNext())
        result << names->IdxField(1).StringValue();
    std::stable_sort(result.begin(), result.end());
    return result;
}

// The Content page's chooser lists the tables after its placeholder row.
QStringList tableNamesListed(platform::PopupMenu &chooser)
{
    QStringList result;
    for (int row = 1; row < chooser.ListCount(); ++row)
        result << chooser.List(row);
    return result;
}

// The table the Content page showed is chosen again once the lists are refilled, when it is
// still there, so that its grid shows the table's columns as they now are.
void chooseAgain(MainWindowBase &window, const QStringList &names, const QString &shown, bool hadRows,
                 bool schemaChanged)
{
    auto *chooser = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu1")));
    const int again = int(names.indexOf(shown));
    if (!chooser || shown.isEmpty() || again < 0 || again + 1 >= chooser->ListCount())
        return;
    chooser->setListIndex(again + 1);
    // The grid the user had loaded comes back with the table's columns as they now are.
    if (schemaChanged && hadRows && window.Contentlistbox().listcount() == 0 && window.PushButton3().Enabled())
        window.PushButton3().Push();
}

// Tables the batch created or dropped join or leave the Content page's chooser and the
// Structure page's list at once. The lists are refilled only when the names or the schema
// changed (a column added). A server's names are read on a task, as the lists' own read is.
void followTableNames(MainWindowBase &window, bool schemaChanged)
{
    if (!window.mySuperDb || window.windowclosing)
        return;
    auto *chooser = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu1")));
    if (!chooser)
        return;
    const QStringList listed = tableNamesListed(*chooser);
    const QString shown = chooser->ListIndex() > 0 ? chooser->Text() : QString();
    const bool hadRows = window.Contentlistbox().listcount() > 0;
    const bool onServer = window.AMConnectedtoServer;
    const auto follow = [&window, listed, shown, hadRows, schemaChanged](const QStringList &names, bool failed) {
        if ((names == listed && !schemaChanged) || failed)
            return;
        window.propagatetablenames([&window, names, shown, hadRows, schemaChanged] {
            chooseAgain(window, names, shown, hadRows, schemaChanged);
        });
    };
    WindowReads::readThenShow(window, QStringLiteral("the table list"),
                              [onServer, follow](SuperDatabaseClass &db) -> MainWindowPage::Show {
                                  const QStringList names = tableNamesIn(db, onServer);
                                  const bool failed = db.errorcode() != 0;
                                  return [names, failed, follow] { follow(names, failed); };
                              });
}
} // namespace

int64_t SPECIALQUERYCOMPLETIONTIMER::schemaVersionOf(MainWindowBase &window)
{
    if (!window.mySuperDb || window.AMConnectedtoServer)
        return -1;
    platform::RecordSetRef version = window.mySuperDb->SQLSelect(QStringLiteral("PRAGMA schema_version"));
    if (!version || version->EOF_() || window.mySuperDb->errorcode() != 0)
        return -1;
    return version->IdxField(1).StringValue().toLongLong();
}

// Rows that arrived while the query still runs are shown at once.
void SPECIALQUERYCOMPLETIONTIMER::Event_Waiting()
{
    // A window being closed does not wait for its query: asked on every poll, so that a
    // statement that began just after the first interrupt is ended too.
    if (parentwindow && parentwindow->windowclosing)
        if (auto batch = std::dynamic_pointer_cast<SpecialQueryThreadRB>(task))
            batch->stop();
    if (!parentwindow || !rowmaker || !rowmaker->HasColumns())
        return;
    if (droppedWithLostConnection(*parentwindow))
        return;
    appendSlice(*parentwindow);
}

void SPECIALQUERYCOMPLETIONTIMER::Event_Run()
{
    // A window closed while its batch ran has nothing left to show the outcome in.
    if (!parentwindow)
        return;
    MainWindowBase &window = *parentwindow;
    ContentLoadState::of(window).queryendmicrosecs = queryendmicro;
    QueryPage::of(window).StaticText4().setText(outcomeText());
    if (querytype == QLatin1String("select") && rs && rowmaker) {
        streaming_ = true;
        if (!columnsReady_)
            ContentLoadState::of(window).displaystartmicrosecs = platform::Microseconds();
        return; // the rows follow in Event_Continue
    }
    // A failed query's rows shown so far go; the list never keeps another query's headings.
    ContentLoadState::of(window).displaystartmicrosecs = platform::Microseconds();
    QueryPage::of(window).ListBox2().DeleteAllRows();
    QueryPage::of(window).ListBox2().setColumnCount(1);
    QueryPage::of(window).ListBox2().setHeadings({QString()});
    finish(window, changedrows);
}

bool SPECIALQUERYCOMPLETIONTIMER::Event_Continue()
{
    if (!streaming_ || !parentwindow)
        return false;
    MainWindowBase &window = *parentwindow;
    if (droppedWithLostConnection(window)) {
        finish(window, 0);
        return false;
    }
    if (appendSlice(window))
        return true;
    // A result stopped at the memory budget counts the rows it shows, and says so.
    const int64_t shown = QueryPage::of(window).ListBox2().ListCount();
    const bool stopped = rowmaker->Full() && shown < rowmaker->RowsRead();
    finish(window, stopped ? shown : rowmaker->RowsRead());
    if (stopped) {
        platform::ui().Beep();
        platform::ui().MsgBox(platform::MemoryBudget::StoppedMessage(shown, rowmaker->RowsRead()));
    }
    return false;
}

// A failure is shown whenever the task reported one, also when the database gave no words
// for it: a failed batch never reads "There were no errors".
QString SPECIALQUERYCOMPLETIONTIMER::outcomeText() const
{
    const bool selectWithoutRecords = querytype == QLatin1String("select") && !rs;
    if (errmessage.isEmpty() && errcode == 0 && !selectWithoutRecords)
        return QStringLiteral("There were no errors");
    return QStringLiteral("Last Error Message: ") + errmessage;
}

// The result's own columns and headings, also when it has no records.
void SPECIALQUERYCOMPLETIONTIMER::setUpColumns(MainWindowBase &window)
{
    ResultListbox &list = QueryPage::of(window).ListBox2();
    const QStringList names = rowmaker->ColumnNames();
    const int columns = int(names.size());
    QueryPage::of(window).squeryfieldschema = rowmaker->ColumnModel();
    list.setColumnCount(std::max(columns, 1));
    const QString width = QueryResultFormatting::columnWidthText(list.Width(), columns);
    QStringList widths;
    for (int i = 0; i < columns; ++i)
        widths << width;
    list.setHeadings(columns > 0 ? names : QStringList{QString()});
    list.setColumnWidths(widths.join(QLatin1Char(',')));
    ContentLoadState::of(window).displaystartmicrosecs = platform::Microseconds();
    columnsReady_ = true;
}

// Hands the batches that arrived to the list: packed rows move in, nothing is copied, so a
// tick costs little whatever the batch's size. True while rows arrived since the last tick.
bool SPECIALQUERYCOMPLETIONTIMER::appendSlice(MainWindowBase &window)
{
    if (!columnsReady_) {
        if (!rowmaker->HasColumns())
            return false;
        setUpColumns(window);
    }
    std::vector<GridRow> rows = rowmaker->TakeRows();
    if (rows.empty())
        return false;
    try {
        // What holding these rows takes is the result's own, not what the others hold.
        const platform::MemoryBudget::CountingTo counting(rowmaker->BudgetAccount());
        QueryPage::of(window).ListBox2().AppendRows(rows);
    } catch (const std::bad_alloc &) {
        // The rows in the list stay; the rest of the result goes, as at the memory budget.
        rowmaker->DropTheRest();
        platform::MemoryBudget::GiveBackUnused();
        return false;
    }
    return true;
}

// The window empties its result list when its server connection closes out of step; rows of
// the batch still on their way must not fill it again behind that message.
bool SPECIALQUERYCOMPLETIONTIMER::droppedWithLostConnection(MainWindowBase &window)
{
    if (!window.showserverconnectionlost())
        return false;
    rowmaker->DropTheRest();
    ResultListbox &list = QueryPage::of(window).ListBox2();
    list.DeleteAllRows();
    list.setColumnCount(1);
    list.setHeadings({QString()});
    return true;
}

void SPECIALQUERYCOMPLETIONTIMER::finish(MainWindowBase &window, int64_t recordCount)
{
    if (rowmaker && columnsReady_)
        QueryPage::of(window).squeryfieldschema = rowmaker->ColumnModel(); // kinds learned from later rows
    ContentLoadState::of(window).displayendmicrosecs = platform::Microseconds();
    QueryPage::of(window).StaticText5().setText(ContentCellText::recordsStatusText(
        recordCount, ContentLoadState::of(window).querystartmicrosecs, ContentLoadState::of(window).queryendmicrosecs,
        ContentLoadState::of(window).displaystartmicrosecs, ContentLoadState::of(window).displayendmicrosecs));
    // A lost connection has emptied the window's lists: nothing is read again to follow the batch.
    if (toldLostConnection(window)) {
        handBackPage(window);
        return;
    }
    // A COMMIT, END, ROLLBACK or BEGIN inside the batch may have ended or opened a transaction
    // behind the toolbar's back: it shows what the connection reports.
    window.syncTransactionFlag();
    if (ranwithoutrows) { // a query alone changes no table names: no second read, no server round trip
        TransactionHolder::noteAttachedFiles(window); // an ATTACH or DETACH among them
        const bool schemaChanged = schemaversion >= 0 && schemaVersionOf(window) != schemaversion;
        followTableNames(window, schemaChanged);
        if (schemaChanged) {
            for (int tab = 0; tab < MainWindowPage::TabCount; ++tab)
                if (MainWindowPage *page = window.pageAt(tab); page && tab != MainWindowPage::Query)
                    page->schemaChangedElsewhere();
            TransactionHolder::schemaChangedIn(window);
        }
    }
    handBackPage(window);
}

// A statement whose reply was cut may have been carried out: the batch's failure says so
// (OutcomeUnknown), and is told as every other server job tells the connection lost under it.
bool SPECIALQUERYCOMPLETIONTIMER::toldLostConnection(MainWindowBase &window)
{
    if (errcode == 0 || givenup || window.windowclosing)
        return false;
    const QString lost = WindowReads::lostUnder(window, connectedatstart, errmessage);
    if (lost.isEmpty())
        return false;
    platform::ui().MsgBox(lost);
    return true;
}

void SPECIALQUERYCOMPLETIONTIMER::handBackPage(MainWindowBase &window)
{
    QueryPage::of(window).runquerybutton().setEnabled(true);
    QueryPage::of(window).runquerybutton().Refresh();
    QueryPage::of(window).ChasingArrows2().setVisible(false);
    // The base poll releases the task after this handler.
}
