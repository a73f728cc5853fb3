// The field editor of the Structure page: a new field row is appended, checked and added to
// its table; an edited field row is checked and applied. Both changes go through the one table
// rebuild, on a task, so a failure leaves the table exactly as it was and is reported.
#include "mainwindow/MainWindowBase.h"
#include "structure/FieldGridColumns.h"

#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/text/SqlText.h"
#include "platform/ui/UI.h"
#include "structure/FieldRowCheck.h"
#include "structure/StoredFieldNames.h"
#include "structure/StructurePage.h"
#include "structure/StructureReads.h"
#include "structure/VirtualTableRule.h"
#include "schema/TableRebuild.h"
#include "schema/StructuralTasks.h"

#include <QtCore/QScopedValueRollback>

#include <functional>
#include <memory>
#include <utility>

namespace {
using namespace FieldGridColumns;

FieldRowCells readRow(const listboxcanvasClass &grid, int64_t row)
{
    return {grid.list(row),           grid.cell(row, kType), grid.cell(row, kLength), grid.cell(row, kNotNull),
            grid.cell(row, kDefault), grid.cell(row, kPrim), grid.cell(row, kAInc)};
}

// The grid's key fields, in grid order.
QStringList gridKeys(const listboxcanvasClass &grid)
{
    QStringList keys;
    for (int64_t row = 0; row < grid.listcount(); ++row)
        if (grid.cell(row, kPrim) == QStringLiteral("1"))
            keys << grid.list(row);
    return keys;
}

void setAddButtonEnabled(MainWindowBase &window, bool enabled)
{
    if (platform::Control *button = window.FindControl(QStringLiteral("AddfieldButton")))
        button->setEnabled(enabled);
}

// The parsed definition from the stored CREATE text `sql`; null (after the message) when it
// cannot be had.
std::optional<TableDefinition> parsedDefinition(const std::optional<QString> &sql)
{
    if (!sql) {
        platform::ui().MsgBox(QStringLiteral("Could not find the sql for this table."));
        return std::nullopt;
    }
    std::optional<TableDefinition> definition = CreateTableParser::parse(*sql);
    if (!definition || definition->items.empty())
        platform::ui().MsgBox(QStringLiteral("Could not find the field descriptions in the sql for this table."));
    return definition && !definition->items.empty() ? definition : std::nullopt;
}

QString selectedTable(MainWindowBase &window)
{
    const int row = window.ListBox3().ListIndex();
    return row < 0 ? window.Listbox4().title : window.ListBox3().Cell(row, 1);
}

// The pending row is refused: it leaves the grid and a new one may be asked for. `table` is
// the table it was made for: a grid that shows another table by now keeps its rows.
void refusePendingRow(MainWindowBase &window, const QString &table)
{
    listboxcanvasClass &grid = window.Listbox4();
    if (grid.listcount() > 0 && grid.title == table)
        grid.removerow(grid.listcount() - 1);
    StructuralTasks::of(window).structaddingrow = false;
    grid.recordwasedited = false;
    setAddButtonEnabled(window, true);
    grid.candraw();
}

// The checks the add path makes of the pending row before it reads the table: false (after
// the message, and with the row removed where the row cannot be mended) when it is refused.
bool acceptNewRow(MainWindowBase &window, const FieldRowCells &cells)
{
    if (const QString problem = FieldRowCheck::typeProblem(cells.type); !problem.isEmpty()) {
        // The row stays pending so that its type can be filled in.
        platform::ui().MsgBox(problem);
        return false;
    }
    if (FieldRowCheck::lacksNotNullDefault(cells)) {
        platform::ui().MsgBox(
            QStringLiteral("If you specify a column as NOT NULL, you need a default value for a successful insert."));
        refusePendingRow(window, window.Listbox4().title);
        return false;
    }
    if (FieldRowCheck::autoincrementSet(cells, FieldRowCheck::Path::Add) &&
        cells.type.trimmed().compare(QStringLiteral("integer"), Qt::CaseInsensitive) != 0) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("The fieldtype must be \"integer\" in order to use AUTOINCREMENT."));
        refusePendingRow(window, window.Listbox4().title);
        return false;
    }
    return true;
}
} // namespace

