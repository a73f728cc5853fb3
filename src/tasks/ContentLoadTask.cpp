// Starting a content load: the window's side of the content task.
#include "controls/FooterBarCanvas.h"
#include "core/SQLiteDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Clock.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "tasks/CONTENTCOMPLETIONTIMER.h"
#include "tasks/ContentlistboxThreadRB.h"

namespace {
// A load still running when a new one starts: its query is interrupted (it belongs to the
// same connection) and its completion, no longer the latest, will be dropped.
void interruptRunningLoad(TABLEBROWSER &window)
{
    if (!window.CLPreemptiveTask || window.CLPreemptiveTask->isfinished())
        return;
    window.CLPreemptiveTask->stale.store(true, std::memory_order_release);
    if (!window.AMConnectedtoServer && window.myrealdb)
        window.myrealdb->Interrupt();
}

void disableLoadButtons(TABLEBROWSER &window)
{
    for (const char *name : {"PushButton1", "PushButton3", "PushButton5", "PushButton6"})
        if (auto *button = dynamic_cast<platform::PushButton *>(window.FindControl(QString::fromLatin1(name))))
            button->setEnabled(false);
}

void showLoadStarted(TABLEBROWSER &window)
{
    if (auto *status = dynamic_cast<FooterBarCanvas *>(window.FindControl(QStringLiteral("Canvas531")))) {
        status->text = QStringLiteral("...");
        status->Refresh();
    }
    if (auto *label = dynamic_cast<platform::Label *>(window.FindControl(QStringLiteral("qstringstatic")))) {
        label->setText(QString());
        label->Refresh();
    }
}
} // namespace

void TABLEBROWSER::startcontentload(const QString &statement)
{
    interruptRunningLoad(*this);
    querystartmicrosecs = platform::Microseconds();
    auto thread = std::make_shared<ContentlistboxThreadRB>();
    CLPreemptiveTask = thread;
    thread->parentwindow = this;
    thread->database = mySuperDb;
    thread->querystring = statement;
    auto timer = std::make_shared<CONTENTCOMPLETIONTIMER>();
    timer->Constructor(thread);
    CLTaskTimer = timer;
    timer->parentwindow = this;
    timer->qstring = statement;
    timer->generation = ++contentloadgeneration;
    disableLoadButtons(*this);
    showLoadStarted(*this);
    ++runningtasks;
    thread->Run();
    timer->taskstatus = 1;
    timer->running = true;
    timer->setEnabled(true);
}
