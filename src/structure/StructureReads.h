#pragma once
// The reads a command of the Structure page makes before it tells, asks or starts anything (is
// the table virtual, what does SQLite store for it, ...) and the statements it sends on its own
// (a new table's CREATE TABLE, a DROP INDEX). On a server they run on the window's read task (facadework/FacadeRead), so
// that no window's wait nests on the interface thread and each window's reply is handled when
// it arrives; what they decide (a message, a question, a structural task) comes in `apply`, on
// the UI thread, in the order the command had it. A local file answers at once: there both run
// in place, before this returns, as they always have.
//
//   command --server: `reads` on the task--> `apply` (the window still open)
//           --local file: `reads`, `apply` at once-^
#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"
#include "mainwindow/ManualTransaction.h"
#include "platform/ui/UI.h"
#include "facadework/FacadeRead.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace StructureReads {

// Tells, once, that a command's reads on the task failed (FacadeRead::failureOf), and true then.
inline bool toldFailure(MainWindowBase &window, const QString &fault, const QString &lastFailure)
{
    const QString failure = FacadeRead::failureOf(window, fault, lastFailure);
    if (failure.isEmpty())
        return false;
    platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + failure);
    return true;
}

// `reads(db)` gives what `apply(window, found)` decides with; `reads` touches only the facade
// and what it captured. A read that failed on the task (toldFailure) is told, and nothing is
// applied: what the command switched on for the wait (the busy wheel, a button turned off or
// shown pressed) is first put back by `putBack`, since no `apply` will come to end it. An
// `apply` that throws has `putBack` run before the fault goes on to be told.
template <typename Reads, typename Apply>
void then(MainWindowBase &window, Reads reads, Apply apply, std::function<void(MainWindowBase &)> putBack = {})
{
    using Found = decltype(reads(std::declval<SuperDatabaseClass &>()));
    if (!window.mySuperDb)
        return;
    auto found = std::make_shared<Found>();
    auto failure = std::make_shared<QString>();
    // A throw on a local file leaves for the command's handler, as it always did.
    FacadeRead::run(
        window,
        [found, failure, reads = std::move(reads)](SuperDatabaseClass &db) {
            *found = reads(db);
            *failure = FacadeRead::lastFailure(db);
        },
        [found, failure, apply = std::move(apply), putBack = std::move(putBack)](MainWindowBase &owner,
                                                                                 const QString &fault) {
            if (const QString failed = FacadeRead::failureOf(owner, fault, *failure); !failed.isEmpty()) {
                if (putBack)
                    putBack(owner);
                platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + failed);
                return;
            }
            try {
                apply(owner, *found);
            } catch (...) {
                if (putBack)
                    putBack(owner);
                throw;
            }
        },
        FacadeRead::Thrown::ToTheHandler);
}

// The outcome of one statement a command sends, read where it ran.
struct Outcome {
    int64_t code = 0;
    QString message;
    bool ok() const { return code == 0; }
    static Outcome of(SuperDatabaseClass &db) { return {db.errorcode(), db.errormessage()}; }
};

// Opens the window's manual transaction where one is due (ManualTransaction) and runs `apply`
// with the outcome of its BEGIN (a success when none was due). On a server the BEGIN is sent on
// the window's read task, as `then` sends reads, and `apply` comes once its reply is in (a lost
// connection is told there, `putBack` run and nothing applied); a local file's BEGIN runs in
// place, `apply` before this returns.
template <typename Apply>
void afterBegin(MainWindowBase &window, Apply apply, std::function<void(MainWindowBase &)> putBack = {})
{
    if (!window.mySuperDb)
        return;
    if (!FacadeRead::offUiThread(window) || !ManualTransaction::due(window)) {
        const bool begun = ManualTransaction::open(window);
        apply(window, begun ? Outcome{} : Outcome::of(*window.mySuperDb));
        return;
    }
    then(
        window,
        [](SuperDatabaseClass &db) {
            db.SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
            return Outcome::of(db);
        },
        [apply = std::move(apply)](MainWindowBase &owner, const Outcome &begun) {
            if (begun.ok())
                ManualTransaction::opened(owner);
            apply(owner, begun);
        },
        std::move(putBack));
}

} // namespace StructureReads
