// Choosing a table's column model and loading its content: the window's side. The model
// itself is built by ContentColumnModel; this file fills the Content page's popups, gives the
// grid its headings and widths, keeps the copy a later load restores after a column drag,
// and builds and starts the content statement.
#include "content/ContentPage.h"
#include "mainwindow/MainWindowBase.h"
#include "recordwrites/RecordWrites.h"

#include "content/ContentColumnModel.h"
#include "content/ContentWhileBusy.h"
#include "contentrows/ContentLoadState.h"
#include "contentrows/ContentQuery.h"
#include "facadework/FacadeRead.h"
#include "core/FieldSchemaClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/cubesql/CubeSQLProtocol.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"

#include <utility>

namespace {

// A read whose connection closed under it is told once: a reply out of step the window has
// told over itself already (it is what closed the connection), any other loss here.
void tellLostRead(const QString &lost)
{
    if (lost != platform::cubesql::outOfStep().message)
        platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + lost);
}

// What the rows' going leaves of a pending edit, written or not: nothing of it stays pending.
void forgetPendingRow(MainWindowBase &window, bool written)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (!written)
        platform::ui().MsgBox(QStringLiteral("The changes to the edited row were not saved."));
    grid.recordwasedited = false;
    grid.dirtycols.Redim(0);
    grid.editrow = grid.editcolumn = grid.focusrow = -1;
    RecordWrites::of(window).addingarecord = false;
}

// The rows are about to go: an edit still pending in one of them is written first, while the
// chooser still names its table, or the user hears that it was not; then `load` goes on. A local
// file writes in place, as it always has. A server's write waits for its reply on the window's
// task, the window's input held meanwhile, and the page's loadafterwrite (`load`, or a load asked
// for since) goes on once it is in.
void settlePendingRow(MainWindowBase &window, std::function<void()> load)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (grid.activecell && grid.activecell->editing())
        grid.activecell->Event_LostFocus();
    if (!grid.recordwasedited || !FacadeRead::offUiThread(window)) {
        forgetPendingRow(window, !grid.recordwasedited || RecordWrites::of(window).updaterecord(grid.editrow));
        load();
        return;
    }
    ContentPage::of(window).loadafterwrite = std::move(load);
    RecordWrites::of(window).updaterecord(grid.editrow, [&window](bool written) {
        forgetPendingRow(window, written);
        if (auto next = std::exchange(ContentPage::of(window).loadafterwrite, nullptr))
            next();
    });
}

const QLatin1String kPlaceholder("Table Name");

template <class T> T *controlNamed(const MainWindowBase &window, const char *name, int index = -1)
{
    return dynamic_cast<T *>(window.FindControl(QString::fromLatin1(name), index));
}

QString chosenTable(const MainWindowBase &window)
{
    auto *chooser = controlNamed<platform::PopupMenu>(window, "PopupMenu1");
    return chooser ? chooser->Text() : QString();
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
void fillSearchPopups(MainWindowBase &window, const ContentColumnModel::Result &model)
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
void applyHeadingsAndWidths(MainWindowBase &window, listboxcanvasClass &grid, const ContentColumnModel::Result &model)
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
    ContentPage &page = ContentPage::of(window);
    page.newtableloadedheading = model.headings;
    page.newtableloadedcolumns = widths;
    page.newtablecontentprimkeyname = page.contentprimkeyname;
    page.newtablecontentprimkeycolumn = page.contentprimcolumn;
    page.newtableloadedcolumnrecords.clear();
    for (const auto &record : grid.column)
        page.newtableloadedcolumnrecords.push_back(std::make_shared<ColumnClass>(*record));
    page.newtableloadedfields.clear();
    for (int64_t i = 1; i <= grid.myfieldschema->idxfield.Ubound(); ++i)
        page.newtableloadedfields.push_back(grid.myfieldschema->idxfield[i]);
}

void resetHorizontalScroll(MainWindowBase &window, listboxcanvasClass &grid)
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
void restoreBuiltColumnOrder(MainWindowBase &window, listboxcanvasClass &grid)
{
    ContentPage &page = ContentPage::of(window);
    page.contentlistboxwasreordered = false;
    const auto &records = page.newtableloadedcolumnrecords;
    const auto &fields = page.newtableloadedfields;
    if (records.size() == size_t(grid.columncount) && fields.size() == records.size() && grid.myfieldschema) {
        grid.column.Clear();
        grid.myfieldschema->idxfield = platform::Array<std::shared_ptr<mysqlFieldClass>>{nullptr};
        for (size_t c = 0; c < records.size(); ++c) {
            grid.column.Append(std::make_shared<ColumnClass>(*records[c]));
            grid.myfieldschema->idxfield.Append(fields[c]);
        }
    }
    grid.heading = platform::Array<QString>();
    for (const QString &text : page.newtableloadedheading)
        grid.heading.Append(text);
    grid.columnwidths = page.newtableloadedcolumns;
    const std::vector<int64_t> widths = ContentQuery::widthsOf(page.newtableloadedcolumns);
    for (size_t c = 0; c < widths.size() && int64_t(c) <= grid.column.Ubound(); ++c)
        grid.column[int64_t(c)]->widthactual = widths[c];
    page.contentprimkeyname = page.newtablecontentprimkeyname;
    page.contentprimcolumn = page.newtablecontentprimkeycolumn;
}

