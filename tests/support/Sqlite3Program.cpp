/*
 * Runs sqlite3 from the search path to its end, giving it all its input before any output is read.
 */
#include "support/Sqlite3Program.h"

#include <QtCore/QProcess>

QStringList Sqlite3Run::lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

QString Sqlite3Run::problems() const
{
    if (!finished)
        return QStringLiteral("the sqlite3 program did not finish");
    return err + (exitCode == 0 ? QString() : QStringLiteral(" (failed)"));
}

Sqlite3Run runSqlite3(const QStringList &arguments, const QByteArray &input, int waitMs)
{
    QProcess program;
    program.start(QStringLiteral("sqlite3"), arguments);
    // A program that cannot start yields the default result, which problems() reports as not
    // finished.
    if (!program.waitForStarted(waitMs))
        return {};
    program.write(input);
    // Without the end of input sqlite3 would keep waiting for more statements.
    program.closeWriteChannel();
    Sqlite3Run run;
    run.finished = program.waitForFinished(waitMs) && program.exitStatus() == QProcess::NormalExit;
    run.exitCode = program.exitCode();
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}
