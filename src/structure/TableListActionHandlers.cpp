// Handlers of the table list's footer: duplicate and create a table (the drop is
// TableDropping.cpp). Each runs through the window's facade (the duplicate on a task, as copying
// the rows takes long), under the window's transaction rule, and reports a failure with the
// database's own message. A duplicate is one write (TableDuplicate): one that fails at any step
// leaves no half-made copy behind, and what SQLite changed besides the copy is told. On a server, the reads and the statement that come before
// the copy or the new table's showing wait on the window's read task (StructureReads).
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "dialogs/InputCheckboxSheet.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "structure/StructurePage.h"
#include "structure/StructureReads.h"
#include "structure/VirtualTableRule.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"
#include "contentrows/ContentQuery.h"
#include "structure/TableActionSql.h"
#include "structure/TableDuplicate.h"
#include "schema/FacadeRebuildConnection.h"
#include "schema/FacadeWorkCompletionTimer.h"
#include "schema/FacadeWorkThreadRB.h"
#include "schema/StructuralTasks.h"

#include <optional>

namespace {
// Rows 0 and 1 of the table list are its heading; tables start at row 2.
constexpr int kFirstTableRow = 2;

bool hasDatabase(const MainWindowBase &window)
{
    return window.AMConnectedtoServer ? bool(window.myServerdb) : bool(window.myrealdb);
}

void showSqlError(const QString &message)
{
    platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + message);
}

QStringList tableNames(platform::Listbox &list)
{
    QStringList names;
    for (int row = kFirstTableRow; row < list.ListCount(); ++row)
        names << list.Cell(row, 1);
    return names;
}

// Shows the name sheet with a proposal; the typed name, or nothing after Cancel.
std::optional<QString> askTableName(MainWindowBase &window, const QString &proposal, bool offerRows)
{
    Module1::pwindow = &window;
    InputCheckboxSheet sheet;
    sheet.StaticText1().setText(QStringLiteral("What would you like to name the new table?"));
    sheet.EditField1().setText(proposal);
    if (!offerRows)
        sheet.CheckBox1().setVisible(false);
    sheet.ShowModalWithin(&window);
    if (!Module1::modalresponse)
        return std::nullopt;
    return Module1::dialoguetext;
}

} // namespace

void StructurePage::droppendingfieldrow()
{
    if (!StructuralTasks::of(window).structaddingrow)
        return;
    listboxcanvasClass &fields = window.Listbox4();
    if (fields.listcount() > 0)
        fields.removerow(fields.listcount() - 1);
    StructuralTasks::of(window).structaddingrow = false;
}

void StructurePage::selectandshowtable(const QString &name)
{
    platform::Listbox &list = window.ListBox3();
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.Cell(row, 1).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        list.setListIndex(row);
        choosetable(list.Cell(list.ListIndex(), 1));
        return;
    }
}

namespace {
// What a duplicate reads of the table before it asks for the copy's name: whether the table may
// be copied, and its stored definition (null when it has none); any thread.
struct DuplicateReads {
    QString refusal;
    std::optional<QString> stored;

    static DuplicateReads read(SuperDatabaseClass &db, const QString &oldName)
    {
        DuplicateReads found;
        found.refusal = VirtualTableRule::refusalIn(db, oldName, VirtualTableRule::Action::Duplicate);
        if (!found.refusal.isEmpty())
            return found;
        platform::RecordSetRef definition =
            db.SQLSelect(QStringLiteral("Select sql from sqlite_master where type = 'table' and name = ") +
                         platform::quoteLiteral(oldName));
        if (definition && definition->RecordCount() > 0)
            found.stored = platform::storedText(definition->IdxField(1).NativeValue());
        return found;
    }
};

// The copy of `oldName` under the name the user gives it, made from what was read, on a task.
void duplicateUnderAskedName(MainWindowBase &window, const QString &oldName, const DuplicateReads &found)
{
    if (VirtualTableRule::tell(found.refusal))
        return;
    const std::optional<QString> typed = askTableName(window, oldName + QStringLiteral("Copy"), true);
    if (!typed)
        return;
    if (typed->isEmpty()) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("No table name was specified.  No table was created."));
        return;
    }
    const QString newName = QString(*typed).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString create = found.stored ? TableActionSql::copiedCreateTable(*found.stored, newName) : QString();
    if (create.isEmpty())
        return;
    // The copy runs on a task, the window answering meanwhile; the list shows it once made.
    auto timer = std::make_shared<FacadeWorkCompletionTimer>();
    auto othersWords = std::make_shared<QString>();
    timer->done = [newName, othersWords](MainWindowBase &window, const QString &failure) {
        if (!failure.isEmpty()) {
            platform::ui().MsgBox(failure);
            return;
        }
        window.propagatetablenames([&window, newName] { StructurePage::of(window).selectandshowtable(newName); });
        if (!othersWords->isEmpty())
            platform::ui().MsgBox(QStringLiteral("SQLite changed other rows with it: %1.").arg(*othersWords));
    };
    StructuralTasks::of(window).startdatabasework(
        [create, oldName, newName, othersWords, withRows = Module1::dialoguecheckbox, sender = &window,
         rowsSender = static_cast<const void *>(&StructurePage::of(window))](SuperDatabaseClass &db,
                                                                             FacadeWorkThreadRB &) {
            const TableDuplicate::Outcome outcome =
                TableDuplicate::run(db, create, oldName, newName, withRows, sender, rowsSender);
            *othersWords = outcome.othersWords;
            return outcome.failure;
        },
        timer);
}
} // namespace

void StructurePage::Canvas171_Action(FooterBarCanvas &)
{
    droppendingfieldrow();
    if (!hasDatabase(window))
        return;
    const int selected = window.ListBox3().ListIndex();
    const QString oldName = selected < 0 ? QString() : window.ListBox3().Cell(selected, 1);
    if (oldName.isEmpty())
        return;
    StructureReads::then(
        window, [oldName](SuperDatabaseClass &db) { return DuplicateReads::read(db, oldName); },
        [oldName](MainWindowBase &owner, const DuplicateReads &found) {
            duplicateUnderAskedName(owner, oldName, found);
        });
}

void StructurePage::Canvas191_Action(FooterBarCanvas &)
{
    if (!hasDatabase(window))
        return;
    droppendingfieldrow();
    const std::optional<QString> name =
        askTableName(window, TableActionSql::proposedTableName(tableNames(window.ListBox3())), false);
    if (!name)
        return;
    const QString statement = TableActionSql::newTableStatement(*name, Prefsmodule::newtabledefaultrow);
    StructureReads::then(
        window,
        [statement](SuperDatabaseClass &db) {
            db.SQLExecute(statement);
            return StructureReads::Outcome::of(db);
        },
        [name = *name](MainWindowBase &owner, const StructureReads::Outcome &made) {
            if (!made.ok()) {
                showSqlError(made.message);
                return;
            }
            owner.propagatetablenames([&owner, name] { StructurePage::of(owner).selectandshowtable(name); });
        });
}
