// Showing one table on the Structure page: its fields in the field grid (with their key,
// auto-increment and foreign-key marks), its indexes in the index list and both counts.
// Every statement only reads; names reach SQL as quoted identifiers or string literals.
//
// The reads (ShowTableReads) touch no control, so that on a server they run on a task while the
// window goes on; the grid is filled from them on the UI thread (ShowTableRun):
//
//   choosetable --server: reads on a task--> reply in, the table still chosen --> grid filled
//               --local file: showtable, reads and fill at once-------------------^
#include "core/AfterTheQuery.h"
#include "structure/FieldGridColumns.h"
#include "mainwindow/MainWindowBase.h"
#include "structure/StructurePage.h"
#include "structure/StructureReads.h"
#include "platform/ui/ProgressWheel.h"

#include "core/SuperDatabaseClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/ColumnClass.h"
#include "platform/sqlite/FieldTypeTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/text/StoredText.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"
#include "platform/cubesql/CubeSQLExpectedColumns.h"
#include "sqltext/ColumnListPragma.h"
#include "structure/FieldRowCheck.h"
#include "structure/StructureText.h"
#include "facadework/FacadeRead.h"
#include "schema/StructuralTasks.h"

#include <cmath>

using platform::Str;
using platform::StrEq;
using platform::Trim;

namespace {

using namespace FieldGridColumns;

// What one showing of a table reads, in the order it reads it; any thread. A read that is not
// needed (the definition unreadable, no field shown) is not made and stays null.
struct ShowTableReads {
    std::optional<TableDefinition> definition;
    bool defined = false; // the stored definition read, with at least one item
    platform::RecordSetRef fields;
    platform::RecordSetRef foreignKeys;
    platform::RecordSetRef indexes;

    static ShowTableReads read(SuperDatabaseClass &db, const QString &table)
    {
        ShowTableReads found;
        platform::RecordSetRef rs = db.SQLSelect(StructureText::createStatementQuery(table));
        if (!rs || rs->RecordCount() == 0)
            return found;
        rs->MoveFirst();
        found.definition = CreateTableParser::parse(rs->IdxField(1).StringValue());
        found.defined = found.definition && !found.definition->items.empty();
        if (!found.defined)
            return found;
        // Generated columns too, where the engine has them.
        found.fields = ColumnListPragma::read([&db](const QString &pragma) { return db.SQLSelect(pragma); }, table);
        bool fieldShown = false;
        if (found.fields)
            for (found.fields->MoveFirst(); !fieldShown && !found.fields->EOF_(); found.fields->MoveNext())
                fieldShown = ColumnListPragma::hiddenKind(*found.fields) != 1;
        if (fieldShown) {
            const platform::cubesql::CubeSQLExpectedColumns expected(
                QStringList{QStringLiteral("id"), QStringLiteral("seq"), QStringLiteral("table"),
                            QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("on_update"),
                            QStringLiteral("on_delete"), QStringLiteral("match")});
            found.foreignKeys = db.SQLSelect(QStringLiteral("PRAGMA foreign_key_list(") +
                                             StructureText::pragmaTable(table) + QLatin1Char(')'));
        }
        found.indexes = db.SQLSelect(StructureText::indexListQuery(table));
        return found;
    }
};

// One showing of a table from what its reads found: the values its stages share; UI thread.
class ShowTableRun {
public:
    ShowTableRun(MainWindowBase &window, const QString &table, const ShowTableReads &reads)
        : window_(window), grid_(window.Listbox4()), table_(table), reads_(reads), definition_(reads.definition)
    {
    }

    // Fills the grid, the FK marks and the index list; the caller runs the ending.
    void run()
    {
        grid_.tableisbeingloaded = true;
        grid_.deleteallrows();
        if (!reads_.defined)
            return;
        offerTypes();
        fillFieldRows();
        if (primaryKeyCount_ > 1)
            for (int64_t row = 0; row < grid_.listcount(); ++row)
                grid_.setcell(row, kAInc, QStringLiteral("0"));
        markForeignKeys();
        fillIndexList();
    }

private:
    // The type popup offers what the table takes: a STRICT table refuses every other type.
    void offerTypes()
    {
        if (grid_.column.Ubound() < kType || !grid_.column[kType])
            return;
        using platform::FieldTypeTable::Popup;
        grid_.column[kType]->vlist = definition_->strict() ? StructureText::strictTypeNames()
                                                           : platform::FieldTypeTable::popupItems(Popup::FieldGrid);
    }

