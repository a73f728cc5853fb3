#include "contentrows/CONTENTCOMPLETIONTIMER.h"

#include "contentrows/ContentLoadFollower.h"
#include "controls/FooterBarCanvas.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/MainWindowPage.h"
#include "contentrows/ContentLoadState.h"
#include "platform/system/Clock.h"
#include "platform/ui/Label.h"
#include "platform/memory/MemoryBudget.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/PushButton.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"
#include "contentrows/ContentCellText.h"
#include "contentrows/ContentRowMaker.h"
#include "contentrows/ContentView.h"

#include <QtCore/QDebug>

#include <exception>
#include <new>

namespace {
// Rows appended between two looks at the clock and the closing flag; the time and the rows one
// slice may take (the progress label and the scroll range follow each slice); the size from
// which progress is shown (once the query is over and the count known).
constexpr int64_t rowsPerStep = 512;
constexpr double sliceMicroseconds = 4000;
constexpr int64_t rowsPerSlice = 50000;
constexpr int64_t progressThreshold = 5000;
// How often the scroll range follows the rows while they arrive. Each change of the range
// repaints the bar and the whole grid beside it, so following every poll would spend the
// user-interface thread on drawing rows nobody scrolled to.
constexpr double rangeMicroseconds = 250000;

// A control of the window by name, or null when the window has none of that class (controls
// of pages not laid out are simply skipped).
template <class T> T *control(const MainWindowBase &window, const char *name)
{
    return dynamic_cast<T *>(window.FindControl(QString::fromLatin1(name)));
}

void setFooterText(const MainWindowBase &window, const char *name, const QString &text, bool repaint)
{
    if (auto *footer = control<FooterBarCanvas>(window, name)) {
        footer->text = text;
        if (repaint)
            footer->Refresh();
    }
}

void setLabelText(const MainWindowBase &window, const char *name, const QString &text)
{
    if (auto *label = control<platform::Label>(window, name))
        label->setText(text);
}

} // namespace

bool CONTENTCOMPLETIONTIMER::isLatest(MainWindowBase *window) const
{
    return window && generation == ContentLoadState::of(*window).contentloadgeneration;
}

// The rows that arrived while the query runs go into the grid at once.
void CONTENTCOMPLETIONTIMER::Event_Waiting()
{
    MainWindowBase *window = parentwindow.data();
    if (!rowmaker || stoppedMaking_)
        return;
    if (!isLatest(window) || window->windowclosing) {
        stopMakingRows(window);
        return;
    }
    if (!gridReady_ && !takeMoreRows())
        return;
    listboxcanvasClass &grid = window->Contentlistbox();
    if (!gridReady_)
        prepareGrid(*window, grid);
    const int64_t before = appended_;
    appendSlice(*window, grid);
    if (appended_ != before)
        showRowsSoFar(grid, before);
}

// Nobody will see this load's rows (a newer load owns the grid, or the window closes): the
// thread stops keeping them. A closing window's query ends early so that the close need not
// wait for it, unless another task shares the connection (a stale load's query was already
// interrupted by the load that replaced it).
void CONTENTCOMPLETIONTIMER::stopMakingRows(MainWindowBase *window)
{
    stoppedMaking_ = true;
    rowmaker->Abandon();
    std::vector<GridRow>().swap(pending_);
    pendingAt_ = 0;
    if (isLatest(window) && window->runningtasks == 1 && !window->AMConnectedtoServer && window->myrealdb)
        window->myrealdb->Interrupt();
}

void CONTENTCOMPLETIONTIMER::Event_Run()
{
    MainWindowBase *window = parentwindow.data();
    // A newer load owns the grid now: this result is stale and is dropped.
    if (!isLatest(window)) {
        releaseRows();
        return;
    }
    ContentLoadState::of(*window).queryendmicrosecs = queryendmicro;
    if (window->windowclosing) {
        releaseRows();
        ContentLoadState::of(*window).superendmicro = platform::Microseconds();
        return;
    }
    listboxcanvasClass &grid = window->Contentlistbox();
    grid.setdisplayencoding(displayencoding.IsValid() ? displayencoding : platform::Encodings::UTF8());
    if (!rs && gridReady_) { // a query that failed part-way shows none of its rows
        grid.deleteallrows();
        grid.selected.Redim(0);
    }
    const bool show = showsResult();
    setLabelText(*window, "qstringstatic", ContentCellText::withoutRowidColumn(qstring));
    if (show && rowmaker->rowsread == 0) {
        platform::ui().Beep();
        setFooterText(*window, "Canvas531", QStringLiteral("Records: 0"), true);
    } else if (show && rowmaker->missingcolumn) {
        setFooterText(*window, "Canvas531", ContentCellText::rowsReturnedText(rowmaker->rowsread), true);
        qWarning() << "QuorSQLite content load stopped: the result lacks a shown column";
        // The count above says rows came: the user is told why the grid stays empty.
        platform::ui().MsgBox(QStringLiteral("The rows returned lack a column of this table, so none of them are "
                                             "shown. Choose the table again to read it anew."));
    } else if (show) {
        startFill(*window, grid);
        return;
    }
    releaseRows();
    commonExit(*window);
    // A load whose wait the user gave up (or whose server went away) leaves the server's
    // connection closed, which the window then shows.
    if (!show && window->AMConnectedtoServer)
        window->showserverconnectionlost();
    ContentLoadState::of(*window).superendmicro = platform::Microseconds();
}

