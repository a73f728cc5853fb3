// Choosing a table's column model and loading its content: the window's side. The model
// itself is built by ContentColumnModel; this file fills the Content page's popups, gives the
// grid its headings and widths, keeps the copy a later load restores after a column drag,
// and builds and starts the content statement.
#include "mainwindow/TABLEBROWSER.h"

#include "content/ContentColumnModel.h"
#include "content/ContentWhileBusy.h"
#include "tasks/ContentQuery.h"
#include "core/FieldSchemaClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/PopupMenu.h"
#include "platform/ScrollBar.h"
#include "platform/UI.h"
#include "prefs/Prefsmodule.h"

#include <utility>

namespace {

// The rows are about to go: an edit still pending in one of them is written first, while the
// chooser still names its table, or the user hears that it was not; nothing of it stays pending.
void settlePendingRow(TABLEBROWSER &window)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (grid.activecell && grid.activecell->editing())
        grid.activecell->Event_LostFocus();
    if (grid.recordwasedited && !window.updaterecord(grid.editrow))
        platform::ui().MsgBox(QStringLiteral("The changes to the edited row were not saved."));
    grid.recordwasedited = false;
    grid.dirtycols.Redim(0);
    grid.editrow = grid.editcolumn = grid.focusrow = -1;
    window.addingarecord = false;
}

const QLatin1String kPlaceholder("Table Name");

template <class T> T *controlNamed(const TABLEBROWSER &window, const char *name, int index = -1)
{
    return dynamic_cast<T *>(window.FindControl(QString::fromLatin1(name), index));
}

QString chosenTable(const TABLEBROWSER &window)
{
    auto *chooser = controlNamed<platform::PopupMenu>(window, "PopupMenu1");
    return chooser ? chooser->Text() : QString();
}

ContentColumnModel::Query facadeQuery(TABLEBROWSER &window)
{
    return [&window](const QString &sql) { return window.mySuperDb ? window.mySuperDb->SQLSelect(sql) : nullptr; };
}

// Chooses the row named `text`, or row `fallback` when none is (and the popup has rows).
void chooseRowNamed(platform::PopupMenu &popup, const QString &text, int fallback)
{
    for (int row = 0; row < popup.ListCount(); ++row)
        if (popup.List(row) == text) {
            popup.setListIndex(row);
            return;
        }
    if (fallback < popup.ListCount())
        popup.setListIndex(fallback);
}

// The field popup of search row 0 and the sort popup list the grid's columns. Refilled for a
// table whose columns changed, they keep the field they showed, or show the first one: an
// emptied choice would leave the popup blank over a grid with columns.
void fillSearchPopups(TABLEBROWSER &window, const ContentColumnModel::Result &model)
{
    auto *fields = controlNamed<platform::PopupMenu>(window, "PopupMenu2", 0);
    auto *order = controlNamed<platform::PopupMenu>(window, "ORDERPopup");
    const QString chosenField = fields && fields->ListIndex() >= 0 ? fields->Text() : QString();
    const QString chosenOrder = order && order->ListIndex() >= 0 ? order->Text() : QString();
    if (fields)
        fields->DeleteAllRows();
    if (order) {
        order->DeleteAllRows();
        order->AddRow(QString());
        // The row that orders by the row id, under the name that reaches it.
        if (!model.identity.alias.isEmpty())
            order->AddRow(model.identity.alias);
    }
    for (qsizetype c = 0; c < model.headings.size(); ++c) {
        if (fields) {
            fields->AddRow(model.headings[c]);
            fields->setRowTag(int(c), model.types[c]);
        }
        if (order)
            order->AddRow(model.headings[c]);
    }
    if (fields)
        chooseRowNamed(*fields, chosenField, 0);
    if (order)
        chooseRowNamed(*order, chosenOrder, 0);
}

// Widths and headings of a newly built model, and the copy kept for a later restore.
void applyHeadingsAndWidths(TABLEBROWSER &window, listboxcanvasClass &grid, const ContentColumnModel::Result &model)
{
    const int64_t count = model.headings.size();
    const int64_t width = ContentQuery::commonWidth(count, grid.Width());
    const QString rowidHeading = model.weneedtherowid ? model.headings.value(0) : QString();
    const QString widths = ContentQuery::widthList(model.headings, width, rowidHeading);
    grid.heading = platform::Array<QString>();
    for (int64_t c = 0; c < count; ++c) {
        grid.heading.Append(model.headings[c]);
        grid.column[c]->widthactual = width;
        grid.myfieldschema->idxfield[c + 1]->width = width;
    }
    grid.columnwidths = widths;
    window.newtableloadedheading = model.headings;
    window.newtableloadedcolumns = widths;
    window.newtablecontentprimkeyname = window.contentprimkeyname;
    window.newtablecontentprimkeycolumn = window.contentprimcolumn;
    window.newtableloadedcolumnrecords.clear();
    for (const auto &record : grid.column)
        window.newtableloadedcolumnrecords.push_back(std::make_shared<ColumnClass>(*record));
    window.newtableloadedfields.clear();
    for (int64_t i = 1; i <= grid.myfieldschema->idxfield.Ubound(); ++i)
        window.newtableloadedfields.push_back(grid.myfieldschema->idxfield[i]);
}

void resetHorizontalScroll(TABLEBROWSER &window, listboxcanvasClass &grid)
{
    if (auto *bar = controlNamed<platform::ScrollBar>(window, "ScrollBar2")) {
        bar->setMaximum(int(std::max<int64_t>(grid.columncount - 1, 0)));
        bar->setValue(0);
    }
    grid.setscrollpositionX(0);
    grid.Refresh();
}