// Reads and clears every one-shot request, so that no request outlives the load it was
// made for.
ContentQuery::LimitRequest takeLimitRequest(MainWindowBase &window, const QString &condition)
{
    ContentPage &page = ContentPage::of(window);
    ContentQuery::LimitRequest request;
    request.gettingall = std::exchange(page.gettingall, false);
    request.limitingrows = std::exchange(page.limitingrows, false);
    request.limitrowstart = page.limitrowstart;
    request.limitrowamount = page.limitrowamount;
    request.gettinglastk = std::exchange(page.gettinglastk, false);
    request.limitqueryresult = Prefsmodule::limitqueryresult;
    request.querylimit = Prefsmodule::querylimit;
    request.loadmostrecentrecords = Prefsmodule::loadmostrecentrecords;
    request.condition = condition;
    return request;
}

std::optional<int64_t> countRows(SuperDatabaseClass *db, const QString &sqlTable)
{
    if (!db)
        return std::nullopt;
    const platform::RecordSetRef rs = db->SQLSelect(ContentQuery::countStatement(sqlTable));
    if (!rs || rs->BOF() || rs->EOF_())
        return std::nullopt;
    return rs->IdxField(1).IntegerValue();
}

// The query the column model reads with, keeping the first failure's words: the model reads
// the stored definition after a failed read of the columns, and that read's success would leave
// the message without its reason.
ContentColumnModel::Query keepingFirstFailure(SuperDatabaseClass *db, QString &failure)
{
    return [db, &failure](const QString &sql) {
        platform::RecordSetRef rows = db ? db->SQLSelect(sql) : nullptr;
        if (!rows && failure.isEmpty() && db)
            failure = db->errormessage();
        return rows;
    };
}

} // namespace

void ContentPage::loadnewtablefieldnames(const QString &tablename)
{
    if (tablename.compare(kPlaceholder, Qt::CaseInsensitive) == 0)
        return;
    QString failure;
    const ContentColumnModel::Reads reads = ContentColumnModel::read(
        tablename, keepingFirstFailure(window.mySuperDb.get(), failure), ContentLoadState::of(window).weneedtherowid);
    showtablemodel(tablename, reads, failure);
}

void ContentPage::showtablemodel(const QString &tablename, const ContentColumnModel::Reads &reads,
                                 const QString &failure)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    ContentLoadState &load = ContentLoadState::of(window);
    contentprimkeyname.clear();
    contentprimcolumn.clear();
    const ContentColumnModel::Result model =
        ContentColumnModel::build(grid, tablename, reads, window.AMConnectedtoServer ? nullptr : window.myrealdb);
    load.weneedtherowid = model.weneedtherowid;
    load.contentrowidselect = model.identity.selectExpression();
    load.contentrowidentity = model.identity.whereExpression();
    load.contentwriterule = model.writeRule;
    if (model.outcome == ContentColumnModel::Outcome::QueryFailed)
        platform::ui().MsgBox(QStringLiteral("You have an sql error: ") +
                              (failure.isEmpty() ? QStringLiteral("the table's columns could not be read.") : failure));
    if (model.outcome != ContentColumnModel::Outcome::Built) {
        // No columns: the popups list none either, so no search names a column of another table.
        fillSearchPopups(window, {});
        resetHorizontalScroll(window, grid);
        return;
    }
    contentprimkeyname = model.contentprimkeyname;
    contentprimcolumn = model.contentprimcolumn;
    fillSearchPopups(window, model);
    applyHeadingsAndWidths(window, grid, model);
    resetHorizontalScroll(window, grid);
}

void ContentPage::choosetable(const QString &tablename)
{
    readtablemodel(tablename, [this] {
        // No field names when the file no longer holds the table or was busy (the user was told).
        if (platform::PopupMenu *fields = PopupMenu2(0); fields && fields->ListCount() > 0)
            fields->setListIndex(0);
        if (std::exchange(loadrowsonnextchoice, false) || Prefsmodule::loadrecsimmediately)
            loadrecordset(QString(), QString());
    });
}

