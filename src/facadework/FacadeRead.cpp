/*
 * Moves a window's facade reads onto a task thread and brings their outcome back to the UI thread.
 * The entry point picks the task or the in-place path; on the task path a thread object does the
 * reading while a polling timer waits for it, then passes the window and any error message to the
 * completion. Both objects share the facade, so it outlives the window's own reference until they
 * are done.
 */
#include "facadework/FacadeRead.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "facadework/CompletionTimerThreadRB.h"
#include "facadework/PreemptiveThreadRB.h"

#include <memory>
#include <optional>
#include <utility>

namespace {

class FacadeReadThreadRB : public PreemptiveThreadRB {
public:
    std::function<void(SuperDatabaseClass &)> reads;

protected:
    void TaskBody() override
    {
        // Without a facade the reads are skipped, yet the thread still finishes, so the completion
        // runs all the same.
        if (database && reads)
            reads(*database);
    }
};

class FacadeReadCompletionTimer : public CompletionTimerThreadRB {
public:
    std::function<void(MainWindowBase &, const QString &)> apply;
    // Counted from the start on the UI thread to the completion, so that no command of the
    // window waiting for the connection runs between the reads and what they show.
    std::shared_ptr<SuperDatabaseClass> facade;
    // Members are destroyed in reverse order, so the count is given up while the facade still
    // exists.
    std::optional<SuperDatabaseClass::LongQuery> held; // declared after the facade it counts on

protected:
    void Event_Run() override
    {
        held.reset();
        if (MainWindowBase *window = parentwindow.data(); window && apply)
            apply(*window, errcode != 0 ? errmessage : QString());
    }
};

bool onTheTask(const MainWindowBase &window, FacadeRead::Where where)
{
    switch (where) {
    case FacadeRead::Where::ByConnection: return FacadeRead::offUiThread(window);
    // Ignores the server flag: a local file's work goes to the task too, provided there is a
    // facade.
    case FacadeRead::Where::OnTheTask: return window.mySuperDb != nullptr;
    case FacadeRead::Where::InPlace: return false;
    }
    return false;
}

} // namespace

bool FacadeRead::offUiThread(const MainWindowBase &window) { return window.AMConnectedtoServer && window.mySuperDb; }

void FacadeRead::start(MainWindowBase &window, std::function<void(SuperDatabaseClass &)> reads,
                       std::function<void(MainWindowBase &, const QString &fault)> apply)
{
    auto task = std::make_shared<FacadeReadThreadRB>();
    task->parentwindow = &window;
    task->database = window.mySuperDb;
    task->reads = std::move(reads);
    auto timer = std::make_shared<FacadeReadCompletionTimer>();
    // From here thread and timer hold each other, which keeps both alive after this function
    // returns; endTask breaks the cycle.
    timer->Constructor(task);
    timer->parentwindow = &window;
    timer->apply = std::move(apply);
    timer->facade = window.mySuperDb;
    if (timer->facade)
        timer->held.emplace(*timer->facade);
    ++window.runningtasks;
    // A thread that finishes before the timer is enabled is not missed: the first tick, 200 ms
    // later, finds it finished.
    task->Run();
    timer->running = true;
    timer->setEnabled(true);
}

void FacadeRead::run(MainWindowBase &window, Reads reads, Apply apply, Thrown thrown, Where where,
                     const Waiting &waiting)
{
    if (!onTheTask(window, where)) {
        ReadWay::inPlace(window, reads, apply, thrown);
        return;
    }
    // The wrapping happens before start() is entered, so the waiting state is on before the thread
    // runs.
    start(window, std::move(reads), waiting ? waiting(std::move(apply)) : std::move(apply));
}

QString FacadeRead::failureOf(MainWindowBase &window, const QString &fault, const QString &lastFailure)
{
    if (!fault.isEmpty())
        return fault;
    // A last failure on a connection that still stands yields an empty result here.
    if (!window.AMConnectedtoServer || !window.showserverconnectionlost())
        return QString();
    // A reply out of step closed it: the window tells that once, over itself, whatever this read
    // met after it.
    if (window.myServerdb && window.myServerdb->ClosedOutOfStep())
        return platform::cubesql::outOfStep().message;
    return lastFailure.isEmpty() ? QStringLiteral("The connection to the server was lost.") : lastFailure;
}

QString FacadeRead::lastFailure(SuperDatabaseClass &db) { return db.errorcode() != 0 ? db.errormessage() : QString(); }