// After a column drag the grid's columns stand in the user's order while the statement
// returns them in table order: every column's heading, width, descriptor and model entry go
// back to the order in which the model was built, each with its own column.
void restoreBuiltColumnOrder(TABLEBROWSER &window, listboxcanvasClass &grid)
{
    window.contentlistboxwasreordered = false;
    const auto &records = window.newtableloadedcolumnrecords;
    const auto &fields = window.newtableloadedfields;
    if (records.size() == size_t(grid.columncount) && fields.size() == records.size() && grid.myfieldschema) {
        grid.column.Clear();
        grid.myfieldschema->idxfield = platform::Array<std::shared_ptr<mysqlFieldClass>>{nullptr};
        for (size_t c = 0; c < records.size(); ++c) {
            grid.column.Append(std::make_shared<ColumnClass>(*records[c]));
            grid.myfieldschema->idxfield.Append(fields[c]);
        }
    }
    grid.heading = platform::Array<QString>();
    for (const QString &text : window.newtableloadedheading)
        grid.heading.Append(text);
    grid.columnwidths = window.newtableloadedcolumns;
    const std::vector<int64_t> widths = ContentQuery::widthsOf(window.newtableloadedcolumns);
    for (size_t c = 0; c < widths.size() && int64_t(c) <= grid.column.Ubound(); ++c)
        grid.column[int64_t(c)]->widthactual = widths[c];
    window.contentprimkeyname = window.newtablecontentprimkeyname;
    window.contentprimcolumn = window.newtablecontentprimkeycolumn;
}

// Reads and clears every one-shot request, so that no request outlives the load it was
// made for.
ContentQuery::LimitRequest takeLimitRequest(TABLEBROWSER &window, const QString &condition)
{
    ContentQuery::LimitRequest request;
    request.gettingall = std::exchange(window.gettingall, false);
    request.limitingrows = std::exchange(window.limitingrows, false);
    request.limitrowstart = window.limitrowstart;
    request.limitrowamount = window.limitrowamount;
    request.gettinglastk = std::exchange(window.gettinglastk, false);
    request.limitqueryresult = Prefsmodule::limitqueryresult;
    request.querylimit = Prefsmodule::querylimit;
    request.loadmostrecentrecords = Prefsmodule::loadmostrecentrecords;
    request.condition = condition;
    return request;
}

std::optional<int64_t> countRows(TABLEBROWSER &window, const QString &sqlTable)
{
    if (!window.mySuperDb)
        return std::nullopt;
    const platform::RecordSetRef rs = window.mySuperDb->SQLSelect(ContentQuery::countStatement(sqlTable));
    if (!rs || rs->BOF() || rs->EOF_())
        return std::nullopt;
    return rs->IdxField(1).IntegerValue();
}

} // namespace

void TABLEBROWSER::loadnewtablefieldnames(const QString &tablename)
{
    if (tablename.compare(kPlaceholder, Qt::CaseInsensitive) == 0)
        return;
    listboxcanvasClass &grid = Contentlistbox();
    contentprimkeyname.clear();
    contentprimcolumn.clear();
    const ContentColumnModel::Result model = ContentColumnModel::build(
        grid, tablename, facadeQuery(*this), AMConnectedtoServer ? nullptr : myrealdb, weneedtherowid);
    weneedtherowid = model.weneedtherowid;
    contentrowidselect = model.identity.selectExpression();
    contentrowidentity = model.identity.whereExpression();
    if (model.outcome == ContentColumnModel::Outcome::QueryFailed)
        platform::ui().MsgBox(QStringLiteral("You have an sql error: ") +
                              (mySuperDb ? mySuperDb->errormessage() : QString()));
    if (model.outcome != ContentColumnModel::Outcome::Built) {
        // No columns: the popups list none either, so no search names a column of another table.
        fillSearchPopups(*this, {});
        resetHorizontalScroll(*this, grid);
        return;
    }
    contentprimkeyname = model.contentprimkeyname;
    contentprimcolumn = model.contentprimcolumn;
    fillSearchPopups(*this, model);
    applyHeadingsAndWidths(*this, grid, model);
    resetHorizontalScroll(*this, grid);
}

void TABLEBROWSER::loadrecordset(const QString &condition, const QString &order)
{
    if (ContentWhileBusy::loadLater(*this, condition, order))
        return;
    const ContentQuery::LimitRequest request = takeLimitRequest(*this, condition);
    const QString table = chosenTable(*this);
    if (table.isEmpty() || table.compare(kPlaceholder, Qt::CaseInsensitive) == 0)
        return;
    settlePendingRow(*this);
    if (auto *addButton = controlNamed<platform::Control>(*this, "Canvas6"))
        addButton->setEnabled(false);
    if (auto *wheel = controlNamed<platform::Control>(*this, "ProgressWheel1"))
        wheel->setVisible(true);
    listboxcanvasClass &grid = Contentlistbox();
    if (grid.lastwhere.compare(QLatin1String("danger"), Qt::CaseInsensitive) == 0) {
        loadnewtablefieldnames(table);
        grid.lastwhere.clear();
    }
    grid.deleteallrows();
    grid.Refresh();
    if (contentlistboxwasreordered)
        restoreBuiltColumnOrder(*this, grid);
    const QString sqlTable = ContentQuery::tableName(table);
    std::optional<int64_t> rowCount;
    if (ContentQuery::needsRowCount(request))
        rowCount = countRows(*this, sqlTable);
    const QString limit = ContentQuery::limitClause(request, rowCount);
    const QString identity = contentrowidselect.isEmpty() ? QStringLiteral("rowid") : contentrowidselect;
    startcontentload(ContentQuery::contentStatement(identity, sqlTable, condition, order, limit));
}
