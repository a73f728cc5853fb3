#include "tasks/CONTENTCOMPLETIONTIMER.h"

#include "controls/FooterBarCanvas.h"
#include "core/FieldSchemaClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Clock.h"
#include "platform/Label.h"
#include "platform/ProgressWheel.h"
#include "platform/PushButton.h"
#include "platform/ScrollBar.h"
#include "platform/Text.h"
#include "platform/UI.h"
#include "prefs/Prefsmodule.h"
#include "tasks/ContentCellText.h"

#include <QtCore/QDebug>

#include <cmath>
#include <exception>

namespace {
// Records between two looks at the closing flag, and the size from which progress is shown.
constexpr int64_t closingCheckInterval = 500;
constexpr int64_t progressThreshold = 5000;
constexpr int headerBandHeight = 16;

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

const mysqlFieldClass *columnModel(const listboxcanvasClass &grid, int64_t col)
{
    if (!grid.myfieldschema || col + 1 > grid.myfieldschema->idxfield.Ubound())
        return nullptr;
    return grid.myfieldschema->idxfield[col + 1].get();
}

bool typeIs(const mysqlFieldClass *model, const char *word)
{
    return model && model->type.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
} // namespace

void CONTENTCOMPLETIONTIMER::Event_Run()
{
    TABLEBROWSER *window = parentwindow.data();
    // A newer load owns the grid now: this result is stale and is dropped.
    if (!window || generation != window->contentloadgeneration)
        return;
    window->queryendmicrosecs = queryendmicro;
    if (!window->windowclosing) {
        listboxcanvasClass &grid = window->Contentlistbox();
        const platform::TextEncoding encoding = getencoding(
            control<FooterBarCanvas>(*window, "Canvas5311") ? control<FooterBarCanvas>(*window, "Canvas5311")->text
                                                           : QStringLiteral("UTF8"));
        grid.setdisplayencoding(encoding.IsValid() ? encoding : platform::Encodings::UTF8());
        const bool show = showsResult();
        setLabelText(*window, "qstringstatic", ContentCellText::withoutRowidColumn(qstring));
        if (show && (rs->BOF() || rs->EOF_())) {
            platform::ui().Beep();
            setFooterText(*window, "Canvas531", QStringLiteral("Records: 0"), false);
        } else if (show) {
            try {
                fillGrid(*window, grid);
            } catch (const std::exception &e) {
                // The grid keeps the rows filled so far; the page gets its buttons back.
                qWarning() << "QuorSQLite content load stopped:" << e.what();
            }
            if (window->windowclosing)
                return;
        }
        commonExit(*window);
    }
    window->superendmicro = platform::Microseconds();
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

void CONTENTCOMPLETIONTIMER::fillGrid(TABLEBROWSER &window, listboxcanvasClass &grid)
{
    setFooterText(window, "Canvas531", ContentCellText::rowsReturnedText(rs->RecordCount()), true);
    window.displaystartmicrosecs = platform::Microseconds();
    grid.cells.Redim(rs->RecordCount() - 1, std::max<int64_t>(rs->FieldCount(), grid.columncount));
    Fill fill{window, grid, *rs};
    while (!rs->EOF_()) {
        fillRowIdAndFirstColumn(fill);
        fillColumns(fill);
        endOfRow(fill);
        if (fill.stopped)
            break;
    }
    afterRows(fill);
}

// Column 0 and the hidden row id slot (one past the shown columns), by which the owners find
// the record of a row again.
void CONTENTCOMPLETIONTIMER::fillRowIdAndFirstColumn(Fill &fill)
{
    listboxcanvasClass &grid = fill.grid;
    const platform::DatabaseField rowid = fill.rs.IdxField(1);
    if (fill.window.weneedtherowid) {
        if (rowid.IsNull()) {
            grid.setcellnull(fill.row, 0);
            return;
        }
        grid.setcell(fill.row, 0, rowid.StringValue());
    } else {
        const platform::DatabaseField first = fill.rs.IdxField(2);
        if (first.IsNull())
            grid.setcellnull(fill.row, 0);
        else
            grid.cellvalue(fill.row, 0) = GridCell{first.NativeValue(), false};
    }
    grid.setcell(fill.row, grid.columncount, rowid.StringValue());
}

void CONTENTCOMPLETIONTIMER::fillColumns(Fill &fill)
{
    listboxcanvasClass &grid = fill.grid;
    for (int64_t col = 1; col <= grid.columncount - 1; ++col) {
        const platform::DatabaseField field = fill.rs.Field(grid.heading.at(col));
        if (field.IsNull()) {
            grid.setcellnull(fill.row, col);
            continue;
        }
        fillValue(fill, col, columnModel(grid, col));
    }
}

// One non-NULL value: Boolean, numeric and TIME columns get their display text, other
// columns keep the value's bytes (a blank value leaves the cell as prepared).
void CONTENTCOMPLETIONTIMER::fillValue(Fill &fill, int64_t col, const mysqlFieldClass *model)
{
    listboxcanvasClass &grid = fill.grid;
    const platform::DatabaseField field = fill.rs.Field(grid.heading.at(col));
    const GridCell value{field.NativeValue(), false};
    const QString v = grid.codec().text(value);
    if (typeIs(model, "Boolean"))
        grid.setcell(fill.row, col, ContentCellText::booleanText(v, Prefsmodule::BooleanFieldFormat));
    else if (model && model->isnumeric)
        grid.setcell(fill.row, col, ContentCellText::numericText(v, field.DoubleValue()));
    else if (typeIs(model, "TIME"))
        grid.setcell(fill.row, col, ContentCellText::timeText(field.StringValue()));
    else if (!v.trimmed().isEmpty())
        grid.cellvalue(fill.row, col) = value;
}

void CONTENTCOMPLETIONTIMER::endOfRow(Fill &fill)
{
    ++fill.count;
    if (fill.rs.RecordCount() > progressThreshold)
        setLabelText(fill.window, "Label5",
                     platform::Str(ContentCellText::progressPercent(fill.count, fill.rs.RecordCount())));
    // The UI thread is never paused here; the closing flag is still honoured between rows.
    if (fill.count % closingCheckInterval == 0 && fill.window.windowclosing) {
        fill.stopped = true;
        return;
    }
    ++fill.row;
    fill.grid.lastindex = fill.row;
    fill.rs.MoveNext();
}

void CONTENTCOMPLETIONTIMER::afterRows(Fill &fill)
{
    TABLEBROWSER &window = fill.window;
    listboxcanvasClass &grid = fill.grid;
    window.displayendmicrosecs = platform::Microseconds();
    setFooterText(window, "Canvas531",
                  ContentCellText::recordsStatusText(fill.rs.RecordCount(), window.querystartmicrosecs,
                                                     window.queryendmicrosecs, window.displaystartmicrosecs,
                                                     window.displayendmicrosecs),
                  false);
    if (fill.stopped)
        return;
    grid.selected.Redim(-1);
    grid.selected.Redim(fill.count);
    grid.recalibratescrollbar();
    if (!window.windowclosing) {
        grid.lastloadlimited = false;
        grid.Refresh();
    }
    if (window.readdingarecord)
        openNewRecordRow(window, grid);
}

// A new record was asked for while another was pending: opens the next new record row,
// filled with the columns' defaults, every column marked as changed.
void CONTENTCOMPLETIONTIMER::openNewRecordRow(TABLEBROWSER &window, listboxcanvasClass &grid)
{
    window.readdingarecord = false;
    grid.startclick = platform::Ticks();
    const int64_t visibleRows =
        grid.defaultrowheight > 0 ? int64_t(std::ceil(double(grid.Height() - headerBandHeight) / double(grid.defaultrowheight)))
                                  : 0;
    if (visibleRows < grid.listcount())
        if (auto *bar = control<platform::ScrollBar>(window, "ScrollBar1")) {
            bar->setMaximum(bar->Maximum() + 1);
            bar->setValue(bar->Maximum());
        }
    grid.addrow(QString());
    const int64_t r = grid.listcount() - 1;
    for (int64_t i = 1; i <= grid.columncount; ++i) {
        const mysqlFieldClass *model = columnModel(grid, i - 1);
        grid.setcell(r, i - 1, model ? model->defaultvalue : QString());
        grid.dirtycols.Append(i - 1);
    }
    grid.editrow = r;
    grid.listindex(r);
    grid.selected.Redim(-1);
    grid.selected.Redim(r);
    grid.selectedrows.Redim(0);
    grid.selectedrows[0] = 0;
    grid.selected[grid.listindex()] = 1;
    grid.selectedrows.Append(grid.listindex());
    window.addingarecord = true;
    if (!window.windowclosing) {
        grid.Refresh();
        grid.editcell(r, 0);
        grid.recordwasedited = true;
    }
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
