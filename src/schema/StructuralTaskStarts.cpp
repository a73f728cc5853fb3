// Starting the window's structural tasks: column rebuilds, table renames and new indexes.
// One runs at a time per window; the window does not close while one runs (runningtasks).
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/UI.h"
#include "schema/ADDFIELDCOMPLETIONTIMER.h"
#include "schema/ADDINDEXCOMPLETIONTIMER.h"
#include "schema/AddFieldThreadRB.h"
#include "schema/AddIndexThreadRB.h"
#include "schema/CHANGEBINARYNAMECOMPLETIONTIMER.h"
#include "schema/CHANGEFIELDDEFCOMPLETIONTIMER.h"
#include "schema/ChangeFieldDefThreadRB.h"
#include "schema/ChangebinaryTablenameThreadRB.h"
#include "schema/StructuralTasks.h"

#include <utility>

// Each starter here builds a worker task and a completion timer, fills in what the work and its
// ending need, and hands the pair to startstructuraltask, the one gate that refuses or launches
// it. The pair goes into the members only after a successful start, so a refusal leaves the pair
// of an earlier run in place. The gate reads its state from the last timer started, whatever kind
// of task that timer belongs to.
platform::ProgressWheel &StructuralTasks::ProgressWheel2() const
{
    return window.ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel2"));
}

bool StructuralTasks::structuraltaskrunning() const
{
    // The pointer is weak: before the first task, or once the last timer is destroyed, lock()
    // gives null, which counts as not running.
    const std::shared_ptr<CompletionTimerThreadRB> timer = structuraltasktimer.lock();
    return timer && !timer->finished;
}

bool StructuralTasks::startstructuraltask(const std::shared_ptr<PreemptiveThreadRB> &task,
                                          const std::shared_ptr<CompletionTimerThreadRB> &timer)
{
    // Both refusals come before any state is touched, so a refused start leaves the wheel, the
    // runningtasks count and structuraltasktimer as they were.
    if (structuraltaskrunning()) {
        platform::ui().MsgBox(QStringLiteral("Please wait until the table change in progress has finished."));
        return false;
    }
    // A change started now would wait for a running query: it is refused whole instead.
    if (window.mySuperDb && window.mySuperDb->refusedWhileQueryRuns())
        return false;
    task->parentwindow = &window;
    task->database = window.mySuperDb;
    timer->Constructor(task);
    timer->parentwindow = &window;
    // This does not keep the timer alive: the caller's shared pointer does, until the caller
    // stores it in a member after a true return.
    structuraltasktimer = timer;
    ProgressWheel2().setVisible(true);
    ++window.runningtasks;
    task->Run();
    // The timer is switched on only after Run, so it never ticks for a task that has not been
    // started.
    timer->running = true;
    timer->setEnabled(true);
    return true;
}

bool StructuralTasks::startfieldchange(const TableRebuildPlan &plan, int64_t fieldindex, const QString &fieldstring,
                                       RebuildEnded ended)
{
    const QString table = plan.table;
    auto task = std::make_shared<ChangeFieldDefThreadRB>();
    task->tablename = table;
    task->fieldindex = fieldindex;
    task->fieldstring = fieldstring;
    task->plan = plan;
    auto timer = std::make_shared<CHANGEFIELDDEFCOMPLETIONTIMER>();
    timer->tablename = table;
    timer->listboxscrollposition = window.Listbox4().scrollposition();
    // After a refusal the timer is destroyed with `ended` uncalled; the false return is then the
    // caller's only answer.
    timer->ended = std::move(ended);
    if (!startstructuraltask(task, timer))
        return false;
    CFDpreemptivetask = task;
    CFDTaskTimer = timer;
    return true;
}

bool StructuralTasks::startaddfield(const QString &table, const QString &newBody, const QString &fieldstring,
                                    const QString &addedColumn, RebuildEnded ended)
{
    auto task = std::make_shared<AddFieldThreadRB>();
    task->tablename = table;
    task->fieldstring = fieldstring;
    // The new body has a field the old table lacks, so columns are matched by name, not position.
    task->plan = {table, newBody, TableRebuildPlan::Copy::ByName};
    task->plan.addedColumn = addedColumn;
    auto timer = std::make_shared<ADDFIELDCOMPLETIONTIMER>();
    timer->tablename = table;
    timer->listboxscrollposition = window.Listbox4().scrollposition();
    timer->ended = std::move(ended);
    if (!startstructuraltask(task, timer))
        return false;
    AFPreemptiveTask = task;
    AFTaskTimer = timer;
    return true;
}

void StructuralTasks::starttablerename(const QString &oldName, const QString &newName)
{
    auto task = std::make_shared<ChangebinaryTablenameThreadRB>();
    // `fieldname` carries the old table name here: renaming orders to sales gives fieldname orders
    // and tablename sales.
    task->fieldname = oldName;
    task->tablename = newName;
    auto timer = std::make_shared<CHANGEBINARYNAMECOMPLETIONTIMER>();
    timer->tablename = newName;
    timer->oldname = oldName;
    if (startstructuraltask(task, timer)) {
        CBTNPreemptiveTask = task;
        CBTNTaskTimer = timer;
    } else {
        // No completion follows a refused rename, so the flag is cleared here.
        changingbinarytablename = false;
    }
}

void StructuralTasks::startcreateindex(const QString &table, const QString &statement,
                                       std::function<void()> closeDialog)
{
    auto task = std::make_shared<AddIndexThreadRB>();
    task->tablename = table;
    task->querystring = statement;
    auto timer = std::make_shared<ADDINDEXCOMPLETIONTIMER>();
    timer->tablename = table;
    timer->closeDialog = std::move(closeDialog);
    // When refused, closeDialog is dropped uncalled, so the dialog is not closed from here.
    if (startstructuraltask(task, timer)) {
        AIPreemptiveTask = task;
        AITaskTimer = timer;
    }
}
