// The Run Query command of the SQL Query page: takes the editor's selection or text, records
// it in the query history and starts the batch runner task with its completion timer.
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/TransactionHolder.h"
#include "mainwindow/WindowReads.h"
#include "contentrows/ContentLoadState.h"
#include "platform/system/Clock.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"
#include "sqltext/SqlKeyMask.h"
#include "query/QueryPage.h"
#include "resultrows/QueryRowMaker.h"
#include "query/SPECIALQUERYCOMPLETIONTIMER.h"
#include "query/SpecialQueryThreadRB.h"

#include <algorithm>

namespace {
bool isConnected(const MainWindowBase &window)
{
    return window.AMConnectedtoServer ? bool(window.myServerdb) : bool(window.myrealdb);
}

// The display encoding chosen in the footer's popup.
QString encodingName(const MainWindowBase &window)
{
    auto *popup = dynamic_cast<FooterBarCanvas *>(window.FindControl(QStringLiteral("Canvas5311")));
    return popup ? popup->text : QStringLiteral("UTF8");
}

QString textToRun(platform::TextArea &editor) { return editor.SelLength() > 0 ? editor.SelText() : editor.Text(); }

// The history row (1..n) holding `text` in any letter case; the last match counts; 0 for none.
int historyRowOf(platform::PopupMenu &popup, int64_t entries, const QString &text)
{
    int found = 0;
    for (int row = 1; row <= entries && row < popup.ListCount(); ++row)
        if (popup.List(row).compare(text, Qt::CaseInsensitive) == 0)
            found = row;
    return found;
}
} // namespace

bool QueryPage::recordQueryInHistory(const QString &typed)
{
    // The history is a popup of statements to choose again and a line of the preferences file.
    if (typed.size() > kLongStatementCharacters)
        return false;
    // A key typed in the statement is never kept, here or in the preferences file.
    const QString text = SqlKeyMask::masked(typed);
    platform::PopupMenu &popup = PopupMenu5();
    auto &history = Prefsmodule::last20queries;
    const int found = historyRowOf(popup, history.Ubound(), text);
    if (found > 0) {
        history.Remove(found);
        history.Insert(1, text);
        popup.RemoveRow(found);
        popup.InsertRow(1, text);
        return false;
    }
    popup.InsertRow(1, text);
    history.Insert(1, text);
    while (history.Ubound() > std::max<int64_t>(Prefsmodule::numberofqueriestostore, 0)) {
        const int64_t last = history.Ubound();
        history.Remove(last);
        if (last < popup.ListCount())
            popup.RemoveRow(int(last));
    }
    return true;
}

void QueryPage::runquerybutton_Action(FooterBarCanvas &sender)
{
    ListBox2().DeleteAllRows();
    StaticText5().setText(QStringLiteral("Affected Rows"));
    platform::TextArea &editor = window.EditField2();
    if (editor.Text().trimmed().isEmpty()) {
        platform::ui().Beep();
        return;
    }
    if (!isConnected(window)) {
        platform::ui().MsgBox(QStringLiteral("We are not connected to a database..."));
        return;
    }
    if (PopupMenu5().ListCount() > 0)
        PopupMenu5().setListIndex(0);
    const QString text = textToRun(editor);
    if (recordQueryInHistory(text))
        Prefsmodule::savepreferences();
    ChasingArrows2().setVisible(true);
    StaticText4().setText(QString()); // the last run's outcome is not this one's
    ContentLoadState::of(window).querystartmicrosecs = platform::Microseconds();
    auto task = std::make_shared<SpecialQueryThreadRB>();
    SQPreemptivetask = task;
    task->parentwindow = &window;
    task->owner = &window;
    task->database = window.mySuperDb;
    task->querystring = text;
    task->lockHolder = TransactionHolder::otherWindowTitle(window);
    auto timer = std::make_shared<SPECIALQUERYCOMPLETIONTIMER>();
    timer->Constructor(task);
    timer->setPeriod(SPECIALQUERYCOMPLETIONTIMER::pollMilliseconds); // rows are shown as they arrive
    timer->rowmaker = std::make_shared<QueryRowMaker>(CompletionTimerThreadRB::getencoding(encodingName(window)),
                                                      Prefsmodule::BooleanFieldFormat);
    timer->schemaversion = SPECIALQUERYCOMPLETIONTIMER::schemaVersionOf(window);
    timer->connectedatstart = WindowReads::serverConnected(window);
    SQPTaskTimer = timer;
    timer->parentwindow = &window;
    sender.setEnabled(false);
    ++window.runningtasks;
    timer->running = true;
    task->Run();
    timer->setEnabled(true);
}
