#include "tasks/CONTENTCOMPLETIONTIMER.h"

#include "content/NewRecordRow.h"
#include "controls/FooterBarCanvas.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Clock.h"
#include "platform/Label.h"
#include "platform/ProgressWheel.h"
#include "platform/PushButton.h"
#include "platform/RecordSet.h"
#include "platform/Text.h"
#include "platform/UI.h"
#include "prefs/Prefsmodule.h"
#include "tasks/ContentCellText.h"
#include "tasks/ContentRowMaker.h"

#include <QtCore/QDebug>

#include <exception>

namespace {
// Rows appended between two looks at the clock and the closing flag; the time and the rows one
// slice may take (the progress label and the scroll range follow each slice); the size from
// which progress is shown.
constexpr int64_t rowsPerStep = 512;
constexpr double sliceMicroseconds = 4000;
constexpr int64_t rowsPerSlice = 50000;
constexpr int64_t progressThreshold = 5000;

// A control of the window by name, or null when the window has none of that class (controls
// of pages not laid out are simply skipped).
template <class T>
T *control(const TABLEBROWSER &window, const char *name)
{
    return dynamic_cast<T *>(window.FindControl(QString::fromLatin1(name)));
}

void setFooterText(const TABLEBROWSER &window, const char *name, const QString &text, bool repaint)
{
    if (auto *footer = control<FooterBarCanvas>(window, name)) {
        footer->text = text;
        if (repaint)
            footer->Refresh();
    }
}

void setLabelText(const TABLEBROWSER &window, const char *name, const QString &text)
{
    if (auto *label = control<platform::Label>(window, name))
        label->setText(text);
}

} // namespace

bool CONTENTCOMPLETIONTIMER::isLatest(const TABLEBROWSER *window) const
{
    return window && generation == window->contentloadgeneration;
}

void CONTENTCOMPLETIONTIMER::Event_Run()
{
    TABLEBROWSER *window = parentwindow.data();
    // A newer load owns the grid now: this result is stale and is dropped.
    if (!isLatest(window)) {
        releaseRows();
        return;
    }
    window->queryendmicrosecs = queryendmicro;
    if (window->windowclosing) {
        releaseRows();
        window->superendmicro = platform::Microseconds();
        return;
    }
    listboxcanvasClass &grid = window->Contentlistbox();
    grid.setdisplayencoding(displayencoding.IsValid() ? displayencoding : platform::Encodings::UTF8());
    const bool show = showsResult();
    setLabelText(*window, "qstringstatic", ContentCellText::withoutRowidColumn(qstring));
    if (show && rowmaker->rowsread == 0) {
        platform::ui().Beep();
        setFooterText(*window, "Canvas531", QStringLiteral("Records: 0"), false);
    } else if (show && rowmaker->missingcolumn) {
        setFooterText(*window, "Canvas531", ContentCellText::rowsReturnedText(rowmaker->rowsread), true);
        qWarning() << "QuorSQLite content load stopped: the result lacks a shown column";
    } else if (show) {
        startFill(*window, grid);
        return;
    }
    releaseRows();
    commonExit(*window);
    window->superendmicro = platform::Microseconds();
}

bool CONTENTCOMPLETIONTIMER::Event_Continue()
{
    if (!filling_)
        return false;
    TABLEBROWSER *window = parentwindow.data();
    if (!isLatest(window)) {
        filling_ = false;
        releaseRows();
        return false;
    }
    return appendSlice(*window, window->Contentlistbox());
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

// The grid is emptied and takes the result's slots (the row id the load selects is the result's
// first field); the rows follow slice by slice.
void CONTENTCOMPLETIONTIMER::startFill(TABLEBROWSER &window, listboxcanvasClass &grid)
{
    setFooterText(window, "Canvas531", ContentCellText::rowsReturnedText(rowmaker->rowsread), true);
    window.displaystartmicrosecs = platform::Microseconds();
    grid.cells.Redim(-1, std::max<int64_t>(rs->FieldCount(), grid.columncount));
    appended_ = 0;
    filling_ = true;
}

// Appends rows for one slice; false when the fill is over (all rows in, or the window closing).
bool CONTENTCOMPLETIONTIMER::appendSlice(TABLEBROWSER &window, listboxcanvasClass &grid)
{
    std::vector<GridRow> &rows = rowmaker->rows;
    const int64_t total = int64_t(rows.size());
    const double sliceEnd = platform::Microseconds() + sliceMicroseconds;
    const int64_t sliceLast = std::min(total, appended_ + rowsPerSlice);
    bool stopped = false;
    while (appended_ < sliceLast && !stopped) {
        const int64_t step = std::min(rowsPerStep, sliceLast - appended_);
        grid.cells.AppendRows(rows.begin() + appended_, rows.begin() + appended_ + step);
        appended_ += step;
        stopped = window.windowclosing;
        if (platform::Microseconds() >= sliceEnd)
            break;
    }
    grid.lastindex = appended_;
    grid.selected.Redim(appended_);
    showProgress(window);
    if (stopped || appended_ == total) {
        filling_ = false;
        afterRows(window, grid, stopped);
        return false;
    }
    grid.recalibratescrollbar();
    grid.Refresh();
    return true;
}

// The label is only written when the shown percentage changes.
void CONTENTCOMPLETIONTIMER::showProgress(TABLEBROWSER &window)
{
    const int64_t total = int64_t(rowmaker->rows.size());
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
void CONTENTCOMPLETIONTIMER::afterRows(TABLEBROWSER &window, listboxcanvasClass &grid, bool stopped)
{
    const int64_t count = int64_t(rowmaker->rows.size());
    releaseRows();
    window.displayendmicrosecs = platform::Microseconds();
    setFooterText(window, "Canvas531",
                  ContentCellText::recordsStatusText(count, window.querystartmicrosecs, window.queryendmicrosecs,
                                                     window.displaystartmicrosecs, window.displayendmicrosecs),
                  false);
    if (stopped)
        return;
    grid.selected.Redim(-1);
    grid.selected.Redim(appended_);
    grid.recalibratescrollbar();
    if (!window.windowclosing) {
        grid.lastloadlimited = false;
        grid.Refresh();
    }
    if (window.readdingarecord)
        openNewRecordRow(window, grid);
    commonExit(window);
    window.superendmicro = platform::Microseconds();
}

// The rows' handles go as soon as the grid has the rows (or they are dropped).
void CONTENTCOMPLETIONTIMER::releaseRows()
{
    if (rowmaker)
        std::vector<GridRow>().swap(rowmaker->rows);
    rowmaker.reset();
}

// A new record was asked for while another was pending: opens the next new record row the way
// the Add button does.
void CONTENTCOMPLETIONTIMER::openNewRecordRow(TABLEBROWSER &window, listboxcanvasClass &grid)
{
    window.readdingarecord = false;
    grid.startclick = platform::Ticks();
    NewRecordRow::open(window, grid, NewRecordRow::timeTextNow());
}

void CONTENTCOMPLETIONTIMER::commonExit(TABLEBROWSER &window)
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
