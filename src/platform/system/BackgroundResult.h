#pragma once
// Runs a piece of work that needs no window (a sort, a sum, a measurement of texts) on a thread
// of its own and hands its result to the user-interface thread, where `arrived` gets it unless
// `receiver` is gone by then. The work object (with whatever snapshot of rows it holds) is
// destroyed on the worker, so letting a large snapshot go never stalls the windows; the result
// is destroyed on the user-interface thread after `arrived`, so what it holds in large amounts
// must let itself go cheaply (the grid's row storage does).
#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

template <class Work, class Arrived> void runInBackground(QObject *receiver, Work work, Arrived arrived)
{
    QPointer<QObject> alive(receiver);
    std::thread([alive, pending = std::optional<Work>(std::move(work)), arrived = std::move(arrived)]() mutable {
        auto result = std::make_shared<decltype((*pending)())>((*pending)());
        pending.reset();
        // The application object outlives every receiver: the receiver is looked up on arrival.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, result, arrived = std::move(arrived)]() mutable {
                if (alive)
                    arrived(*result);
            },
            Qt::QueuedConnection);
    }).detach();
}

} // namespace platform
