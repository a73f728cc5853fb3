#pragma once
// Runs a program and collects what it printed. The program is started directly with its
// arguments, never through a command interpreter, so arguments arrive exactly as given:
// blanks, quotes, '$', ';' and the like are plain characters, not syntax.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QProcess;

namespace platform {

class Shell {
public:
    Shell();
    ~Shell();
    Shell(const Shell &) = delete;
    Shell &operator=(const Shell &) = delete;

    // Runs `program` (a path, or a name found through PATH) with `arguments`, feeds it `input`
    // on its standard input and waits at most `timeoutMs`. Returns true when the program ran
    // to its end, whatever its exit code. False when it could not start, crashed or was
    // stopped at the timeout: ExitCode is then -1 and ErrorMessage says why.
    bool Execute(const QString &program, const QStringList &arguments = {}, int timeoutMs = 30000,
                 const QByteArray &input = {});

    // What the program wrote on its standard output and error, as UTF-8 text.
    QString Result() const { return QString::fromUtf8(output_); }
    QString ErrorOutput() const { return QString::fromUtf8(errorOutput_); }
    QByteArray ResultBytes() const { return output_; }
    int ExitCode() const { return exitCode_; }
    // Empty after a normal run.
    QString ErrorMessage() const { return errorMessage_; }

    // Interactive use, driven by the UI thread's event loop: Start returns at once (false, with
    // ErrorMessage, when the program cannot start). While the program runs, DataAvailable is
    // raised whenever output has arrived and ReadAll takes it; Completed is raised once after
    // it ended, when all its output has been offered, with ExitCode set. Standard error is
    // collected in ErrorOutput.
    bool Start(const QString &program, const QStringList &arguments = {});
    // The same, with the program's standard output going straight into the open file
    // `outputHandle` (from where the file stands), never through this process: no DataAvailable
    // is raised. For output too large to pass through the user interface thread.
    bool StartWritingInto(int outputHandle, const QString &program, const QStringList &arguments = {});
    bool IsRunning() const;
    QByteArray ReadAll();
    void Write(const QByteArray &bytes);
    // Closes the program's standard input, so a program reading it to its end can finish.
    void EndInput();
    // Ends the program at once (it is killed when still running); no Completed follows. A
    // handler may call Close or destroy the Shell.
    void Close();

    std::function<void()> DataAvailable;
    std::function<void()> Completed;

private:
    void clearResults();
    bool start(const QString &program, const QStringList &arguments, int outputHandle);
    void finished();

    std::unique_ptr<QProcess> process_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    QByteArray output_;
    QByteArray errorOutput_;
    int exitCode_ = -1;
    QString errorMessage_;
};

} // namespace platform