    void fillFieldRows()
    {
        const platform::RecordSetRef &rs = reads_.fields;
        if (!rs)
            return;
        grid_.deleteallrows();
        grid_.selected.Clear();
        if (rs->RecordCount() > 0)
            grid_.title = table_;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            if (ColumnListPragma::hiddenKind(*rs) != 1) // a virtual table's hidden columns are no fields
                addFieldRow(*rs);
        grid_.setscrollposition(0);
        StructurePage::of(window_).StaticText14().setText(QStringLiteral("FIELDS (") + Str(grid_.listcount()) +
                                                          QLatin1Char(')'));
    }

    void addFieldRow(const platform::RecordSet &rs)
    {
        const QString type = rs.IdxField(3).StringValue();
        const QString field = Trim(rs.IdxField(2).StringValue());
        grid_.addrow(field);
        const int64_t row = grid_.lastindex;
        const bool keyField = rs.IdxField(6).IntegerValue() > 0;
        grid_.setcell(row, kPrim, keyField ? QStringLiteral("1") : QStringLiteral("0"));
        if (keyField)
            ++primaryKeyCount_;
        const QString notNull = rs.IdxField(4).StringValue();
        const bool required = notNull == QLatin1String("1") || notNull == QLatin1String("99");
        grid_.setcell(row, kNotNull, required ? QStringLiteral("1") : QStringLiteral("0"));
        const StructureText::DeclaredType declared = StructureText::splitDeclaredType(type);
        grid_.setcell(row, kLength, declared.length);
        grid_.setcell(row, kType, declared.base);
        if (StrEq(declared.base, QStringLiteral("INTEGER")) && keyField && integerKeyRow_ < 0)
            markAutoincrement(row, field);
        else
            grid_.setcell(row, kAInc, QStringLiteral("0"));
        const platform::DatabaseField defaultValue = rs.IdxField(5);
        // A field without a default shows an empty cell; one whose default is NULL reads "NULL".
        grid_.setcell(row, kDefault, defaultValue.IsNull() ? QString() : defaultValue.StringValue());
        // A default is SQL: shown as the CREATE text writes it; a generated column shows its
        // GENERATED clause there instead, which marks it.
        if (const QString written = writtenDefault(field, ColumnListPragma::hiddenKind(rs) >= 2); !written.isEmpty())
            grid_.setcell(row, kDefault, written);
    }

    QString writtenDefault(const QString &field, bool generated) const
    {
        const int at = definition_ ? definition_->columnIndex(field) : -1;
        if (at < 0)
            return {};
        const QString text = definition_->items[size_t(at)].text;
        if (generated) {
            for (const QString &clause : CreateTableParser::columnClauses(text))
                if (const QStringList words = CreateTableParser::identifiers(clause);
                    !words.isEmpty() &&
                    (StrEq(words.first(), QStringLiteral("GENERATED")) || StrEq(words.first(), QStringLiteral("AS"))))
                    return clause;
            return {};
        }
        return FieldRowCheck::writtenDefault(text).value_or(QString());
    }

    void markAutoincrement(int64_t row, const QString &field)
    {
        const QString mark = StructureText::autoincrementMark(*definition_, field);
        grid_.setcell(row, kAInc, mark);
        if (!mark.isEmpty())
            integerKeyRow_ = row;
    }

