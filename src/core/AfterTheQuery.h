#pragma once
// Work of the UI thread that needs the window's connection while a user's query (or a task's
// long change) holds it: rather than being turned away, it waits here and runs from the event
// loop once the connection is free, so the window answers meanwhile and what the user asked
// for still happens. Works run in the order they were asked for; one asked for again under the
// same key replaces the earlier (the user chose again). The waits end with their context
// object (a closed window runs none of them) and with the facade.
//
//   idle --waits() while busy--> polling every 40 ms --connection free--> each work run, idle
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class SuperDatabaseClass;

class AfterTheQuery : public QObject {
public:
    // False, with nothing kept, when `db` is free now (the caller goes on at once); else
    // `work` waits under `key` on `context` and this answers true.
    static bool waits(QObject &context, const std::shared_ptr<SuperDatabaseClass> &db, const QString &key,
                      std::function<void()> work);
    // Forgets the work waiting under `key` on `context`, if any.
    static void drop(QObject &context, const QString &key);
    // How many works wait on `context`.
    static int waitingOn(QObject &context);

private:
    AfterTheQuery(QObject &context, const std::shared_ptr<SuperDatabaseClass> &db);
    static AfterTheQuery *of(QObject &context);
    void poll();

    std::weak_ptr<SuperDatabaseClass> db_;
    QTimer timer_;
    std::vector<std::pair<QString, std::function<void()>>> works_;
};
