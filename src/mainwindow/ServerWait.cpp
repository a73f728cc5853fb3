#include "mainwindow/ServerWait.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"

namespace ServerWait {

namespace {
Starter &installed()
{
    static Starter starter;
    return starter;
}
} // namespace

void install(Starter starter) { installed() = std::move(starter); }

void run(MainWindowBase &window, Work work, Then then)
{
    if (!window.mySuperDb)
        return;
    if (installed() && installed()(window, work, then))
        return;
    // Held for the call: the work may end in a facade the window no longer holds.
    const std::shared_ptr<SuperDatabaseClass> facade = window.mySuperDb;
    work(*facade);
    then(window, QString());
}

} // namespace ServerWait
