#include "views/SHOWVIEWCOMPLETIONTIMER.h"

#include "controls/ResultListbox.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/memory/MemoryBudget.h"
#include "platform/system/Clock.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/UI.h"
#include "resultrows/QueryRowMaker.h"
#include "views/ViewValueFormat.h"
#include "views/ViewsPage.h"

#include <new>

ViewsPage *SHOWVIEWCOMPLETIONTIMER::currentPage() const
{
    MainWindowBase *window = parentwindow.data();
    if (!window || window->windowclosing || generation != ViewsPage::of(*window).viewrungeneration)
        return nullptr;
    return &ViewsPage::of(*window);
}

void SHOWVIEWCOMPLETIONTIMER::Event_Waiting()
{
    ViewsPage *page = currentPage();
    if (!page || !rowmaker || !rowmaker->HasColumns())
        return;
    appendSlice(*page);
}

void SHOWVIEWCOMPLETIONTIMER::Event_Run()
{
    ViewsPage *page = currentPage();
    if (!page)
        return;
    if (rs && rowmaker) {
        page->StaticText25().setText(errmessage.isEmpty() ? QStringLiteral("There were no errors")
                                                          : ViewValueFormat::errorLine(errmessage));
        streaming_ = true;
        if (!columnsReady_)
            displayStart_ = platform::Microseconds();
        return; // the rows follow in Event_Continue
    }
    // A failed run's rows shown so far go; the list never keeps another query's headings.
    displayStart_ = platform::Microseconds();
    ResultListbox &list = page->ListBox6();
    list.DeleteAllRows();
    list.setColumnCount(1);
    list.setHeadings({QString()});
    page->StaticText25().setText(ViewValueFormat::errorLine(errmessage));
    finish(*page, 0);
}

bool SHOWVIEWCOMPLETIONTIMER::Event_Continue()
{
    ViewsPage *page = currentPage();
    if (!streaming_ || !page)
        return false;
    if (appendSlice(*page))
        return true;
    // A result stopped at the memory budget counts the rows it shows, and says so.
    const int64_t shown = page->ListBox6().ListCount();
    const bool stopped = rowmaker->Full() && shown < rowmaker->RowsRead();
    finish(*page, stopped ? shown : rowmaker->RowsRead());
    if (stopped) {
        platform::ui().Beep();
        platform::ui().MsgBox(platform::MemoryBudget::StoppedMessage(shown, rowmaker->RowsRead()));
    }
    return false;
}

// The query's own columns and headings, also when it returns no rows.
void SHOWVIEWCOMPLETIONTIMER::setUpColumns(ViewsPage &page)
{
    ResultListbox &list = page.ListBox6();
    const QStringList names = rowmaker->ColumnNames();
    const int count = int(names.size());
    page.VIEWfieldschema = rowmaker->ColumnModel();
    list.setColumnCount(std::max(count, 1));
    const QString width = ViewValueFormat::evenColumnWidth(list.Width(), count);
    QStringList widths;
    for (int i = 0; i < count; ++i)
        widths << width;
    list.setHeadings(count > 0 ? names : QStringList{QString()});
    list.setColumnWidths(widths.join(QLatin1Char(',')));
    displayStart_ = platform::Microseconds();
    columnsReady_ = true;
}

// Hands the batches that arrived to the list: packed rows move in, nothing is copied.
bool SHOWVIEWCOMPLETIONTIMER::appendSlice(ViewsPage &page)
{
    if (!columnsReady_) {
        if (!rowmaker->HasColumns())
            return false;
        setUpColumns(page);
    }
    std::vector<GridRow> rows = rowmaker->TakeRows();
    if (rows.empty())
        return false;
    try {
        // What holding these rows takes is the result's own, not what the others hold.
        const platform::MemoryBudget::CountingTo counting(rowmaker->BudgetAccount());
        page.ListBox6().AppendRows(rows);
    } catch (const std::bad_alloc &) {
        // The rows in the list stay; the rest of the result goes, as at the memory budget.
        rowmaker->DropTheRest();
        platform::MemoryBudget::GiveBackUnused();
        return false;
    }
    return true;
}

void SHOWVIEWCOMPLETIONTIMER::finish(ViewsPage &page, int64_t records)
{
    if (rowmaker && columnsReady_)
        page.VIEWfieldschema = rowmaker->ColumnModel(); // kinds learned from later rows
    page.StaticText6().setText(ViewValueFormat::statusText(records, queryendmicro - querystartmicro,
                                                           platform::Microseconds() - displayStart_));
    page.setl6colstonaturalwidths();
    page.ChasingArrows3().setVisible(false);
    page.ChasingArrows3().Refresh();
}
