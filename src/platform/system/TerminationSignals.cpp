/*
 * Carries a signal from its handler to the event loop through a socket pair: onSignal records the
 * number and writes a byte, the notifier sees the other end become readable, and arrived calls the
 * callback. The descriptors and the last signal are process-wide, since a signal handler has no
 * object to work on.
 */
#include "platform/system/TerminationSignals.h"

#include <QtCore/QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {
// The pipe's two ends: the handler writes to [0], the notifier reads [1].
int wakeup[2] = {-1, -1};
const int handled[] = {SIGTERM, SIGHUP, SIGINT};
volatile sig_atomic_t lastSignal = 0;

extern "C" void onSignal(int signal)
{
    lastSignal = signal;
    const char byte = 1;
    (void)!::write(wakeup[0], &byte, 1);
}
} // namespace

TerminationSignals::TerminationSignals(std::function<void()> asked, QObject *parent)
    : QObject(parent), asked_(std::move(asked))
{
    // Without a socket pair no handler is installed, so the signals keep the disposition they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeup) != 0)
        return;
    notifier_ = new QSocketNotifier(wakeup[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::arrived);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : handled)
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // Handlers go first, so that none writes to a closed descriptor; the notifier goes before the
    // descriptor it watches.
    for (int signal : handled)
        std::signal(signal, SIG_DFL);
    delete notifier_;
    for (int &end : wakeup) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

QString TerminationSignals::LastCause()
{
    switch (lastSignal) {
    case SIGTERM: return QStringLiteral("the desktop session ended (SIGTERM)");
    case SIGHUP: return QStringLiteral("its terminal was closed (SIGHUP)");
    case SIGINT: return QStringLiteral("Ctrl+C was pressed in its terminal (SIGINT)");
    default: return QStringLiteral("the desktop session ended");
    }
}

void TerminationSignals::arrived()
{
    char byte = 0;
    // The byte is consumed even when the call is skipped; left unread, it would make the notifier
    // fire again.
    if (::read(wakeup[1], &byte, 1) != 1 || !asked_ || running_)
        return;
    // A second signal while the windows still ask whether to close adds nothing.
    running_ = true;
    asked_();
    running_ = false;
}

} // namespace platform