void StructurePage::addcolumntotable(const QString &table, bool, std::function<void(MainWindowBase &, bool)> then,
                                     const FieldRowEnded &ended)
{
    const auto started = [then](MainWindowBase &owner, bool added) {
        if (then)
            then(owner, added);
    };
    setAddButtonEnabled(window, false);
    listboxcanvasClass &grid = window.Listbox4();
    const int64_t newrow = grid.listcount() - 1;
    if (newrow < 0) {
        // The grid was emptied under the row (a lost connection empties it): nothing is pending.
        refusePendingRow(window, grid.title);
        return started(window, false);
    }
    if (!window.mySuperDb)
        return started(window, false);
    const FieldRowCells cells = readRow(grid, newrow);
    if (!acceptNewRow(window, cells))
        return started(window, false);
    const QStringList keys = gridKeys(grid);
    const QString fielddefinition = FieldRowCheck::definition(cells, FieldRowCheck::Path::Add, keys.size() > 1);
    // The row as it stands now is what is added; the stored table is read on the window's read
    // task on a server, every byte kept, so that the names SQLite holds are what the field is
    // found by.
    StructureReads::then(
        window, [table](SuperDatabaseClass &db) { return StoredFieldNames::createText(db, table); },
        [table, cells, keys, fielddefinition, started, ended](MainWindowBase &owner,
                                                              const std::optional<QString> &sql) {
            const std::optional<TableDefinition> definition = parsedDefinition(sql);
            if (!definition) {
                refusePendingRow(owner, table);
                return started(owner, false);
            }
            const std::optional<QString> body =
                FieldRowCheck::bodyWithField(*definition, {}, fielddefinition, cells.name, keys);
            // A field that is no key can be added by SQLite in place, as the new last column.
            const bool plain = cells.prim != QStringLiteral("1") &&
                               !FieldRowCheck::autoincrementSet(cells, FieldRowCheck::Path::Add);
            started(owner, StructuralTasks::of(owner).startaddfield(table, *body, fielddefinition,
                                                                    plain ? fielddefinition : QString(), ended));
        },
        [started](MainWindowBase &owner) {
            // The row stays pending, to be sent again with Add or Return once the server answers.
            setAddButtonEnabled(owner, true);
            started(owner, false);
        });
}

