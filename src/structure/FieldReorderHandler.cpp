// The field grid's row drag: the table is rebuilt with its columns in the order the grid
// shows after the drag. What the rebuild needs of the stored table is read first, on a server
// on the window's read task (StructureReads); the rebuild starts after, on the UI thread.
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "structure/StructurePage.h"
#include "structure/StructureReads.h"
#include "structure/VirtualTableRule.h"
#include "platform/ui/Listbox.h"
#include "platform/text/SqlText.h"
#include "platform/ui/UI.h"
#include "structure/FieldReordering.h"
#include "structure/StoredFieldNames.h"
#include "schema/REORDERFIELDSCOMPLETIONTIMER.h"
#include "schema/ReorderFieldsThreadRB.h"
#include "schema/StructuralTasks.h"

namespace {

QStringList gridFieldNames(const listboxcanvasClass &grid)
{
    QStringList names;
    for (int64_t row = 0; row < grid.listcount(); ++row)
        names << grid.list(row);
    return names;
}

// What the reorder reads of the stored table, in the order it reads it; any thread. A read an
// earlier answer makes needless is not made.
struct ReorderReads {
    QString virtualRefusal;
    std::optional<QString> sql;       // the stored CREATE TABLE text, every byte kept
    QString sqlError;                 // the database's message after reading it
    std::optional<QStringList> order; // the stored names in the grid's new order
    QString lastError;

    static ReorderReads read(SuperDatabaseClass &db, const QString &table, const QStringList &shownOrder, int64_t moved)
    {
        ReorderReads found;
        found.virtualRefusal = VirtualTableRule::refusalIn(db, table, VirtualTableRule::Action::ChangeFields);
        if (!found.virtualRefusal.isEmpty())
            return found;
        found.sql = StoredFieldNames::createText(db, table);
        found.sqlError = db.errormessage();
        if (!found.sql)
            return found;
        found.order = StoredFieldNames::read(db, table).inShownOrder(shownOrder, moved);
        found.lastError = db.errormessage();
        return found;
    }
};

// The body in the grid's `order` after the row `moved` was dragged; null (after the message)
// when the stored text does not give one. The fields are the names SQLite holds, every byte
// kept, so that two names that show alike are still two.
std::optional<QString> reorderedBody(const ReorderReads &found, const QString &table, const QStringList &shownOrder,
                                     int64_t moved)
{
    if (!found.sql) {
        platform::ui().MsgBox(QStringLiteral("Could not find definition for table: ") + table +
                              QStringLiteral(".  SQLite Error: ") + found.sqlError);
        return std::nullopt;
    }
    if (!found.order) {
        platform::ui().MsgBox(QStringLiteral("The field ") + shownOrder.value(moved) +
                              QStringLiteral(" cannot be told apart from another field that shows the same name, "
                                             "so the fields were not moved.  Nothing was changed."));
        return std::nullopt;
    }
    const std::optional<TableDefinition> definition = CreateTableParser::parse(*found.sql);
    std::optional<QString> body = definition ? FieldReordering::inOrder(*definition, *found.order) : std::nullopt;
    if (!body)
        platform::ui().MsgBox(QStringLiteral("Could not find field definitions for table: ") + table +
                              QStringLiteral(".  SQLite Error: ") + found.lastError);
    return body;
}

// The rebuild in the dragged order as the reads allow it, or the grid back in the table's own
// order; UI thread.
void reorderAsRead(MainWindowBase &window, const QString &table, const QStringList &order, int64_t landing,
                   int64_t scrollposition, const ReorderReads &found)
{
    StructurePage &page = StructurePage::of(window);
    if (VirtualTableRule::tell(found.virtualRefusal)) {
        page.choosetable(table); // the rows go back to the table's own order
        return;
    }
    const std::optional<QString> body = reorderedBody(found, table, order, landing);
    auto task = std::make_shared<ReorderFieldsThreadRB>();
    task->tablename = table;
    task->fieldname = order.value(landing);
    task->fieldlist = order;
    auto timer = std::make_shared<REORDERFIELDSCOMPLETIONTIMER>();
    timer->tablename = table;
    timer->listboxscrollposition = scrollposition;
    if (body) {
        task->plan = {table, *body, TableRebuildPlan::Copy::ByName};
        if (StructuralTasks::of(window).startstructuraltask(task, timer)) {
            page.DRFpreemptivetask = task;
            page.DRFTaskTimer = timer;
            return;
        }
    }
    // Nothing was rebuilt: the grid goes back to the table's real order.
    page.choosetable(table);
}

} // namespace

void StructurePage::Listbox4_DragReorderRows(listboxcanvasClass &sender, int64_t landing, int64_t)
{
    if (StructuralTasks::of(window).structaddingrow) {
        platform::ui().MsgBox(QStringLiteral("You must render the new row before reordering columns.  You can use the "
                                             "Return or Enter key, or click off the row to render it."));
        return;
    }
    const int tableRow = window.ListBox3().ListIndex();
    const QString table = tableRow < 0 ? QString() : window.ListBox3().Cell(tableRow, 1);
    if (table.isEmpty())
        return;
    const QStringList order = gridFieldNames(sender);
    const int64_t scrollposition = sender.scrollposition();
    StructureReads::then(
        window,
        [table, order, landing](SuperDatabaseClass &db) { return ReorderReads::read(db, table, order, landing); },
        [table, order, landing, scrollposition](MainWindowBase &owner, const ReorderReads &found) {
            reorderAsRead(owner, table, order, landing, scrollposition, found);
        },
        // Nothing rebuilt: the rows go back to the table's own order.
        [table](MainWindowBase &owner) { StructurePage::of(owner).choosetable(table); });
}
