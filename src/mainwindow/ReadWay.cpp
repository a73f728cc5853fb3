#include "mainwindow/ReadWay.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowBase.h"

#include <exception>
#include <memory>

void ReadWay::inPlace(MainWindowBase &window, const Reads &reads, const Apply &apply, Thrown thrown)
{
    if (thrown == Thrown::ToTheHandler) {
        if (window.mySuperDb)
            reads(*window.mySuperDb);
        apply(window, QString());
        return;
    }
    // Held for the call: the reads may end in a facade the window no longer holds.
    const std::shared_ptr<SuperDatabaseClass> facade = window.mySuperDb;
    QString fault;
    try {
        if (facade)
            reads(*facade);
    } catch (const std::exception &e) {
        fault = QString::fromUtf8(e.what());
    }
    apply(window, fault);
}
