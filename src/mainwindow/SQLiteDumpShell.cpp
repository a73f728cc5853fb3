#include "mainwindow/SQLiteDumpShell.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

SQLiteDumpShell::SQLiteDumpShell()
{
    runner_.DataAvailable = [this] { takeOutput(); };
    runner_.Completed = [this] { finishDump(); };
}

SQLiteDumpShell::~SQLiteDumpShell() = default;

QString SQLiteDumpShell::dumpProgram() { return QStringLiteral("sqlite3"); }

QStringList SQLiteDumpShell::dumpArguments(const QString &databasePath)
{
    // An absolute path never starts with '-', so the program cannot take it for an option;
    // read-only, so that a dump never changes (or creates) the database.
    return {QStringLiteral("-readonly"), QFileInfo(databasePath).absoluteFilePath(), QStringLiteral(".dump")};
}

bool SQLiteDumpShell::StartDump()
{
    succeeded_ = false;
    dumpError_.clear();
    if (runner_.IsRunning())
        return failDump(QStringLiteral("A dump is already running."));
    if (!QFileInfo(filepath).isFile())
        return failDump(QStringLiteral("The database file does not exist: ") + filepath);
    output_ = std::make_unique<QSaveFile>(targetpath);
    if (!output_->open(QIODevice::WriteOnly))
        return failDump(QStringLiteral("Could not write ") + targetpath + QStringLiteral(": ") + output_->errorString());
    sentthedumpcommand = true;
    tail_.clear();
    if (!runner_.Start(dumpProgram(), dumpArguments(filepath))) {
        output_->cancelWriting();
        output_.reset();
        sentthedumpcommand = false;
        return failDump(runner_.ErrorMessage());
    }
    runner_.EndInput();
    return true;
}

bool SQLiteDumpShell::failDump(const QString &why)
{
    dumpError_ = why;
    return false;
}

void SQLiteDumpShell::takeOutput()
{
    const QByteArray bytes = runner_.ReadAll();
    tail_ = (tail_ + bytes).right(64);
    if (output_ && output_->write(bytes) != bytes.size() && dumpError_.isEmpty())
        dumpError_ = QStringLiteral("Could not write ") + targetpath + QStringLiteral(": ") + output_->errorString();
}

void SQLiteDumpShell::finishDump()
{
    takeOutput();
    if (dumpError_.isEmpty() && runner_.ExitCode() != 0)
        dumpError_ = QStringLiteral("sqlite3 ended with exit code ") + QString::number(runner_.ExitCode());
    if (dumpError_.isEmpty() && !runner_.ErrorOutput().trimmed().isEmpty())
        dumpError_ = runner_.ErrorOutput().trimmed();
    // The program reports a database it cannot read inside the dump (an ERROR comment and a
    // ROLLBACK) with exit code 0: only a dump that ends by committing is complete.
    if (dumpError_.isEmpty() && !tail_.trimmed().endsWith("COMMIT;"))
        dumpError_ = QStringLiteral("The dump of ") + filepath + QStringLiteral(" did not complete.");
    if (dumpError_.isEmpty() && output_ && !output_->commit())
        dumpError_ = QStringLiteral("Could not write ") + targetpath + QStringLiteral(": ") + output_->errorString();
    if (!dumpError_.isEmpty() && output_)
        output_->cancelWriting();
    output_.reset();
    succeeded_ = dumpError_.isEmpty();
    if (DataAvailable)
        DataAvailable();
}

void SQLiteDumpShell::Close()
{
    runner_.Close();
    if (output_)
        output_->cancelWriting();
    output_.reset();
    sentthedumpcommand = false;
}