void ContentPage::readtablemodel(const QString &tablename, std::function<void()> then)
{
    if (!FacadeRead::offUiThread(window) || tablename.compare(kPlaceholder, Qt::CaseInsensitive) == 0) {
        loadnewtablefieldnames(tablename);
        then();
        return;
    }
    // A server's reply is awaited on a task: the window (and every other) goes on meanwhile, and
    // the model is built when the reply is in, unless another table has been chosen since.
    struct Found {
        ContentColumnModel::Reads reads;
        QString failure;
    };
    auto found = std::make_shared<Found>();
    const uint64_t choice = ++tablechoices;
    const bool previousNeedRowid = ContentLoadState::of(window).weneedtherowid;
    if (auto *wheel = controlNamed<platform::Control>(window, "ProgressWheel1"))
        wheel->setVisible(true);
    FacadeRead::start(
        window,
        [found, tablename, previousNeedRowid](SuperDatabaseClass &db) {
            found->reads =
                ContentColumnModel::read(tablename, keepingFirstFailure(&db, found->failure), previousNeedRowid);
        },
        [found, tablename, choice, then = std::move(then)](MainWindowBase &owner, const QString &fault) {
            ContentPage &page = ContentPage::of(owner);
            if (choice != page.tablechoices)
                return;
            if (auto *wheel = controlNamed<platform::Control>(owner, "ProgressWheel1"))
                wheel->setVisible(false);
            // A read whose connection closed under it emptied the chooser: the loss is told once.
            if (const QString lost = fault.isEmpty() ? FacadeRead::failureOf(owner, fault, found->failure) : QString();
                !lost.isEmpty()) {
                tellLostRead(lost);
                return;
            }
            // The chooser showing another table by now.
            if (chosenTable(owner) != tablename)
                return;
            if (!fault.isEmpty()) {
                found->reads.outcome = ContentColumnModel::Outcome::QueryFailed;
                found->failure = fault;
            }
            page.showtablemodel(tablename, found->reads, found->failure);
            then();
        });
}

void ContentPage::loadrecordset(const QString &condition, const QString &order)
{
    if (ContentWhileBusy::loadLater(window, condition, order))
        return;
    const ContentQuery::LimitRequest request = takeLimitRequest(window, condition);
    const QString table = chosenTable(window);
    if (table.isEmpty() || table.compare(kPlaceholder, Qt::CaseInsensitive) == 0)
        return;
    // Read as the caller left it: a caller sets its search once this returns, which may be
    // before the load goes on, once the pending row's write is in.
    const bool stale = window.Contentlistbox().lastwhere.compare(QLatin1String("danger"), Qt::CaseInsensitive) == 0;
    auto goOn = [this, table, condition, order, request, stale] {
        if (!stale) {
            loadrows(table, condition, order, request);
            return;
        }
        // The table's columns changed since the grid was built: they are read again before its rows.
        if (window.Contentlistbox().lastwhere.compare(QLatin1String("danger"), Qt::CaseInsensitive) == 0)
            window.Contentlistbox().lastwhere.clear();
        readtablemodel(table, [this, table, condition, order, request] { loadrows(table, condition, order, request); });
    };
    // The row's write is on its way already: this load follows it instead of the one asked before,
    // and the row is not written twice.
    if (loadafterwrite) {
        loadafterwrite = std::move(goOn);
        return;
    }
    settlePendingRow(window, std::move(goOn));
}

void ContentPage::loadrows(const QString &table, const QString &condition, const QString &order,
                           const ContentQuery::LimitRequest &request)
{
    if (auto *addButton = controlNamed<platform::Control>(window, "Canvas6"))
        addButton->setEnabled(false);
    if (auto *wheel = controlNamed<platform::Control>(window, "ProgressWheel1"))
        wheel->setVisible(true);
    listboxcanvasClass &grid = window.Contentlistbox();
    grid.deleteallrows();
    grid.Refresh();
    if (contentlistboxwasreordered)
        restoreBuiltColumnOrder(window, grid);
    const QString sqlTable = ContentQuery::tableName(table);
    const auto start = [request, sqlTable, condition, order](MainWindowBase &owner, std::optional<int64_t> rowCount) {
        const QString limit = ContentQuery::limitClause(request, rowCount);
        ContentLoadState &load = ContentLoadState::of(owner);
        const QString identity = load.contentrowidselect.isEmpty() ? QStringLiteral("rowid") : load.contentrowidselect;
        load.startcontentload(ContentQuery::contentStatement(identity, sqlTable, condition, order, limit));
    };
    if (!ContentQuery::needsRowCount(request)) {
        start(window, std::nullopt);
        return;
    }
    if (!FacadeRead::offUiThread(window)) {
        start(window, countRows(window.mySuperDb.get(), sqlTable));
        return;
    }
    // The server counts on a task; the load starts once it has, for the table still chosen.
    auto counted = std::make_shared<std::optional<int64_t>>();
    auto failure = std::make_shared<QString>();
    FacadeRead::start(
        window,
        [counted, failure, sqlTable](SuperDatabaseClass &db) {
            *counted = countRows(&db, sqlTable);
            *failure = FacadeRead::lastFailure(db);
        },
        [counted, failure, start, table](MainWindowBase &owner, const QString &fault) {
            // A count whose connection went with it starts no load to end the wait: what the wait
            // switched on goes back, and the loss is told once.
            if (const QString lost = fault.isEmpty() ? FacadeRead::failureOf(owner, fault, *failure) : QString();
                !lost.isEmpty()) {
                if (auto *addButton = controlNamed<platform::Control>(owner, "Canvas6"))
                    addButton->setEnabled(true);
                if (auto *wheel = controlNamed<platform::Control>(owner, "ProgressWheel1"))
                    wheel->setVisible(false);
                tellLostRead(lost);
                return;
            }
            if (chosenTable(owner) == table)
                start(owner, *counted);
        });
}