    void markForeignKeys()
    {
        const platform::RecordSetRef &rs = reads_.foreignKeys;
        if (grid_.listcount() == 0 || !rs)
            return;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            const QString from = rs->IdxField(4).StringValue();
            for (int64_t row = 0; row < grid_.listcount(); ++row) {
                if (!StrEq(grid_.cell(row, kField), from))
                    continue;
                grid_.setcell(row, kFK, QStringLiteral("1"));
                grid_.setcell(
                    row, kFKText,
                    StructureText::foreignKeyDescription(rs->IdxField(3).StringValue(), rs->IdxField(5).StringValue(),
                                                         rs->IdxField(6).StringValue(), rs->IdxField(7).StringValue()));
                break;
            }
        }
    }

    void fillIndexList()
    {
        platform::Listbox &list = StructurePage::of(window_).ListBox5();
        // Only indexes the file has: the row id is no index and gets no row.
        list.DeleteAllRows();
        const platform::RecordSetRef &rs = reads_.indexes;
        for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext()) {
            const StructureText::IndexStatement index =
                StructureText::parseIndexStatement(rs->IdxField(2).StringValue());
            if (!index.valid)
                continue;
            // The list shows the name; its drop takes the bytes SQLite stores.
            list.AddRow(rs->IdxField(1).StringValue());
            const int row = list.LastIndex();
            list.setRowTag(row, platform::storedText(rs->IdxField(1).NativeValue()));
            list.setCell(row, 1, index.columns);
            list.setCell(row, 2, index.order);
            list.setCell(row, 3, index.unique);
        }
        list.setScrollPosition(0);
        StructurePage::of(window_).StaticText15().setText(QStringLiteral("INDEXES (") + Str(int64_t(list.ListCount())) +
                                                          QLatin1Char(')'));
    }

    MainWindowBase &window_;
    listboxcanvasClass &grid_;
    const QString table_;
    const ShowTableReads &reads_;
    const std::optional<TableDefinition> &definition_;
    int64_t primaryKeyCount_ = 0;
    int64_t integerKeyRow_ = -1; // the integer primary-key field, -1 until found
};

// Every normal way out of showtable: scroll range, loading flag, edit position, repaint.
// While a query holds the connection the table chosen shows once it has ended (if it is still
// the one chosen), the wheel turning meanwhile; the grid is named after it already, so that
// choosing it again waits for the same showing.
bool showTableLater(MainWindowBase &window, const QString &table)
{
    const bool waits =
        !table.isEmpty() &&
        AfterTheQuery::waits(window, window.mySuperDb, QStringLiteral("structure table"), [&window, table] {
            if (!StructuralTasks::of(window).structuraltaskrunning())
                StructuralTasks::of(window).ProgressWheel2().setVisible(false);
            const int row = window.ListBox3().ListIndex();
            if (row >= 0 && window.ListBox3().Cell(row, 1) == table)
                StructurePage::of(window).choosetable(table);
        });
    if (waits) {
        window.Listbox4().title = table;
        StructuralTasks::of(window).ProgressWheel2().setVisible(true);
    }
    return waits;
}

void finishShowingTable(MainWindowBase &window)
{
    listboxcanvasClass &grid = window.Listbox4();
    const auto visibleRows = double(grid.Height() - 16) / double(grid.defaultrowheight);
    const auto range = int64_t(std::trunc(double(grid.listcount()) - visibleRows + 1));
    StructurePage::of(window).ScrollBar3().setMaximum(int(range > 0 ? range : 0));
    grid.tableisbeingloaded = false;
    grid.editrow = -1;
    grid.editcolumn = -1;
    grid.candraw();
}

// Fills the page from what `reads` returns for `table` (nothing: the grid stays empty), a fault
// of the reads or the filling told as every showing tells it.
template <typename Reads> void showFromReads(MainWindowBase &window, const QString &table, Reads &&reads)
{
    try {
        if (!table.isEmpty())
            if (const ShowTableReads *found = reads())
                ShowTableRun(window, table, *found).run();
        finishShowingTable(window);
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("Show Table Nil Object Error"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("Show Table Out Of Bounds Error"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("Show Table Type Mismatch Error"));
    } catch (const platform::IllegalCastException &) {
        platform::ui().MsgBox(QStringLiteral("Show Table Illegal Cast Error"));
    } catch (const platform::RuntimeException &) {
        // Any other fault ends the showing without a message.
    }
}

} // namespace

