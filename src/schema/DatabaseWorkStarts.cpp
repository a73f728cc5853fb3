// Starting a long change of the window's database on a task: the busy wheels show, and the
// change counts as the window's structural task, so a second one waits for its end.
#include "mainwindow/MainWindowBase.h"

#include "platform/ui/ProgressWheel.h"
#include "schema/FacadeWorkCompletionTimer.h"
#include "schema/FacadeWorkThreadRB.h"
#include "schema/StructuralTasks.h"

bool StructuralTasks::startdatabasework(std::function<QString(SuperDatabaseClass &, FacadeWorkThreadRB &)> work,
                                        const std::shared_ptr<FacadeWorkCompletionTimer> &timer, bool holdsfacade)
{
    auto task = std::make_shared<FacadeWorkThreadRB>();
    task->work = std::move(work);
    task->holdsfacade = holdsfacade;
    if (!startstructuraltask(task, timer))
        return false;
    showdatabasework(true);
    DWPreemptiveTask = task;
    DWTaskTimer = timer;
    return true;
}

void StructuralTasks::showdatabasework(bool shown)
{
    for (const char *name : {"ProgressWheel1", "ProgressWheel2"}) {
        auto &wheel = window.ControlAs<platform::ProgressWheel>(QString::fromLatin1(name));
        wheel.setVisible(shown);
        wheel.Refresh();
    }
}