void StructurePage::addrowtostructuretable()
{
    if (!StructuralTasks::of(window).structaddingrow) {
        appendnewfieldrow();
        return;
    }
    window.ClearFocus();
    StructuralTasks::of(window).ProgressWheel2().setVisible(true);
    StructuralTasks::of(window).addcolumnontopofcolumn = true;
    addcolumntotable(window.Listbox4().title, false, [](MainWindowBase &owner, bool added) {
        if (added)
            return;
        // No task will complete to append the next row, so nothing is waiting any more.
        StructuralTasks::of(owner).addcolumnontopofcolumn = false;
        StructuralTasks::of(owner).ProgressWheel2().setVisible(false);
    });
    window.Contentlistbox().lastwhere = QStringLiteral("danger");
    // A lost connection empties the table chooser: there is no first table to show then.
    if (auto &chooser = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")); chooser.ListCount() > 0)
        chooser.setListIndex(0);
}

void StructurePage::appendnewfieldrow()
{
    listboxcanvasClass &grid = window.Listbox4();
    QStringList names;
    for (int64_t row = 0; row < grid.listcount(); ++row)
        names << grid.list(row);
    grid.addrow(QString());
    const int64_t row = grid.listcount() - 1;
    const QString cells[] = {FieldRowCheck::newFieldName(names),
                             QStringLiteral("integer"),
                             QString(),
                             QStringLiteral("0"),
                             QString(),
                             QStringLiteral("0"),
                             QStringLiteral("0"),
                             QStringLiteral("0")};
    for (int64_t column = kField; column <= kAInc; ++column)
        grid.setcell(row, column, cells[column]);
    grid.editrow = row;
    grid.editcolumn = 0;
    grid.keepreversion(row); // a revert brings back the new row's own starting values
    grid.selected.Clear();
    grid.selected.Redim(grid.listcount() - 1);
    grid.selectedrows.Redim(0);
    grid.listindex(row);
    grid.selected[row] = 1;
    grid.editcell(grid.editrow, grid.editcolumn);
    StructuralTasks::of(window).structaddingrow = true;
    grid.recordwasedited = true;
    grid.candraw();
}

namespace {
// The edited field row as the grid held it when its editing ended: what its change is made of.
struct FieldChangeRequest {
    int64_t row = -1;
    FieldRowCells cells;
    QString oldfieldname; // the name the row had when its editing began; empty when unchanged
    QStringList keys;

    // Null when the edited row is not in the grid.
    static std::optional<FieldChangeRequest> of(const listboxcanvasClass &grid)
    {
        const int64_t row = grid.editrow;
        if (row < 0 || row >= grid.listcount())
            return std::nullopt;
        return FieldChangeRequest{row, readRow(grid, row), grid.oldfieldname, gridKeys(grid)};
    }
};

// What the change reads of the stored table, in the order it reads it; any thread. A read
// that an earlier answer makes needless is not made.
struct FieldChangeReads {
    QString virtualRefusal;
    std::optional<QString> sql; // the stored CREATE TABLE text, every byte kept
    StoredFieldNames names;

    static FieldChangeReads read(SuperDatabaseClass &db, const QString &table,
                                 const std::optional<FieldChangeRequest> &request)
    {
        FieldChangeReads found;
        found.virtualRefusal = VirtualTableRule::refusalIn(db, table, VirtualTableRule::Action::ChangeFields);
        if (!found.virtualRefusal.isEmpty() || !request || !FieldRowCheck::typeProblem(request->cells.type).isEmpty())
            return found;
        found.sql = StoredFieldNames::createText(db, table);
        if (found.sql)
            found.names = StoredFieldNames::read(db, table);
        return found;
    }
};

// Applies the edited row to `table` as the reads found it; false (after the message) when the
// row or the table's text does not allow it.
bool applyFieldChange(MainWindowBase &window, const QString &table, const std::optional<FieldChangeRequest> &request,
                      const FieldChangeReads &found, const StructurePage::FieldRowEnded &ended)
{
    if (!request || !window.mySuperDb)
        return false;
    FieldRowCells cells = request->cells;
    if (const QString problem = FieldRowCheck::typeProblem(cells.type); !problem.isEmpty()) {
        platform::ui().MsgBox(problem);
        return false;
    }
    const std::optional<TableDefinition> definition = parsedDefinition(found.sql);
    if (!definition)
        return false;
    // The field is found by the name it had when its editing began, as SQLite holds it: two
    // names that show alike are told apart by their bytes. A name left as it showed stays so.
    // No name kept from then is the row's own name, or the empty name SQLite allows.
    const StoredFieldNames &stored = found.names;
    QString shownName = request->oldfieldname.isEmpty() ? cells.name : request->oldfieldname;
    std::optional<QString> at = stored.at(request->row, shownName);
    if (!at && request->oldfieldname.isEmpty() && (at = stored.at(request->row, QString())))
        shownName.clear();
    if (!at) {
        platform::ui().MsgBox(QStringLiteral("Could not find the field ") + shownName +
                              QStringLiteral(" in the sql for this table: it may have been changed since it was "
                                             "shown.  Nothing was changed."));
        return false;
    }
    const QString oldfieldname = *at;
    if (cells.name == shownName)
        cells.name = oldfieldname;
    const QStringList &keys = request->keys;
    const QString fielddefinition = FieldRowCheck::definition(cells, FieldRowCheck::Path::Change, keys.size() > 1);
    const std::optional<QString> body = FieldRowCheck::bodyWithChangedField(*definition, oldfieldname, cells, keys);
    if (!body) {
        platform::ui().MsgBox(QStringLiteral("Could not find the field ") + shownName +
                              QStringLiteral(" in the sql for this table."));
        return false;
    }
    // The body is made again on the task from the text SQLite's rename of the field leaves.
    TableRebuildPlan plan{table, *body, TableRebuildPlan::Copy::ByName};
    plan.renamedFrom = oldfieldname;
    plan.renamedTo = cells.name;
    plan.bodyFrom = [name = cells.name, cells, keys](const TableDefinition &stored) {
        return FieldRowCheck::bodyWithChangedField(stored, name, cells, keys);
    };
    // Not started (another change runs): a close's write ends here, the row as typed.
    if (!StructuralTasks::of(window).startfieldchange(plan, request->row, fielddefinition, ended) && ended)
        ended(window, false);
    return true;
}

// The change as the reads allow it; a refused change shows the table as the file holds it
// again, unless a close keeps the refused row to ask about it. UI thread.
// A close's write (`ended` set) is told it ended here unless its rebuild started.
void changeAsRead(MainWindowBase &window, const QString &table, const std::optional<FieldChangeRequest> &request,
                  const FieldChangeReads &found, bool keepRefusedRow, const StructurePage::FieldRowEnded &ended = {})
{
    listboxcanvasClass &grid = window.Listbox4();
    const auto notWritten = [&] {
        if (ended)
            ended(window, false);
    };
    if (VirtualTableRule::tell(found.virtualRefusal)) {
        grid.recordwasedited = false;
        StructurePage::of(window).choosetable(table);
        return notWritten();
    }
    try {
        StructuralTasks::of(window).ProgressWheel2().setVisible(true);
        StructuralTasks::of(window).ProgressWheel2().Refresh();
        if (!applyFieldChange(window, table, request, found, ended)) {
            StructuralTasks::of(window).ProgressWheel2().setVisible(false);
            if (keepRefusedRow)
                return notWritten();
            // The grid shows again what the file holds, not what was typed.
            grid.recordwasedited = false;
            StructurePage::of(window).choosetable(table);
        }
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("changetablestructure Nil Object"));
        notWritten();
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("changetablestructure Out Of Bounds"));
        notWritten();
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("changetablestructure Type Mismatch"));
        notWritten();
    }
}
} // namespace

