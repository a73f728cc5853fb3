#include "tasks/CONTENTCOMPLETIONTIMER.h"

#include "content/NewRecordRow.h"
#include "controls/FooterBarCanvas.h"
#include "core/FieldSchemaClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Clock.h"
#include "platform/Label.h"
#include "platform/ProgressWheel.h"
#include "platform/PushButton.h"
#include "platform/RecordSet.h"
#include "platform/RuntimeExceptions.h"
#include "platform/Text.h"
#include "platform/UI.h"
#include "prefs/Prefsmodule.h"
#include "tasks/ContentCellText.h"

#include <QtCore/QDebug>

#include <exception>

namespace {
// Records between two looks at the closing flag, and the size from which progress is shown.
constexpr int64_t closingCheckInterval = 500;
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

const mysqlFieldClass *columnModel(const listboxcanvasClass &grid, int64_t col)
{
    if (!grid.myfieldschema || col + 1 > grid.myfieldschema->idxfield.Ubound())
        return nullptr;
    return grid.myfieldschema->idxfield[col + 1].get();
}

// Whether the value shows as nothing but blanks. Most values start with a visible ASCII
// character, which settles it without decoding the bytes.
bool isBlank(const listboxcanvasClass &grid, const GridCell &value)
{
    if (value.bytes.isEmpty())
        return true;
    const auto first = static_cast<unsigned char>(value.bytes.front());
    if (first > 0x20 && first < 0x7f)
        return false;
    return grid.codec().text(value).trimmed().isEmpty();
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
            setFooterText(*window, "Canvas531", QStringLiteral("Records: 0"), true);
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
    Fill fill{window, grid, *rs, planColumns(grid, *rs)};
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

// Field positions and value kinds are looked up once per load rather than once per cell: a
// large table has hundreds of thousands of cells.
std::vector<CONTENTCOMPLETIONTIMER::ColumnPlan> CONTENTCOMPLETIONTIMER::planColumns(const listboxcanvasClass &grid,
                                                                                   const platform::RecordSet &rs)
{
    std::vector<ColumnPlan> plan(size_t(std::max<int64_t>(grid.columncount, 0)));
    for (int64_t col = 1; col < grid.columncount; ++col) {
        ColumnPlan &column = plan[size_t(col)];
        for (int64_t field = 1; field <= rs.FieldCount() && column.field == 0; ++field)
            if (rs.ColumnName(field).compare(grid.heading.at(col), Qt::CaseInsensitive) == 0)
                column.field = field;
        const mysqlFieldClass *model = columnModel(grid, col);
        if (typeIs(model, "Boolean"))
            column.kind = ColumnKind::Boolean;
        else if (model && model->isnumeric)
            column.kind = ColumnKind::Numeric;
        else if (typeIs(model, "TIME"))
            column.kind = ColumnKind::Time;
    }
    return plan;
}

void CONTENTCOMPLETIONTIMER::fillColumns(Fill &fill)
{
    for (int64_t col = 1; col <= fill.grid.columncount - 1; ++col)
        fillValue(fill, col);
}

// One value: NULL stays NULL; Boolean, numeric and TIME columns get their display text, other
// columns keep the value's bytes (a blank value leaves the cell as prepared).
void CONTENTCOMPLETIONTIMER::fillValue(Fill &fill, int64_t col)
{
    listboxcanvasClass &grid = fill.grid;
    const ColumnPlan &plan = fill.columns[size_t(col)];
    if (plan.field == 0)
        throw platform::NilObjectException(); // the record set lacks a shown column
    const platform::DatabaseField field = fill.rs.IdxField(plan.field);
    if (field.IsNull()) {
        grid.setcellnull(fill.row, col);
        return;
    }
    const GridCell value{field.NativeValue(), false};
    switch (plan.kind) {
    case ColumnKind::Boolean:
        grid.setcell(fill.row, col, ContentCellText::booleanText(grid.codec().text(value), Prefsmodule::BooleanFieldFormat));
        break;
    case ColumnKind::Numeric:
        grid.setcell(fill.row, col, ContentCellText::numericText(grid.codec().text(value), field.DoubleValue()));
        break;
    case ColumnKind::Time:
        grid.setcell(fill.row, col, ContentCellText::timeText(field.StringValue()));
        break;
    case ColumnKind::Other:
        if (!isBlank(grid, value))
            grid.cellvalue(fill.row, col) = value;
        break;
    }
}

void CONTENTCOMPLETIONTIMER::endOfRow(Fill &fill)
{
    ++fill.count;
    // The label is only written when the shown percentage changes.
    if (fill.rs.RecordCount() > progressThreshold) {
        const int64_t percent = ContentCellText::progressPercent(fill.count, fill.rs.RecordCount());
        if (percent != fill.shownPercent) {
            fill.shownPercent = percent;
            setLabelText(fill.window, "Label5", platform::Str(percent));
        }
    }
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
                  true);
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
