#include "platform/sqlite/StatementWatch.h"

#include <map>
#include <mutex>

namespace platform {

namespace {

struct Watches {
    std::mutex mutex;
    StatementWatch::Maker maker;
    std::map<const SQLiteDatabase *, std::shared_ptr<StatementWatch>> made;
};

// Never destroyed: a process that ends through exit() (Qt ends so on a lost display) runs the
// destructors of statics, and a watch that ends with the process must not end its record.
Watches &watches()
{
    static auto *all = new Watches;
    return *all;
}

} // namespace

void StatementWatch::setMaker(Maker maker)
{
    Watches &all = watches();
    const std::lock_guard lock(all.mutex);
    all.maker = std::move(maker);
}

StatementWatch *StatementWatch::of(const SQLiteDatabase &database)
{
    Watches &all = watches();
    const std::lock_guard lock(all.mutex);
    const auto found = all.made.find(&database);
    if (found != all.made.end())
        return found->second.get();
    if (!all.maker)
        return nullptr;
    std::shared_ptr<StatementWatch> watch = all.maker(database);
    if (!watch)
        return nullptr;
    return all.made.emplace(&database, std::move(watch)).first->second.get();
}

void StatementWatch::forget(const SQLiteDatabase &database)
{
    std::shared_ptr<StatementWatch> gone;
    Watches &all = watches();
    {
        const std::lock_guard lock(all.mutex);
        const auto found = all.made.find(&database);
        if (found == all.made.end())
            return;
        gone = std::move(found->second);
        all.made.erase(found);
    }
}

} // namespace platform