bool StructurePage::writeEditedRowBeforeClose(int64_t row)
{
    const QScopedValueRollback keep(keepRefusedRow, true);
    updatestructurerow(row);
    return !window.Listbox4().recordwasedited;
}

bool StructurePage::writeEditedRowThenClose(int64_t, ClosingWritten then)
{
    if (!window.mySuperDb)
        return false;
    // Told once: a change not made leaves the row as typed to be asked about, or, its cause
    // told, the table shown as the file holds it (a failed rebuild, a virtual table).
    auto pending = std::make_shared<ClosingWritten>(std::move(then));
    writefieldrow([pending](MainWindowBase &owner, bool written) {
        if (!*pending)
            return;
        const ClosingWritten told = std::exchange(*pending, {});
        told(written                            ? ClosingWrite::Written
             : owner.Listbox4().recordwasedited ? ClosingWrite::KeptAsTyped
                                                : ClosingWrite::Failed);
    });
    return true;
}

void StructurePage::updatestructurerow(int64_t) { writefieldrow({}); }

void StructurePage::writefieldrow(const FieldRowEnded &ended)
{
    listboxcanvasClass &grid = window.Listbox4();
    grid.hideTheEditcell();
    if (grid.tableisbeingloaded) {
        if (ended)
            ended(window, false);
        return;
    }
    if (StructuralTasks::of(window).structaddingrow) {
        std::function<void(MainWindowBase &, bool)> started;
        if (ended)
            started = [ended](MainWindowBase &owner, bool begun) {
                if (!begun)
                    ended(owner, false);
            };
        addcolumntotable(grid.title, false, started, ended);
        return;
    }
    if (!grid.recordwasedited || !window.mySuperDb) {
        // Nothing pending: a close's write has nothing to wait for.
        if (ended)
            ended(window, !grid.recordwasedited);
        return;
    }
    const QString table = selectedTable(window);
    const std::optional<FieldChangeRequest> request = FieldChangeRequest::of(grid);
    if (keepRefusedRow) {
        // A close that cannot wait (a local file, the session's end) asks about a refused row at
        // once: its reads are made in place.
        changeAsRead(window, table, request, FieldChangeReads::read(*window.mySuperDb, table, request), true);
        return;
    }
    // A read that failed leaves the row pending: a close's write ends with it as typed.
    std::function<void(MainWindowBase &)> putBack;
    if (ended)
        putBack = [ended](MainWindowBase &owner) { ended(owner, false); };
    StructureReads::then(
        window, [table, request](SuperDatabaseClass &db) { return FieldChangeReads::read(db, table, request); },
        [table, request, ended](MainWindowBase &owner, const FieldChangeReads &found) {
            changeAsRead(owner, table, request, found, static_cast<bool>(ended), ended);
        },
        putBack);
}
