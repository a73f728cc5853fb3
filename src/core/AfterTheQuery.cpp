/*
 * Holds work back while a connection runs a query and does it once a timer finds the query ended.
 * The waiting list is a child of the context object, found again by its object name, so it goes
 * when the context does. When no query is running, waits returns false and neither keeps nor runs
 * the work.
 */
#include "core/AfterTheQuery.h"

#include "core/SuperDatabaseClass.h"

#include <algorithm>

namespace {
const QString kObjectName = QStringLiteral("qs_after_the_query");
} // namespace

AfterTheQuery::AfterTheQuery(QObject &context, const std::shared_ptr<SuperDatabaseClass> &db)
    : QObject(&context), db_(db)
{
    setObjectName(kObjectName);
    timer_.setInterval(40);
    connect(&timer_, &QTimer::timeout, this, &AfterTheQuery::poll);
}

AfterTheQuery *AfterTheQuery::of(QObject &context)
{
    return dynamic_cast<AfterTheQuery *>(context.findChild<QObject *>(kObjectName, Qt::FindDirectChildrenOnly));
}

bool AfterTheQuery::waits(QObject &context, const std::shared_ptr<SuperDatabaseClass> &db, const QString &key,
                          std::function<void()> work)
{
    if (!db || !db->queryRunning())
        return false;
    AfterTheQuery *waiting = of(context);
    // A list waiting on another connection is deleted together with its works, which then never
    // run.
    if (!waiting || waiting->db_.lock() != db) {
        delete waiting;
        waiting = new AfterTheQuery(context, db);
    }
    // A key waits once, with its latest work, at the end: a, b, then a again leaves b, a.
    drop(context, key);
    waiting->works_.emplace_back(key, std::move(work));
    waiting->timer_.start();
    return true;
}

void AfterTheQuery::drop(QObject &context, const QString &key)
{
    if (AfterTheQuery *waiting = of(context))
        std::erase_if(waiting->works_, [&key](const auto &entry) { return entry.first == key; });
}

int AfterTheQuery::waitingOn(QObject &context)
{
    const AfterTheQuery *waiting = of(context);
    return waiting ? int(waiting->works_.size()) : 0;
}

void AfterTheQuery::poll()
{
    const std::shared_ptr<SuperDatabaseClass> db = db_.lock();
    if (db && db->queryRunning())
        return;
    timer_.stop();
    // A work may find the connection taken again and wait anew: it then joins a fresh list.
    auto due = std::exchange(works_, {});
    // With the connection gone, the works taken out above are dropped without running.
    if (!db)
        return;
    for (auto &entry : due)
        entry.second();
}
