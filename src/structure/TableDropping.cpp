// Dropping the selected tables from the table list's footer. The trial (TableDropCheck: what the
// drop breaks, refuses or deletes elsewhere) and the drop itself each run on a structural task,
// off the user-interface thread with the busy wheels turning, since both take seconds on a big
// table with indexes; the question comes between them, on the user-interface thread. The drops
// of one run go in one savepoint, so they reach the file as one change. On a server, whether a
// table is virtual is read on the window's read task first (StructureReads).
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApprovalSheet.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "platform/ui/UI.h"
#include "structure/StructurePage.h"
#include "structure/StructureReads.h"
#include "structure/ChoiceSheet.h"
#include "structure/StructureText.h"
#include "structure/VirtualTableRule.h"
#include "schema/FacadeRebuildConnection.h"
#include "schema/FacadeWorkCompletionTimer.h"
#include "schema/FacadeWorkThreadRB.h"
#include "schema/StructuralTasks.h"
#include "schema/TableDropCheck.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

namespace {
// Rows 0 and 1 of the table list are its heading; tables start at row 2.
constexpr int kFirstTableRow = 2;

// The selected tables of the list (heading rows hold no table), from the top.
QStringList selectedTableNames(platform::Listbox &list)
{
    QStringList names;
    for (int row = kFirstTableRow; row < list.ListCount(); ++row)
        if (list.Selected(row) && !list.Cell(row, 1).isEmpty())
            names << list.Cell(row, 1);
    return names;
}

// Runs `then` on the window once the completion that calls this has ended, so that the task
// counts as finished and the next one may start; nothing when the window has gone meanwhile.
void afterCompletion(MainWindowBase &window, std::function<void(MainWindowBase &)> then)
{
    QPointer<MainWindowBase> target(&window);
    QTimer::singleShot(0, &window, [target, then = std::move(then)] {
        if (target)
            then(*target);
    });
}

// The question's text: the tables, their own rows, each view and trigger the drop breaks and
// what that stops, each table that refers to a dropped one and the rows other tables lose with it,
// so that nothing goes unannounced.
QString dropQuestion(const QStringList &names, const TableDropCheck::Effects &effects)
{
    QStringList shown;
    for (const QString &name : names)
        shown << StructureText::visibleName(name);
    QString question = names.size() > 1 ? QStringLiteral("Are you sure you want to delete tables: ") +
                                              shown.join(QStringLiteral(", "))
                                        : QStringLiteral("Are you sure you want to delete table: ") + shown.first();
    if (!effects.ownRows.isEmpty())
        question += (names.size() > 1 ? QStringLiteral("\n\nTheir rows are deleted with them: ")
                                      : QStringLiteral("\n\nIts rows are deleted with it: ")) +
                    effects.ownRows.join(QStringLiteral(", ")) + u'.';
    // One object a line: a long list reads (and scrolls) as a list.
    if (!effects.broken.isEmpty() || !effects.referencing.isEmpty())
        question += QStringLiteral("\n\nThis would break:\n") +
                    (effects.broken + effects.referencing).join(QStringLiteral(";\n")) + u'.';
    if (!effects.stopping.isEmpty())
        question += QStringLiteral("\n\nAfterwards ") + effects.stopping.join(QStringLiteral(", ")) + u'.';
    if (!effects.brokenViews.isEmpty())
        question += QStringLiteral("\n\nWhile a broken view is in the file, SQLite refuses every rename of a table or "
                                   "field in it, until the view is mended or dropped. \"Delete With Views\" deletes "
                                   "the views ") +
                    effects.brokenViews.join(QStringLiteral(", ")) + QStringLiteral(" with the table.");
    if (!effects.losing.isEmpty())
        question += QStringLiteral("\n\nThis would also delete the rows that refer to it in other tables: ") +
                    effects.losing.join(QStringLiteral(", ")) + u'.';
    if (!effects.changing.isEmpty())
        question += QStringLiteral("\n\nThis would also change the rows that refer to it in other tables: ") +
                    effects.changing.join(QStringLiteral(", ")) + u'.';
    return question;
}

// What the user chose: no drop, the tables alone, or the tables and the views they break.
enum class DropChoice { None, Tables, TablesAndViews };

DropChoice askDrop(MainWindowBase &window, const QStringList &names, const TableDropCheck::Effects &effects)
{
    Module1::pwindow = &window;
    const QString question = platform::shownText(dropQuestion(names, effects));
    if (effects.brokenViews.isEmpty()) {
        GeneralApprovalSheet sheet;
        sheet.StaticText1().setText(question);
        sheet.DestroysData();
        sheet.ShowModal();
        const bool confirmed = Module1::modalresponse;
        Module1::modalresponse = false;
        return confirmed ? DropChoice::Tables : DropChoice::None;
    }
    ChoiceSheet sheet(QStringLiteral("Delete With Views"),
                      names.size() > 1 ? QStringLiteral("Delete Tables Only") : QStringLiteral("Delete Table Only"));
    sheet.StaticText1().setText(question);
    sheet.DestroysData();
    sheet.ShowModal();
    const ChoiceSheet::Choice choice = ChoiceSheet::answered();
    Module1::modalresponse = false;
    return choice == ChoiceSheet::Choice::First    ? DropChoice::TablesAndViews
           : choice == ChoiceSheet::Choice::Second ? DropChoice::Tables
                                                   : DropChoice::None;
}

// A drop that SQLite refuses is refused before anything is dropped, naming the rows that hold
// it back (those whose foreign key neither cascades nor is set anew), not every table that
// refers to the dropped ones.
bool refuseDrop(const TableDropCheck::Effects &effects)
{
    if (effects.refused.isEmpty())
        return false;
    platform::ui().Beep();
    QString message = QStringLiteral("The table cannot be deleted: ") + effects.refused.join(QStringLiteral("; "));
    if (!effects.blocking.isEmpty())
        message += QStringLiteral(" (") + effects.blocking.join(QStringLiteral("; ")) + u')';
    platform::ui().MsgBox(message +
                          QStringLiteral(".  Delete or change the rows that refer to it first; nothing was deleted."));
    return true;
}

void removeFromChooser(platform::PopupMenu &chooser, const QString &table)
{
    for (int item = 0; item < chooser.ListCount(); ++item)
        if (chooser.List(item).compare(table, Qt::CaseInsensitive) == 0)
            chooser.RemoveRow(item--);
}

// What the drop task hands to its completion: the tables dropped and each failure.
struct DropOutcome {
    QStringList dropped;
    QStringList failures;
};

// Drops `names`, from the last upwards, in one savepoint on the task's facade, each as the trial
// dropped it, and then `views`. A table that fails stays; the others go. The failure of the
// savepoint itself is the task's failure, and then nothing is dropped.
QString dropTables(RebuildConnection &db, const QStringList &names, const QStringList &views, DropOutcome &outcome)
{
    const QString savepoint = QStringLiteral("quor_drop_tables");
    if (!db.execute(QStringLiteral("SAVEPOINT ") + savepoint))
        return db.error();
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (const QString failure = TableDropCheck::drop(db, *name); !failure.isEmpty())
            outcome.failures.prepend(*name + QStringLiteral(": ") + failure);
        else
            outcome.dropped << *name;
    }
    for (const QString &view : views)
        if (!db.execute(QStringLiteral("DROP VIEW ") + platform::quoteIdentifier(view)))
            outcome.failures << view + QStringLiteral(": ") + db.error();
    if (db.execute(QStringLiteral("RELEASE ") + savepoint))
        return QString();
    const QString failure = db.error();
    db.execute(QStringLiteral("ROLLBACK TO ") + savepoint);
    db.execute(QStringLiteral("RELEASE ") + savepoint);
    outcome.dropped.clear();
    return failure;
}
} // namespace

