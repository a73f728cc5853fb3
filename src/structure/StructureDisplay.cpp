// Showing one table on the Structure page: its fields in the field grid (with their key,
// auto-increment and foreign-key marks), its indexes in the index list and both counts.
// Every statement only reads; names reach SQL as quoted identifiers or string literals.
#include "core/AfterTheQuery.h"
#include "structure/FieldGridColumns.h"
#include "mainwindow/MainWindowBase.h"
#include "structure/StructurePage.h"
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
#include "tasks/StructuralTasks.h"

#include <cmath>

using platform::Str;
using platform::StrEq;
using platform::Trim;

namespace {

using namespace FieldGridColumns;

// One showing of a table: the values its stages share.
class ShowTableRun {
public:
    ShowTableRun(MainWindowBase &window, const QString &table)
        : window_(window), grid_(window.Listbox4()), table_(table)
    {
    }

    // Fills the grid, the FK marks and the index list; the caller runs the ending.
    void run()
    {
        grid_.tableisbeingloaded = true;
        grid_.deleteallrows();
        if (!readColumnDefinitions())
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
    bool readColumnDefinitions()
    {
        platform::RecordSetRef rs = window_.mySuperDb->SQLSelect(StructureText::createStatementQuery(table_));
        if (!rs || rs->RecordCount() == 0)
            return false;
        rs->MoveFirst();
        definition_ = CreateTableParser::parse(rs->IdxField(1).StringValue());
        return definition_ && !definition_->items.empty();
    }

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
        // Generated columns too, where the engine has them.
        platform::RecordSetRef rs = ColumnListPragma::read(
            [this](const QString &pragma) { return window_.mySuperDb->SQLSelect(pragma); }, table_);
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
        if (grid_.listcount() == 0)
            return;
        const QString pragma = QStringLiteral("PRAGMA foreign_key_list(") + StructureText::pragmaTable(table_) +
                               QLatin1Char(')');
        const platform::cubesql::CubeSQLExpectedColumns expected(QStringList{
            QStringLiteral("id"), QStringLiteral("seq"), QStringLiteral("table"), QStringLiteral("from"),
            QStringLiteral("to"), QStringLiteral("on_update"), QStringLiteral("on_delete"), QStringLiteral("match")});
        platform::RecordSetRef rs = window_.mySuperDb->SQLSelect(pragma);
        if (!rs)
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
        platform::RecordSetRef rs = window_.mySuperDb->SQLSelect(StructureText::indexListQuery(table_));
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
    std::optional<TableDefinition> definition_;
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
                StructurePage::of(window).showtable(table);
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

} // namespace

void StructurePage::showtable(const QString &table)
{
    if (showTableLater(window, table))
        return;
    try {
        if (!table.isEmpty())
            ShowTableRun(window, table).run();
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

void StructurePage::rendernewcolumn()
{
    if (StructuralTasks::of(window).structaddingrow)
        addcolumntotable(window.Listbox4().title, false);
}
