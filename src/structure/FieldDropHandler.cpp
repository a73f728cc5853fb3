// The Structure page's drop-field button: removes the selected field from the shown table by
// rebuilding the table without it, on a task.
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "structure/StructurePage.h"
#include "structure/VirtualTableRule.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/text/SqlText.h"
#include "platform/ui/UI.h"
#include "platform/text/StoredText.h"
#include "sqltext/ColumnUses.h"
#include "structure/FieldReordering.h"
#include "structure/StoredFieldNames.h"
#include "structure/StructureText.h"
#include "tasks/DROPFIELDCOMPLETIONTIMER.h"
#include "tasks/DropFieldThreadRB.h"
#include "tasks/StructuralTasks.h"

#include <algorithm>

namespace {

// The indexes of `table` that name `field` anywhere (columns, expressions, WHERE): they go with it.
QStringList indexesNaming(SuperDatabaseClass &db, const QString &table, const QString &field)
{
    QStringList names;
    const platform::RecordSetRef rs = db.SQLSelect(
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name = ") +
        platform::quoteLiteral(table) + QStringLiteral(" ORDER BY rowid"));
    for (rs ? rs->MoveFirst() : void(); rs && !rs->EOF_(); rs->MoveNext()) {
        const QString sql = platform::storedText(rs->IdxField(2).NativeValue());
        const qsizetype open = sql.indexOf(u'(');
        const QStringList words = CreateTableParser::identifiers(open < 0 ? sql : sql.mid(open));
        if (std::any_of(words.begin(), words.end(),
                        [&](const QString &word) { return platform::sameName(word, field); }))
            names << rs->IdxField(1).StringValue();
    }
    return names;
}

bool confirmFieldDrop(MainWindowBase &window, const QString &field, const QStringList &indexes)
{
    Module1::pwindow = &window;
    GeneralApprovalSheet sheet;
    const QString alongWith = indexes.isEmpty() ? QString()
                                                : (indexes.size() == 1 ? QStringLiteral(" and the index ")
                                                                       : QStringLiteral(" and the indexes ")) +
                                                      indexes.join(QStringLiteral(", "));
    sheet.StaticText1().setText(QStringLiteral("Permanently remove the field: ") + StructureText::visibleName(field) +
                                alongWith + QStringLiteral("?"));
    sheet.DestroysData();
    sheet.ShowModal();
    const bool confirmed = Module1::modalresponse;
    Module1::modalresponse = false;
    return confirmed;
}

// The stored CREATE TABLE text of `table`, every byte kept; null (after the message) when it
// cannot be read.
std::optional<QString> storedTableSql(SuperDatabaseClass &db, const QString &table)
{
    std::optional<QString> sql = StoredFieldNames::createText(db, table);
    if (!sql)
        platform::ui().MsgBox(QStringLiteral("Could not acquire the SQL syntax for the table: ") + table +
                              QStringLiteral(" + from the sql_master table.  Error: ") + db.errormessage());
    return sql;
}

// The new body without `field`; null (after the message) when the text does not give one.
std::optional<QString> bodyWithoutField(SuperDatabaseClass &db, const QString &table, const QString &sql,
                                        const QString &field)
{
    const std::optional<TableDefinition> definition = CreateTableParser::parse(sql);
    if (!definition || definition->items.empty()) {
        platform::ui().MsgBox(QStringLiteral("Could not find any fields in the SQL syntax for the table: ") + table +
                              QStringLiteral(" + from the sql_master table.  Error: ") + db.errormessage());
        return std::nullopt;
    }
    std::optional<QString> body = FieldReordering::withoutField(*definition, field);
    // No field would be left when every other one is generated from this one: the drop is
    // refused as the rebuild refuses it where a stored field remains, naming the generated ones.
    if (const QStringList uses = body ? QStringList() : ColumnUses::of(*definition, field); !uses.isEmpty())
        platform::ui().MsgBox(platform::shownText(
            QStringLiteral("The field ") + field + QStringLiteral(" cannot be removed: ") +
            uses.join(QStringLiteral("; ")) + QStringLiteral(".  Change or drop the generated field first.")));
    else if (!body)
        platform::ui().MsgBox(QStringLiteral("Could not find this field in the SQL syntax for the table: ") + table +
                              QStringLiteral(" + from the sql_master table.  Error: ") + db.errormessage());
    return body;
}

// A drop SQLite cannot make at all is refused before the question, in words that say why.
bool refusedBeforeTrying(const QString &table, const QString &sql, const QString &field)
{
    const std::optional<TableDefinition> definition = CreateTableParser::parse(sql);
    const QString refusal = definition ? ColumnUses::dropRefusal(*definition, table, field) : QString();
    if (refusal.isEmpty())
        return false;
    platform::ui().Beep();
    platform::ui().MsgBox(platform::shownText(refusal));
    return true;
}

} // namespace

void StructurePage::DeleteFieldButton_Action(FooterBarCanvas &)
{
    if (window.Listbox4().listcount() <= 1) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("Removing this field would leave an undefined table."));
        return;
    }
    const int tableRow = window.ListBox3().ListIndex();
    const QString table = tableRow < 0 ? QString() : window.ListBox3().Cell(tableRow, 1);
    if (table.isEmpty()) {
        platform::ui().MsgBox(QStringLiteral("Please select a table."));
        return;
    }
    if (VirtualTableRule::refused(*window.mySuperDb, table, VirtualTableRule::Action::ChangeFields))
        return;
    const int64_t row = window.Listbox4().listindex();
    if (row < 0) {
        // Nothing is committed here: pressing the button by mistake must not end the user's transaction.
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("Please select a field to delete."));
        return;
    }
    const QString shown = window.Listbox4().list(row);
    // The field as SQLite holds it: two names that show alike are still told apart by their bytes.
    const std::optional<QString> stored = StoredFieldNames::read(*window.mySuperDb, table).at(row, shown);
    if (!stored) {
        platform::ui().MsgBox(QStringLiteral("The field ") + shown + QStringLiteral(" is not where the table ") +
                              table +
                              QStringLiteral(" as it is stored has it (it may be new or changed since it was "
                                             "shown).  Nothing was changed."));
        return;
    }
    const QString field = *stored;
    const std::optional<QString> sql = storedTableSql(*window.mySuperDb, table);
    if (!sql || refusedBeforeTrying(table, *sql, field))
        return;
    if (!confirmFieldDrop(window, shown, indexesNaming(*window.mySuperDb, table, field)))
        return;
    const std::optional<QString> body = bodyWithoutField(*window.mySuperDb, table, *sql, field);
    if (!body)
        return;
    auto task = std::make_shared<DropFieldThreadRB>();
    task->tablename = table;
    task->fieldname = field;
    task->fieldindex = row;
    task->plan = {table, *body, TableRebuildPlan::Copy::ByName, field};
    auto timer = std::make_shared<DROPFIELDCOMPLETIONTIMER>();
    timer->tablename = table;
    timer->listboxscrollposition = window.Listbox4().scrollposition();
    if (StructuralTasks::of(window).startstructuraltask(task, timer)) {
        DFPreemptiveTask = task;
        DFTaskTimer = timer;
    }
}
