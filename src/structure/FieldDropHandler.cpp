// The Structure page's drop-field button: removes the selected field from the shown table by
// rebuilding the table without it, on a task. What the question needs of the stored table is
// read first, on a server on the window's read task (StructureReads); the question and the
// task come after, on the UI thread, in the same order as on a local file.
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "structure/StructurePage.h"
#include "structure/StructureReads.h"
#include "structure/VirtualTableRule.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/text/SqlText.h"
#include "platform/ui/UI.h"
#include "platform/text/StoredText.h"
#include "sqltext/ColumnUses.h"
#include "structure/FieldDropProbe.h"
#include "structure/FieldReordering.h"
#include "structure/StoredFieldNames.h"
#include "structure/StructureText.h"
#include "schema/DROPFIELDCOMPLETIONTIMER.h"
#include "schema/DropFieldThreadRB.h"
#include "schema/StructuralTasks.h"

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

// `uses`: what SQLite finds using the field ("The view v uses it"), which the question names.
bool confirmFieldDrop(MainWindowBase &window, const QString &field, const QStringList &indexes, const QString &uses)
{
    Module1::pwindow = &window;
    GeneralApprovalSheet sheet;
    const QString alongWith = indexes.isEmpty() ? QString()
                                                : (indexes.size() == 1 ? QStringLiteral(" and the index ")
                                                                       : QStringLiteral(" and the indexes ")) +
                                                      indexes.join(QStringLiteral(", "));
    sheet.StaticText1().setText(
        QStringLiteral("Permanently remove the field: ") + StructureText::visibleName(field) + alongWith +
        QStringLiteral("?") +
        (uses.isEmpty() ? QString() : QStringLiteral("  ") + uses + QStringLiteral(", which SQLite does not allow.")));
    sheet.DestroysData();
    sheet.ShowModal();
    const bool confirmed = Module1::modalresponse;
    Module1::modalresponse = false;
    return confirmed;
}

// The new body without `field`; null (after the message, which ends with `error`, the
// database's last message) when the text does not give one.
std::optional<QString> bodyWithoutField(const QString &error, const QString &table, const QString &sql,
                                        const QString &field)
{
    const std::optional<TableDefinition> definition = CreateTableParser::parse(sql);
    if (!definition || definition->items.empty()) {
        platform::ui().MsgBox(QStringLiteral("Could not find any fields in the SQL syntax for the table: ") + table +
                              QStringLiteral(" + from the sql_master table.  Error: ") + error);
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
                              QStringLiteral(" + from the sql_master table.  Error: ") + error);
    return body;
}

// Why SQLite cannot make the drop at all, in words that say why; empty when it can be tried.
QString dropRefusal(const QString &table, const QString &sql, const QString &field)
{
    const std::optional<TableDefinition> definition = CreateTableParser::parse(sql);
    return definition ? ColumnUses::dropRefusal(*definition, table, field) : QString();
}

// What the drop reads of the table before it asks, in the order it reads it; any thread. A
// read that an earlier answer makes needless is not made.
struct FieldDropReads {
    QString virtualRefusal;
    std::optional<QString> field; // the field as SQLite holds it
    std::optional<QString> sql;   // the stored CREATE TABLE text, every byte kept
    QString sqlError;             // the database's message after reading it
    QString refusal;              // why SQLite cannot drop the field
    QStringList indexes;          // the indexes that go with it
    QString lastError;
    std::vector<FieldDropProbe::Blocker> blockers; // what SQLite refuses the drop for

    static FieldDropReads read(SuperDatabaseClass &db, const QString &table, int64_t row, const QString &shown)
    {
        FieldDropReads found;
        found.virtualRefusal = VirtualTableRule::refusalIn(db, table, VirtualTableRule::Action::ChangeFields);
        if (!found.virtualRefusal.isEmpty() || row < 0)
            return found;
        // Two names that show alike are still told apart by their bytes.
        found.field = StoredFieldNames::read(db, table).at(row, shown);
        if (!found.field)
            return found;
        found.sql = StoredFieldNames::createText(db, table);
        found.sqlError = db.errormessage();
        if (!found.sql)
            return found;
        found.refusal = dropRefusal(table, *found.sql, *found.field);
        if (found.refusal.isEmpty())
            found.indexes = indexesNaming(db, table, *found.field);
        found.lastError = db.errormessage();
        if (found.refusal.isEmpty())
            found.blockers = FieldDropProbe::blockers(db, table, *found.field, found.indexes);
        return found;
    }
};

// The drop as the reads allow it: each refusal told in its turn, the question asked, the task
// started; UI thread.
void dropAsRead(MainWindowBase &window, const QString &table, int64_t row, const QString &shown,
                const FieldDropReads &found)
{
    if (VirtualTableRule::tell(found.virtualRefusal))
        return;
    if (row < 0) {
        // Nothing is committed here: pressing the button by mistake must not end the user's transaction.
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("Please select a field to delete."));
        return;
    }
    if (!found.field) {
        platform::ui().MsgBox(QStringLiteral("The field ") + shown + QStringLiteral(" is not where the table ") +
                              table +
                              QStringLiteral(" as it is stored has it (it may be new or changed since it was "
                                             "shown).  Nothing was changed."));
        return;
    }
    if (!found.sql) {
        platform::ui().MsgBox(QStringLiteral("Could not acquire the SQL syntax for the table: ") + table +
                              QStringLiteral(" + from the sql_master table.  Error: ") + found.sqlError);
        return;
    }
    if (!found.refusal.isEmpty()) {
        platform::ui().Beep();
        platform::ui().MsgBox(platform::shownText(found.refusal));
        return;
    }
    const QString field = *found.field;
    const QString uses = FieldDropProbe::usePhrase(found.blockers);
    if (!confirmFieldDrop(window, shown, found.indexes, uses))
        return;
    if (!uses.isEmpty()) {
        platform::ui().Beep();
        platform::ui().MsgBox(
            platform::shownText(QStringLiteral("The field ") + shown + QStringLiteral(" cannot be removed: ") +
                                uses.front().toLower() + uses.mid(1) + QStringLiteral(".  Change or drop ") +
                                (found.blockers.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")) +
                                QStringLiteral(" first.  Nothing was changed.")));
        return;
    }
    const std::optional<QString> body = bodyWithoutField(found.lastError, table, *found.sql, field);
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
        StructurePage::of(window).DFPreemptiveTask = task;
        StructurePage::of(window).DFTaskTimer = timer;
    }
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
    const int64_t row = window.Listbox4().listindex();
    const QString shown = row < 0 ? QString() : window.Listbox4().list(row);
    StructureReads::then(
        window, [table, row, shown](SuperDatabaseClass &db) { return FieldDropReads::read(db, table, row, shown); },
        [table, row, shown](MainWindowBase &owner, const FieldDropReads &found) {
            dropAsRead(owner, table, row, shown, found);
        });
}
