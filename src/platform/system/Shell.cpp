/*
 * Runs programs through QProcess in two ways that share the result fields. Execute blocks the
 * caller on a local process and fills the results before it returns. Start and StartWritingInto
 * keep theirs in process_ and return to the event loop, whose signals then gather standard error
 * and raise DataAvailable and Completed. Those handlers may close or destroy the Shell, which
 * shapes finished() and Close().
 */
#include "platform/system/Shell.h"

#include <QtCore/QProcess>

#include <unistd.h>

namespace platform {

Shell::Shell() = default;

// A finished() still on the stack holds its own share of the flag and learns from it that the
// object is gone.
Shell::~Shell()
{
    *alive_ = false;
    Close();
}

void Shell::clearResults()
{
    output_.clear();
    errorOutput_.clear();
    exitCode_ = -1;
    errorMessage_.clear();
}

bool Shell::Execute(const QString &program, const QStringList &arguments, int timeoutMs, const QByteArray &input)
{
    clearResults();
    // QProcess takes -1 as waiting without limit, so every negative timeout is brought to that
    // value.
    const int waitMs = timeoutMs < 0 ? -1 : timeoutMs;
    QProcess process;
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(waitMs)) {
        errorMessage_ = QStringLiteral("Could not run %1: %2").arg(program, process.errorString());
        return false;
    }
    if (!input.isEmpty())
        process.write(input);
    // Without the end of input, a program that reads until then would wait until the timeout.
    // QProcess closes the channel only after the pending input is written.
    process.closeWriteChannel();
    if (!process.waitForFinished(waitMs)) {
        process.kill();
        // The wait lets the killed process end, so that what it had printed can still be collected
        // below.
        process.waitForFinished(5000);
        output_ = process.readAllStandardOutput();
        errorOutput_ = process.readAllStandardError();
        errorMessage_ = QStringLiteral("%1 did not finish within %2 ms and was stopped").arg(program).arg(timeoutMs);
        return false;
    }
    output_ = process.readAllStandardOutput();
    errorOutput_ = process.readAllStandardError();
    // exitCode_ keeps the -1 from clearResults, as a crashed program has no exit code of its own.
    if (process.exitStatus() == QProcess::CrashExit) {
        errorMessage_ = QStringLiteral("%1 crashed").arg(program);
        return false;
    }
    exitCode_ = process.exitCode();
    return true;
}

bool Shell::Start(const QString &program, const QStringList &arguments) { return start(program, arguments, -1); }

bool Shell::StartWritingInto(int outputHandle, const QString &program, const QStringList &arguments)
{
    return start(program, arguments, outputHandle);
}

bool Shell::start(const QString &program, const QStringList &arguments, int outputHandle)
{
    // An earlier run is ended first, without its Completed, so its signals cannot mix with the new
    // results.
    Close();
    clearResults();
    process_ = std::make_unique<QProcess>();
    QProcess *process = process_.get();
    // The caller's handle must stay open until waitForStarted returns, because the child
    // duplicates it on its way to running the program.
    if (outputHandle >= 0) {
        // The child's standard output, set up as the null device, is replaced by the file just
        // before the program starts; dup2 is safe between fork and exec.
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setChildProcessModifier([outputHandle] { ::dup2(outputHandle, STDOUT_FILENO); });
    } else {
        QObject::connect(process, &QProcess::readyReadStandardOutput, process, [this] {
            if (DataAvailable)
                DataAvailable();
        });
    }
    QObject::connect(process, &QProcess::readyReadStandardError, process,
                     [this, process] { errorOutput_ += process->readAllStandardError(); });
    QObject::connect(process, &QProcess::finished, process, [this] { finished(); });
    process->start(program, arguments, QIODevice::ReadWrite);
    if (!process->waitForStarted()) {
        errorMessage_ = QStringLiteral("Could not run %1: %2").arg(program, process->errorString());
        Close();
        return false;
    }
    return true;
}

void Shell::finished()
{
    errorOutput_ += process_->readAllStandardError();
    // A local copy, since the handler called next may destroy this object and alive_ with it.
    const std::shared_ptr<bool> alive = alive_;
    // Output not yet taken is offered once more, so that it reaches the handler before Completed.
    if (process_->bytesAvailable() > 0 && DataAvailable)
        DataAvailable();
    // The flag is tested first: once the Shell is destroyed, process_ may not be read.
    if (!*alive || !process_)
        return; // destroyed or closed by the handler
    if (process_->exitStatus() == QProcess::CrashExit)
        errorMessage_ = QStringLiteral("%1 crashed").arg(process_->program());
    else
        exitCode_ = process_->exitCode();
    // Raised after a crash as well, with ExitCode still -1. It comes last because the handler may
    // destroy the Shell.
    if (Completed)
        Completed();
}

bool Shell::IsRunning() const { return process_ && process_->state() != QProcess::NotRunning; }

// Output of a started program is not kept in output_, so Result() stays empty, and what was not
// read before Close is lost.
QByteArray Shell::ReadAll() { return process_ ? process_->readAllStandardOutput() : QByteArray(); }

void Shell::Write(const QByteArray &bytes)
{
    if (IsRunning())
        process_->write(bytes);
}

void Shell::EndInput()
{
    if (process_)
        process_->closeWriteChannel();
}

void Shell::Close()
{
    if (!process_)
        return;
    // Waiting for the killed process would emit finished and so raise Completed; cutting the
    // connections first prevents that.
    QObject::disconnect(process_.get(), nullptr, nullptr, nullptr);
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(5000);
    }
    // Closed from one of its own handlers: the process object is still in its signal.
    process_.release()->deleteLater();
}

} // namespace platform
