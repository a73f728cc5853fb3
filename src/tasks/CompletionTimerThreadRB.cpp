#include "tasks/CompletionTimerThreadRB.h"

#include "mainwindow/TABLEBROWSER.h"
#include "tasks/PreemptiveThreadRB.h"

#include <QtCore/QDebug>

#include <exception>

namespace {
struct EncodingName {
    const char *name;
    const char *internetName;
};

// The names of the encoding popup, in lookup order. "Win Korean" is known although the popup
// does not offer it; "K018-R" is written with the digits zero, one and eight.
constexpr EncodingName encodingNames[] = {
    {"UTF8", "UTF-8"},
    {"Win Arabic", "windows-1256"},
    {"Win Baltic Rim", "windows-1257"},
    {"Win Cyrillic", "windows-1251"},
    {"Win Greek", "windows-1253"},
    {"Win Korean", "JOHAB"},
    {"Win Latin 1", "windows-1252"},
    {"Win Latin 2", "windows-1250"},
    {"Win Vietnamese", "windows-1258"},
    {"K018-R", "KOI8-R"},
    {"Shift-JIS", "Shift_JIS"},
    {"ISO Arabic", "ISO-8859-6"},
    {"ISO Cyrillic", "ISO-8859-5"},
    {"ISO Greek", "ISO-8859-7"},
    {"ISO Hebrew", "ISO-8859-8"},
    {"ISO Latin 1", "ISO-8859-1"},
    {"ISO Latin 2", "ISO-8859-2"},
};
} // namespace

CompletionTimerThreadRB::~CompletionTimerThreadRB() = default;

void CompletionTimerThreadRB::Constructor(const std::shared_ptr<PreemptiveThreadRB> &thread)
{
    setEnabled(false);
    setMode(ModeMultiple);
    setPeriod(200);
    task = thread;
    thread->mytimer = shared_from_this();
}

platform::TextEncoding CompletionTimerThreadRB::getencoding(const QString &name)
{
    for (const EncodingName &entry : encodingNames)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return platform::TextEncoding(QString::fromLatin1(entry.internetName));
    return {};
}

void CompletionTimerThreadRB::Event_Action()
{
    setEnabled(false);
    if (!task || !task->isfinished()) {
        setEnabled(true);
        return;
    }
    // The completion may drop the window's last reference to this timer.
    const std::shared_ptr<CompletionTimerThreadRB> self = shared_from_this();
    try {
        Event_Run();
    } catch (const std::exception &e) {
        qWarning() << "QuorSQLite task completion failed:" << e.what();
    } catch (...) {
        qWarning() << "QuorSQLite task completion failed";
    }
    running = false;
    finished = true;
    endTask();
}

// Releases the thread (breaking the timer-thread cycle) and tells the window the task is over;
// a close that waited for it proceeds now.
void CompletionTimerThreadRB::endTask()
{
    const std::shared_ptr<PreemptiveThreadRB> thread = std::move(task);
    task.reset();
    if (thread)
        thread->mytimer.reset();
    if (parentwindow)
        parentwindow->TaskEnded();
}