bool CONTENTCOMPLETIONTIMER::Event_Continue()
{
    if (!filling_)
        return false;
    MainWindowBase *window = parentwindow.data();
    if (!isLatest(window)) {
        filling_ = false;
        releaseRows();
        return false;
    }
    listboxcanvasClass &grid = window->Contentlistbox();
    const int64_t before = appended_;
    const bool stopped = appendSlice(*window, grid);
    showProgress(*window);
    if (stopped || !takeMoreRows()) {
        filling_ = false;
        afterRows(*window, grid, stopped);
        return false;
    }
    showRowsSoFar(grid, before);
    return true;
}

// Reports a failed load; true when there is a record set to show. Only the load's own outcome
// counts (the task copied it into its hand-over record): the facade's last error on this
// thread may belong to another statement.
bool CONTENTCOMPLETIONTIMER::showsResult() const
{
    if (rs)
        return true;
    platform::ui().Beep();
    platform::ui().MsgBox(QStringLiteral("Error: ") + errmessage);
    return false;
}

// True when rows wait to be appended, taking the next batch from the row maker when the last
// one is used up.
bool CONTENTCOMPLETIONTIMER::takeMoreRows()
{
    if (pendingAt_ < pending_.size())
        return true;
    pending_ = rowmaker->TakeRows();
    pendingAt_ = 0;
    return !pending_.empty();
}

// Before the first row: the grid is emptied, scrolled to its top, and takes the result's slots
// (the row id the load selects is the result's first field).
void CONTENTCOMPLETIONTIMER::prepareGrid(MainWindowBase &window, listboxcanvasClass &grid)
{
    grid.setdisplayencoding(displayencoding.IsValid() ? displayencoding : platform::Encodings::UTF8());
    ContentLoadState::of(window).displaystartmicrosecs = platform::Microseconds();
    grid.cells.Redim(-1, std::max<int64_t>(rowmaker->fieldcount, grid.columncount));
    grid.setscrollposition(0); // a new load shows its first rows, not the last one's offset
    grid.selected.Redim(-1);   // the old rows' flags go with them, before the budget looks
    rowmaker->GridEmptied();
    untypedAlignment_.start(grid);
    appended_ = 0;
    gridReady_ = true;
}

// The query is over: the record count shows, and the rows not yet in the grid follow slice by
// slice.
void CONTENTCOMPLETIONTIMER::startFill(MainWindowBase &window, listboxcanvasClass &grid)
{
    setFooterText(window, "Canvas531", ContentCellText::rowsReturnedText(rowmaker->rowsread), true);
    if (!gridReady_)
        prepareGrid(window, grid);
    filling_ = true;
}

// Appends rows for one slice; true when it stopped because the window is closing.
bool CONTENTCOMPLETIONTIMER::appendSlice(MainWindowBase &window, listboxcanvasClass &grid)
{
    const double sliceEnd = platform::Microseconds() + sliceMicroseconds;
    int64_t inSlice = 0;
    bool stopped = false;
    const int64_t firstRow = appended_;
    try {
        // What holding these rows takes is the load's own, not what the others hold.
        const platform::MemoryBudget::CountingTo counting(rowmaker->BudgetAccount());
        while (inSlice < rowsPerSlice && !stopped && takeMoreRows()) {
            const auto step = std::min<size_t>(rowsPerStep, pending_.size() - pendingAt_);
            const auto first = pending_.begin() + std::ptrdiff_t(pendingAt_);
            grid.cells.AppendRows(first, first + std::ptrdiff_t(step));
            pendingAt_ += step;
            appended_ += int64_t(step);
            inSlice += int64_t(step);
            stopped = window.windowclosing;
            if (platform::Microseconds() >= sliceEnd)
                break;
        }
        grid.lastindex = appended_;
        grid.selected.Redim(appended_);
        untypedAlignment_.follow(grid, firstRow);
    } catch (const std::bad_alloc &) {
        ranOutOfMemory(grid);
    }
    return stopped;
}