void StructurePage::showtable(const QString &table)
{
    ++tableshowings; // a choice still waiting for its reply shows nothing over this one
    if (showTableLater(window, table))
        return;
    std::optional<ShowTableReads> reads;
    showFromReads(window, table, [&]() -> const ShowTableReads * {
        reads = ShowTableReads::read(platform::deref(window.mySuperDb), table);
        return &*reads;
    });
}

void StructurePage::showtableThen(const QString &table, std::function<void(MainWindowBase &)> then)
{
    const auto next = [&then](MainWindowBase &owner) {
        if (then)
            then(owner);
    };
    if (table.isEmpty() || !FacadeRead::offUiThread(window)) {
        showtable(table);
        next(window);
        return;
    }
    const uint64_t showing = ++tableshowings;
    if (showTableLater(window, table)) {
        next(window);
        return;
    }
    // The grid keeps what it shows until the reply is in, but takes no edit meanwhile.
    window.Listbox4().tableisbeingloaded = true;
    auto found = std::make_shared<ShowTableReads>();
    auto failure = std::make_shared<QString>();
    FacadeRead::start(
        window,
        [found, failure, table](SuperDatabaseClass &db) {
            *found = ShowTableReads::read(db, table);
            *failure = FacadeRead::lastFailure(db);
        },
        [found, failure, table, showing, then = std::move(then)](MainWindowBase &owner, const QString &fault) {
            const bool failed = StructureReads::toldFailure(owner, fault, *failure);
            // A showing made since (its reply in first) is not drawn over.
            if (showing == StructurePage::of(owner).tableshowings)
                showFromReads(owner, table, [&]() -> const ShowTableReads * { return failed ? nullptr : found.get(); });
            if (then)
                then(owner);
        });
}

void StructurePage::choosetable(const QString &table)
{
    // A window whose connection is lost has nothing to show, and its loss has been told.
    if (window.AMConnectedtoServer && window.showserverconnectionlost())
        return;
    if (table.isEmpty() || !FacadeRead::offUiThread(window)) {
        showtable(table);
        return;
    }
    if (showTableLater(window, table))
        return;
    // A server's reply is awaited on a task: the window (and every other) goes on meanwhile, and
    // the grid is filled when the reply is in, unless another table has been shown since. The
    // grid is named after the table already, so that choosing it again waits for this showing.
    const uint64_t showing = ++tableshowings;
    awaitedshowing = showing;
    listboxcanvasClass &grid = window.Listbox4();
    grid.tableisbeingloaded = true;
    grid.deleteallrows();
    grid.title = table;
    StructuralTasks::of(window).ProgressWheel2().setVisible(true);
    auto found = std::make_shared<ShowTableReads>();
    auto failure = std::make_shared<QString>();
    FacadeRead::start(
        window,
        [found, failure, table](SuperDatabaseClass &db) {
            *found = ShowTableReads::read(db, table);
            *failure = FacadeRead::lastFailure(db);
        },
        [found, failure, table, showing](MainWindowBase &owner, const QString &fault) {
            const bool failed = StructureReads::toldFailure(owner, fault, *failure);
            StructurePage &page = StructurePage::of(owner);
            // The wheel turns on while a later choice still waits for its own reply.
            if (page.awaitedshowing == showing && !StructuralTasks::of(owner).structuraltaskrunning())
                StructuralTasks::of(owner).ProgressWheel2().setVisible(false);
            if (showing != page.tableshowings)
                return;
            // The list emptied meanwhile (the connection lost) or showing another table.
            const int row = owner.ListBox3().ListIndex();
            const bool chosen = row >= 0 && owner.ListBox3().Cell(row, 1) == table;
            if (!chosen || failed)
                owner.Listbox4().title.clear(); // choosing the table again shows it
            showFromReads(owner, table,
                          [&]() -> const ShowTableReads * { return chosen && !failed ? found.get() : nullptr; });
        });
}

void StructurePage::rendernewcolumn()
{
    if (StructuralTasks::of(window).structaddingrow)
        addcolumntotable(window.Listbox4().title, false);
}
