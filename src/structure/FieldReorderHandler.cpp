// The field grid's row drag: the table is rebuilt with its columns in the order the grid
// shows after the drag.
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "structure/StructurePage.h"
#include "structure/VirtualTableRule.h"
#include "platform/ui/Listbox.h"
#include "platform/text/SqlText.h"
#include "platform/ui/UI.h"
#include "structure/FieldReordering.h"
#include "structure/StoredFieldNames.h"
#include "tasks/REORDERFIELDSCOMPLETIONTIMER.h"
#include "tasks/ReorderFieldsThreadRB.h"
#include "tasks/StructuralTasks.h"

namespace {

QStringList gridFieldNames(const listboxcanvasClass &grid)
{
    QStringList names;
    for (int64_t row = 0; row < grid.listcount(); ++row)
        names << grid.list(row);
    return names;
}

// The body in the grid's `order` after the row `moved` was dragged; null (after the message)
// when the stored text does not give one. The fields are the names SQLite holds, every byte
// kept, so that two names that show alike are still two.
std::optional<QString> reorderedBody(SuperDatabaseClass &db, const QString &table, const QStringList &shownOrder,
                                     int64_t moved)
{
    const std::optional<QString> sql = StoredFieldNames::createText(db, table);
    if (!sql) {
        platform::ui().MsgBox(QStringLiteral("Could not find definition for table: ") + table +
                              QStringLiteral(".  SQLite Error: ") + db.errormessage());
        return std::nullopt;
    }
    const std::optional<QStringList> order = StoredFieldNames::read(db, table).inShownOrder(shownOrder, moved);
    if (!order) {
        platform::ui().MsgBox(QStringLiteral("The field ") + shownOrder.value(moved) +
                              QStringLiteral(" cannot be told apart from another field that shows the same name, "
                                             "so the fields were not moved.  Nothing was changed."));
        return std::nullopt;
    }
    const std::optional<TableDefinition> definition = CreateTableParser::parse(*sql);
    std::optional<QString> body = definition ? FieldReordering::inOrder(*definition, *order) : std::nullopt;
    if (!body)
        platform::ui().MsgBox(QStringLiteral("Could not find field definitions for table: ") + table +
                              QStringLiteral(".  SQLite Error: ") + db.errormessage());
    return body;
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
    if (VirtualTableRule::refused(*window.mySuperDb, table, VirtualTableRule::Action::ChangeFields)) {
        showtable(table); // the rows go back to the table's own order
        return;
    }
    const QStringList order = gridFieldNames(sender);
    const std::optional<QString> body = reorderedBody(*window.mySuperDb, table, order, landing);
    auto task = std::make_shared<ReorderFieldsThreadRB>();
    task->tablename = table;
    task->fieldname = sender.list(landing);
    task->fieldlist = order;
    auto timer = std::make_shared<REORDERFIELDSCOMPLETIONTIMER>();
    timer->tablename = table;
    timer->listboxscrollposition = sender.scrollposition();
    if (body) {
        task->plan = {table, *body, TableRebuildPlan::Copy::ByName};
        if (StructuralTasks::of(window).startstructuraltask(task, timer)) {
            DRFpreemptivetask = task;
            DRFTaskTimer = timer;
            return;
        }
    }
    // Nothing was rebuilt: the grid goes back to the table's real order.
    showtable(table);
}
