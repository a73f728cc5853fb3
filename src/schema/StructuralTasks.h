#pragma once
// The structural tasks of one main window: column rebuilds, table renames, new indexes and long
// database changes. One runs at a time per window; the window does not close while one runs
// (runningtasks). A window part: the Structure page starts these tasks and their completion
// timers (a floor below the page) end them, so the state lives here rather than in the page.
#include "mainwindow/WindowPart.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class ADDFIELDCOMPLETIONTIMER;
class ADDINDEXCOMPLETIONTIMER;
class AddFieldThreadRB;
class AddIndexThreadRB;
class CHANGEBINARYNAMECOMPLETIONTIMER;
class CHANGEFIELDDEFCOMPLETIONTIMER;
class ChangeFieldDefThreadRB;
class ChangebinaryTablenameThreadRB;
class CompletionTimerThreadRB;
class FacadeWorkCompletionTimer;
class FacadeWorkThreadRB;
class PreemptiveThreadRB;
class SuperDatabaseClass;
class MainWindowBase;
struct TableRebuildPlan;
namespace platform {
class ProgressWheel;
} // namespace platform

class StructuralTasks : public WindowPart {
public:
    explicit StructuralTasks(MainWindowBase &window) : window(window) {}
    // The structural tasks of `window`, made on first use.
    static StructuralTasks &of(MainWindowBase &window) { return WindowPart::of<StructuralTasks>(window); }

    // The window the tasks run for: their facade and the field grid.
    MainWindowBase &window;

    // The Structure page's busy wheel: it turns while a structural task runs.
    platform::ProgressWheel &ProgressWheel2() const; // Structure: busy wheel (table rebuild)

    // What the Structure page and the completions of its tasks both set and read.
    // A new field row is pending as the last row of Listbox4, not yet in its table.
    bool structaddingrow = false;
    // A table rename runs on a task; the list's selection then shows no table.
    bool changingbinarytablename = false;
    // A new field row was asked for while another was pending: the add-field completion appends it.
    bool addcolumnontopofcolumn = false;

    // Starts a structural task (rebuild, rename, index) with its timer, after filling in the
    // window and its facade; refuses with a message while another one of this window runs,
    // as two rebuilds of one connection would mix their statements. True when started.
    bool startstructuraltask(const std::shared_ptr<PreemptiveThreadRB> &task,
                             const std::shared_ptr<CompletionTimerThreadRB> &timer);
    // True while a structural task of this window has not finished.
    bool structuraltaskrunning() const;
    // The completion timer of the structural task running or last run; the task counts as
    // running until its completion has run.
    std::weak_ptr<CompletionTimerThreadRB> structuraltasktimer;
    // What a rebuild's completion tells once the table is shown again (whether it was made).
    using RebuildEnded = std::function<void(MainWindowBase &, bool rebuilt)>;
    // Changes the field in grid row `fieldindex` as `plan` says (a rename by SQLite, then a
    // rebuild where more than the name changed); true when started, `ended` told at its end.
    bool startfieldchange(const TableRebuildPlan &plan, int64_t fieldindex, const QString &fieldstring,
                          RebuildEnded ended = {});
    // Rebuilds `table` with `newBody`, which adds the field `fieldstring`; rows copied by name.
    // A non-empty `addedColumn` is first offered to SQLite's own ADD COLUMN. True when started,
    // `ended` told at its end.
    bool startaddfield(const QString &table, const QString &newBody, const QString &fieldstring,
                       const QString &addedColumn = QString(), RebuildEnded ended = {});
    // Renames a table on a task.
    void starttablerename(const QString &oldName, const QString &newName);
    // Runs a finished CREATE INDEX statement for `table` on a task.
    // `closeDialog` runs when the index is made: the dialog that asked for it closes then.
    void startcreateindex(const QString &table, const QString &statement, std::function<void()> closeDialog);
    // The task pairs of the latest field change, added field and new index.
    std::shared_ptr<ChangeFieldDefThreadRB> CFDpreemptivetask;
    std::shared_ptr<CHANGEFIELDDEFCOMPLETIONTIMER> CFDTaskTimer;
    std::shared_ptr<AddFieldThreadRB> AFPreemptiveTask;
    std::shared_ptr<ADDFIELDCOMPLETIONTIMER> AFTaskTimer;
    std::shared_ptr<AddIndexThreadRB> AIPreemptiveTask;
    std::shared_ptr<ADDINDEXCOMPLETIONTIMER> AITaskTimer;
    // The rename task last started and its completion timer (null before the first).
    std::shared_ptr<ChangebinaryTablenameThreadRB> CBTNPreemptiveTask;
    std::shared_ptr<CHANGEBINARYNAMECOMPLETIONTIMER> CBTNTaskTimer;

    // Runs `work` (a whole-file or many-row change) on a task over the window's facade, as one
    // structural task: refused with a message while another runs; the busy wheels show until
    // `timer` (its completion) has run. `holdsfacade` false: the work uses a connection of its
    // own and leaves the window's free. True when started.
    bool startdatabasework(std::function<QString(SuperDatabaseClass &, FacadeWorkThreadRB &)> work,
                           const std::shared_ptr<FacadeWorkCompletionTimer> &timer, bool holdsfacade = true);
    // Shows or hides the busy wheels of the Content and Structure pages.
    void showdatabasework(bool shown);
    // The task pair of the latest such change.
    std::shared_ptr<FacadeWorkThreadRB> DWPreemptiveTask;
    std::shared_ptr<FacadeWorkCompletionTimer> DWTaskTimer;
};