void StructurePage::Canvas181_Action(FooterBarCanvas &)
{
    droppendingfieldrow();
    const bool hasDatabase = window.AMConnectedtoServer ? bool(window.myServerdb) : bool(window.myrealdb);
    const QStringList names = hasDatabase ? selectedTableNames(window.ListBox3()) : QStringList();
    if (names.isEmpty() || !window.mySuperDb)
        return;
    // The first table that may not be dropped on its own is told; the trial starts only when none is.
    StructureReads::then(
        window,
        [names](SuperDatabaseClass &db) {
            for (const QString &name : names)
                if (QString refusal = VirtualTableRule::refusalIn(db, name, VirtualTableRule::Action::Drop);
                    !refusal.isEmpty())
                    return refusal;
            return QString();
        },
        [names](MainWindowBase &owner, const QString &refusal) {
            if (VirtualTableRule::tell(refusal))
                return;
            StructurePage::of(owner).startdropcheck(names);
            owner.Listbox4().Refresh();
        });
}

void StructurePage::startdropcheck(const QStringList &names)
{
    auto effects = std::make_shared<TableDropCheck::Effects>();
    auto timer = std::make_shared<FacadeWorkCompletionTimer>();
    timer->done = [names, effects](MainWindowBase &window, const QString &failure) {
        if (!failure.isEmpty()) {
            platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + failure);
            return;
        }
        afterCompletion(window, [names, effects](MainWindowBase &window) {
            if (refuseDrop(*effects))
                return;
            if (const DropChoice choice = askDrop(window, names, *effects); choice != DropChoice::None)
                StructurePage::of(window).startdrop(names, choice == DropChoice::TablesAndViews ? effects->brokenViews
                                                                                                : QStringList());
        });
    };
    // A server's schema is not probed: the trial runs on local files only.
    const bool probed = !window.AMConnectedtoServer;
    StructuralTasks::of(window).startdatabasework(
        [names, effects, probed, facade = window.mySuperDb](SuperDatabaseClass &, FacadeWorkThreadRB &) {
            if (probed) {
                FacadeRebuildConnection connection(facade);
                *effects = TableDropCheck::of(connection, names);
            }
            return QString();
        },
        timer);
}

