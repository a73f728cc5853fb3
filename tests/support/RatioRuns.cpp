/*
 * Starts the running test program again as a child for each ratio and judges it by its exit code
 * and its printed report. The caller must check that startedRatio() is empty first, or each child
 * would start children of its own.
 */
#include "support/RatioRuns.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

namespace RatioRuns {

QString startedRatio() { return qEnvironmentVariable("QT_SCALE_FACTOR"); }

void expectEachRatioPasses(const QString &filter, const QString &passedTest, int timeoutMs)
{
    for (const char *ratio : {"1.5", "2"}) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(ratio));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
        // A run that takes too long ends the function here, so a later ratio is not tried.
        ASSERT_TRUE(run.waitForFinished(timeoutMs)) << ratio;
        const QByteArray said = run.readAll();
        EXPECT_EQ(run.exitCode(), 0) << "at " << ratio << ":\n" << said.toStdString();
        // The exit code alone is not enough: a filter that matches no test can also end with 0.
        EXPECT_TRUE(said.contains(("[       OK ] " + passedTest).toUtf8())) << said.toStdString();
    }
}

} // namespace RatioRuns