// The rows in the grid stay (as many as their selection flags cover); the rest of the load is
// dropped, its rows no longer made, and the memory they held goes back.
void CONTENTCOMPLETIONTIMER::ranOutOfMemory(listboxcanvasClass &grid)
{
    stoppedMaking_ = true;
    rowmaker->Abandon();
    std::vector<GridRow>().swap(pending_);
    pendingAt_ = 0;
    appended_ = std::min(grid.cells.RowCount(), std::max<int64_t>(grid.selected.Ubound(), 0));
    if (grid.cells.RowCount() > appended_)
        grid.cells.Redim(appended_ - 1, grid.cells.ColumnUbound());
    grid.lastindex = appended_;
    platform::MemoryBudget::GiveBackUnused();
}

// The rows so far show while more arrive: the grid is drawn again only when the new rows reach
// into the rows in view (a full view stays as it is), and the scroll range grows with them,
// then and a few times a second.
void CONTENTCOMPLETIONTIMER::showRowsSoFar(listboxcanvasClass &grid, int64_t firstNewRow)
{
    const int64_t rowsInView = grid.Height() / std::max<int64_t>(grid.defaultrowheight, 1) + 1;
    const bool inView = firstNewRow <= grid.scrollposition() + rowsInView;
    const double now = platform::Microseconds();
    if (!inView && now - rangeShownAt_ < rangeMicroseconds)
        return;
    rangeShownAt_ = now;
    grid.recalibratescrollbar();
    if (inView)
        grid.Refresh();
}

// The label is only written when the shown percentage changes.
void CONTENTCOMPLETIONTIMER::showProgress(MainWindowBase &window)
{
    const int64_t total = rowmaker->Full() || stoppedMaking_ ? rowmaker->rowsmade : rowmaker->rowsread;
    if (total <= progressThreshold)
        return;
    const int64_t percent = ContentCellText::progressPercent(appended_, total);
    if (percent != shownPercent_) {
        shownPercent_ = percent;
        setLabelText(window, "Label5", platform::Str(percent));
    }
}

// A fill stopped by the closing window only stamps its end and its status text: the window
// closes next.
void CONTENTCOMPLETIONTIMER::afterRows(MainWindowBase &window, listboxcanvasClass &grid, bool stopped)
{
    // A load stopped at the memory budget shows the rows it made, and says so.
    const bool full = appended_ < rowmaker->rowsread;
    const int64_t read = rowmaker->rowsread;
    const int64_t count = full ? appended_ : read;
    releaseRows();
    ContentLoadState::of(window).displayendmicrosecs = platform::Microseconds();
    setFooterText(window, "Canvas531",
                  ContentCellText::recordsStatusText(count, ContentLoadState::of(window).querystartmicrosecs,
                                                     ContentLoadState::of(window).queryendmicrosecs,
                                                     ContentLoadState::of(window).displaystartmicrosecs,
                                                     ContentLoadState::of(window).displayendmicrosecs),
                  true);
    if (stopped)
        return;
    grid.selected.Redim(-1);
    grid.selected.Redim(appended_);
    grid.recalibratescrollbar();
    if (!window.windowclosing) {
        grid.lastloadlimited = false;
        grid.Refresh();
    }
    // The Content page fits its columns (none for a window made without the page).
    if (!window.windowclosing)
        if (auto *page = dynamic_cast<ContentView *>(window.pageAt(MainWindowPage::Content)))
            page->fitColumnsAfterLoad();
    // The writes follow the rows in (a row kept through a lost connection, a new record row
    // asked for meanwhile), when the window has written or asked for any.
    if (auto *follower = WindowPart::find<ContentLoadFollower>(window))
        follower->contentRowsShown(grid);
    commonExit(window);
    ContentLoadState::of(window).superendmicro = platform::Microseconds();
    if (full && !window.windowclosing) {
        platform::ui().Beep();
        platform::ui().MsgBox(platform::MemoryBudget::StoppedMessage(appended_, read));
    }
}

// The rows' handles go as soon as the grid has the rows (or they are dropped).
void CONTENTCOMPLETIONTIMER::releaseRows()
{
    std::vector<GridRow>().swap(pending_);
    pendingAt_ = 0;
    rowmaker.reset();
}

void CONTENTCOMPLETIONTIMER::commonExit(MainWindowBase &window)
{
    if (auto *add = window.FindControl(QStringLiteral("Canvas6")))
        add->setEnabled(true);
    for (const char *name : {"PushButton1", "PushButton3", "PushButton5", "PushButton6"})
        if (auto *button = control<platform::PushButton>(window, name))
            button->setEnabled(true);
    if (auto *wheel = window.FindControl(QStringLiteral("ProgressWheel1")))
        wheel->setVisible(false);
    setLabelText(window, "Label5", QString());
}
