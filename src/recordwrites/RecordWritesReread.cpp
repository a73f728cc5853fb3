// Re-reading one content row from its table after a write, so the grid shows the values as
// the table stored them, written as the content load writes them, and starting
// the next new row when the user asked for one while a new row was pending.
#include "mainwindow/MainWindowBase.h"
#include "recordwrites/RecordWrites.h"
#include "contentrows/ContentLoadState.h"

#include "contentrows/ContentQuery.h"
#include "core/EncodingNames.h"
#include "recordwrites/NewRecordRow.h"
#include "recordwrites/RowWriting.h"
#include "sqltext/RecordEditSql.h"
#include "controls/FooterBarCanvas.h"
#include "core/FieldSchemaClass.h"
#include "core/SuperDatabaseClass.h"
#include "platform/sqlite/DatabaseValue.h"
#include "grid/listboxcanvasClass.h"
#include "platform/system/Clock.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/Text.h"
#include "prefs/Prefsmodule.h"
#include "contentrows/ContentCellText.h"
#include "contentrows/ContentView.h"
#include "mainwindow/MainWindowPage.h"

#include <QtCore/QTimer>

#include <utility>

namespace {

template <class T> T *controlNamed(const MainWindowBase &window, const char *name)
{
    return dynamic_cast<T *>(window.FindControl(QString::fromLatin1(name)));
}

void setEnabled(const MainWindowBase &window, const char *name, bool enabled)
{
    if (auto *control = window.FindControl(QString::fromLatin1(name)))
        control->setEnabled(enabled);
}

void setBusy(const MainWindowBase &window, bool busy)
{
    for (const char *name : {"Canvas6", "PushButton1", "PushButton3", "PushButton5", "PushButton6"})
        setEnabled(window, name, !busy);
    if (auto *wheel = window.FindControl(QStringLiteral("ProgressWheel1")))
        wheel->setVisible(busy);
}

// A value as the load keeps it: a number in its own type (a REAL shown as SQLite writes it,
// "1261.4", "1.0", the number itself kept), whatever the display encoding; else its bytes.
GridCell storedCell(const platform::DatabaseField &field)
{
    const platform::DatabaseValue &value = field.Value();
    if (value.type == platform::ValueType::Real)
        return GridCell::Real(value.real);
    if (value.type == platform::ValueType::Integer)
        return GridCell::Integer(value.integer);
    if (value.type == platform::ValueType::Blob)
        return GridCell::Blob(field.NativeValue());
    return GridCell{field.NativeValue(), field.IsNull()};
}

// Writes the cells of columns 1 and later exactly as the content load writes them (Booleans in
// the chosen form, numbers in their own type, texts as the texts they are, TIME as its time of
// day, NULL as NULL), so a saved row reads like every freshly loaded one; a blank
// text leaves the cell as it was.
void writeValueCells(listboxcanvasClass &grid, int64_t row, const platform::RecordSet &rs)
{
    for (int64_t c = 1; c < grid.columncount; ++c) {
        const auto &field = grid.myfieldschema->idxfield[c + 1];
        if (!field)
            throw platform::NilObjectException();
        const platform::DatabaseField value = rs.Field(grid.heading[c]);
        if (value.IsNull()) {
            grid.setcellnull(row, c);
            continue;
        }
        const GridCell stored = storedCell(value);
        const bool time = field->type.compare(QLatin1String("TIME"), Qt::CaseInsensitive) == 0;
        if (field->type.compare(QLatin1String("Boolean"), Qt::CaseInsensitive) == 0)
            grid.setcell(row, c,
                         ContentCellText::booleanText(grid.codec().text(stored), Prefsmodule::BooleanFieldFormat));
        else if (stored.real || (stored.integer && !time))
            grid.setcellvalue(row, c, stored);
        else if (time)
            grid.setcell(row, c, ContentCellText::timeText(value.StringValue()));
        else if (!grid.codec().text(stored).trimmed().isEmpty())
            grid.setcellvalue(row, c, stored);
    }
}

// The statement that reads one content row back by its identity's text; nothing when the text
// gives no identity.
std::optional<BoundStatement> rowRead(const QString &identity, const QString &identitySelect, const QString &sqlTable,
                                      const QString &idText)
{
    const auto id = RecordEditSql::identityValue(identity, idText);
    if (!id)
        return std::nullopt;
    const BoundStatement where = RecordEditSql::whereIdentity(identity, *id);
    return BoundStatement{
        QStringLiteral("SELECT ") + identitySelect + QStringLiteral(",* FROM ") + sqlTable + where.sql, where.values};
}

bool noTableChosen(const QString &table)
{
    return table.compare(QStringLiteral("Table Name"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::function<void(SuperDatabaseClass &, const QString &idText)>
RecordWrites::readBackByIdOnTask(int64_t row, std::shared_ptr<ReadBack> into) const
{
    const QString table = controlNamed<platform::PopupMenu>(window, "PopupMenu1")->Text();
    if (noTableChosen(table))
        return [](SuperDatabaseClass &, const QString &) {};
    const ContentLoadState &load = ContentLoadState::of(window);
    return [row, into, identity = load.contentrowidentity, select = load.contentrowidselect,
            sqlTable = ContentQuery::tableName(table)](SuperDatabaseClass &db, const QString &idText) {
        into->row = row;
        into->idText = idText;
        if (const auto read = rowRead(identity, select, sqlTable, idText))
            into->rs = db.SQLSelect(read->sql, read->values);
    };
}

std::function<void(SuperDatabaseClass &)>
RecordWrites::readBackOnTask(int64_t row, const QString &idText, bool byLastRowId, std::shared_ptr<ReadBack> into) const
{
    return [idText, byLastRowId, read = readBackByIdOnTask(row, std::move(into))](SuperDatabaseClass &db) {
        read(db, byLastRowId ? QString::number(db.LastRowID(QString())) : idText);
    };
}

void RecordWrites::keepReadBack(const std::shared_ptr<ReadBack> &read)
{
    if (read && read->row >= 0)
        readback = *read;
    else
        readback.reset();
}

void RecordWrites::loadrecord(int64_t row, bool justinserted)
{
    const QString table = controlNamed<platform::PopupMenu>(window, "PopupMenu1")->Text();
    // The row as the write's task read it on a server: nothing has run on the connection since,
    // so every read of the row that the write's door makes shows it.
    std::optional<ReadBack> read;
    if (readback && readback->row == row)
        read = readback;
    if (noTableChosen(table))
        return;
    listboxcanvasClass &grid = window.Contentlistbox();
    setBusy(window, true);
    ContentLoadState &load = ContentLoadState::of(window);
    const bool alias = RecordEditSql::identityIsRowidAlias(load.contentrowidentity);
    // A new row's identity was set by its INSERT where the file reports it; else a row id
    // table finds it by the last inserted row id.
    const QString storedId = grid.cell(row, grid.columncount);
    const QString idText = read ? read->idText
                           : justinserted && alias && storedId.isEmpty()
                               ? QString::number(window.mySuperDb->LastRowID(QString()))
                               : storedId;
    load.querystartmicrosecs = platform::Microseconds();
    // The status keeps the load's record count (one more for a row just added), not the one
    // row read here.
    auto *status = controlNamed<FooterBarCanvas>(window, "Canvas531");
    const QString loadStatus = status ? status->text : QString();
    if (status) {
        status->text = QStringLiteral("...");
        status->Refresh();
    }
    if (auto *label = controlNamed<platform::Label>(window, "qstringstatic"))
        label->setText(QString());
    platform::RecordSetRef rs;
    if (read)
        rs = read->rs;
    else if (const auto statement =
                 rowRead(load.contentrowidentity, load.contentrowidselect, ContentQuery::tableName(table), idText))
        rs = window.mySuperDb->SQLSelect(statement->sql, statement->values);
    if (rs && !rs->BOF() && !rs->EOF_()) {
        load.queryendmicrosecs = platform::Microseconds();
        load.displaystartmicrosecs = load.queryendmicrosecs;
        const platform::DatabaseField identity = rs->IdxField(1);
        if (load.weneedtherowid) {
            grid.setcellvalue(row, 0, RowWriting::identityCell(identity));
        } else {
            const platform::DatabaseField first = rs->Field(grid.heading[0]);
            if (!first.StringValue().trimmed().isEmpty())
                grid.setcellvalue(row, 0, storedCell(first));
        }
        grid.setcellvalue(row, grid.columncount, RowWriting::identityCell(identity));
        writeValueCells(grid, row, *rs);
        load.displayendmicrosecs = platform::Microseconds();
        if (status) {
            status->text = ContentCellText::recordsCountChanged(loadStatus, justinserted ? 1 : 0);
            status->Refresh();
        }
        grid.DeselectAll();
        if (!window.windowclosing) {
            grid.lastloadlimited = false;
            grid.Refresh();
        }
    } else if (status) {
        // The row is not in the table (any more): no read is under way either.
        status->text = loadStatus;
        status->Refresh();
    }
    // Add was pressed while the committed row was still pending: the user types the next
    // record at once. Only a re-read that got a record set (found row or not) starts it.
    if (rs && readdingarecord) {
        readdingarecord = false;
        NewRecordRow::open(window, grid, NewRecordRow::timeTextNow());
    }
    setBusy(window, false);
}

void RecordWrites::rereadshownrowslater()
{
    if (std::exchange(rereadpending, true))
        return;
    const uint64_t load = ContentLoadState::of(window).contentloadgeneration;
    QTimer::singleShot(0, &window, [this, load] {
        rereadpending = false;
        if (window.windowclosing || ContentLoadState::of(window).contentloadgeneration != load)
            return;
        if (auto *page = dynamic_cast<ContentView *>(window.pageAt(MainWindowPage::Content)))
            page->rereadShownRows();
    });
}
