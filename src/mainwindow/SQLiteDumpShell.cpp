/*
 * Hands each dump to one reused SqlDumpRun and keeps its outcome, to be asked for after the run
 * has ended.
 */
#include "mainwindow/SQLiteDumpShell.h"

#include "core/SqlDumpRun.h"
#include "platform/ui/UI.h"

SQLiteDumpShell::SQLiteDumpShell() : run_(std::make_unique<SqlDumpRun>())
{
    // The outcome is stored before DataAvailable is raised, so its handler can already read
    // Succeeded and DumpError.
    run_->Finished = [this](bool succeeded) {
        succeeded_ = succeeded;
        dumpError_ = run_->Error;
        if (DataAvailable)
            DataAvailable();
    };
}

SQLiteDumpShell::~SQLiteDumpShell() = default;

bool SQLiteDumpShell::StartDump(const QStringList &tables)
{
    succeeded_ = false;
    dumpError_.clear();
    dumpedEncrypted_ = !key.isEmpty();
    const bool started = run_->Start(filepath, targetpath, tables, key);
    // Wiped even when the start failed, so a retry must set key again.
    key.fill('\0');
    key.clear();
    if (!started) {
        dumpError_ = run_->Error;
        return false;
    }
    sentthedumpcommand = true;
    return true;
}

bool SQLiteDumpShell::IsRunning() const { return run_->IsRunning(); }

int64_t SQLiteDumpShell::BytesWritten() const { return run_->BytesWritten(); }

void SQLiteDumpShell::Close()
{
    run_->Cancel();
    // A dump that ends by itself leaves this flag true; within this class only Close lowers it.
    sentthedumpcommand = false;
}

void tellDumpFailure(const QString &error)
{
    platform::ui().Beep();
    platform::ui().MsgBox(QStringLiteral("The SQL dump failed: ") + error);
}