void StructurePage::startdrop(const QStringList &names, const QStringList &views)
{
    auto outcome = std::make_shared<DropOutcome>();
    auto timer = std::make_shared<FacadeWorkCompletionTimer>();
    timer->done = [outcome](MainWindowBase &window, const QString &failure) {
        if (failure.isEmpty())
            StructurePage::of(window).removedroppedtables(outcome->dropped);
        const QStringList failures = failure.isEmpty() ? outcome->failures : QStringList{failure};
        if (!failures.isEmpty())
            platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + failures.join(QLatin1Char('\n')));
    };
    StructuralTasks::of(window).startdatabasework(
        [names, views, outcome, facade = window.mySuperDb](SuperDatabaseClass &, FacadeWorkThreadRB &) {
            FacadeRebuildConnection connection(facade);
            return dropTables(connection, names, views, *outcome);
        },
        timer);
}

void StructurePage::removedroppedtables(const QStringList &dropped)
{
    platform::Listbox &list = window.ListBox3();
    auto &chooser = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    // The Triggers page's filter lists the tables too; a filter left on a dropped one shows all.
    auto *triggerFilter = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu8")));
    for (int row = list.ListCount() - 1; row >= kFirstTableRow; --row) {
        const QString name = list.Cell(row, 1);
        if (!dropped.contains(name))
            continue;
        removeFromChooser(chooser, name);
        if (triggerFilter) {
            const bool filtered = triggerFilter->Text().compare(name, Qt::CaseInsensitive) == 0;
            removeFromChooser(*triggerFilter, name);
            if (filtered)
                triggerFilter->setListIndex(0);
        }
        list.RemoveRow(row);
        window.Listbox4().deleteallrows();
        ListBox5().DeleteAllRows();
    }
    resetidentitycounts();
    window.Listbox4().Refresh();
}
