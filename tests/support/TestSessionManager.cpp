/*
 * Talks to the tool over its standard streams: the first output line is its address, and later
 * lines gather in lines_ whenever told looks.
 */
#include "support/TestSessionManager.h"

#include <QtTest/QTest>

bool TestSessionManager::start(const QString &path)
{
    process_.start(path, {});
    // Also stops when the process has ended or never started, so a missing tool does not cost the
    // full wait.
    const bool named =
        QTest::qWaitFor([this] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; }, 30000);
    if (!named || !process_.canReadLine()) {
        error_ = QString::fromLocal8Bit(process_.readAllStandardError());
        return false;
    }
    address_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    return !address_.isEmpty();
}

void TestSessionManager::send(const QString &request)
{
    process_.write(request.toUtf8() + '\n');
    process_.waitForBytesWritten(5000);
}

void TestSessionManager::readLines()
{
    while (process_.canReadLine())
        lines_ << QString::fromLocal8Bit(process_.readLine()).trimmed();
}

bool TestSessionManager::told(const QString &line)
{
    readLines();
    // Lines are kept, so one told earlier satisfies a later wait at once.
    return lines_.contains(line);
}

bool TestSessionManager::waitFor(const QString &line, int timeoutMs)
{
    return QTest::qWaitFor([&] { return told(line); }, timeoutMs);
}
