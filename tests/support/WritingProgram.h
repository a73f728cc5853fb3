#pragma once
// Another program in the middle of a write: the sqlite3 program (or sqlcipher, given a key) has
// run `statement` inside BEGIN IMMEDIATE and not yet committed, so it holds the file's write
// lock until commit() or the object's end.
#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>

class WritingProgram {
public:
    WritingProgram(const QString &file, const QByteArray &statement, const QString &key = {})
    {
        process_.start(key.isEmpty() ? QStringLiteral("sqlite3") : QStringLiteral("sqlcipher"), {file});
        if (!key.isEmpty())
            process_.write("PRAGMA key = '" + key.toUtf8() + "';\n");
        process_.write("BEGIN IMMEDIATE; " + statement + "; SELECT 'ready';\n");
        while (!output_.contains("ready") && process_.waitForReadyRead(10000))
            output_ += process_.readAllStandardOutput();
    }
    ~WritingProgram() { commit(); }
    WritingProgram(const WritingProgram &) = delete;
    WritingProgram &operator=(const WritingProgram &) = delete;

    bool writing() const { return output_.contains("ready"); }
    // Commits the write; true when the program reported no error.
    bool commit()
    {
        if (process_.state() == QProcess::NotRunning)
            return false;
        process_.write("COMMIT;\n.quit\n");
        process_.closeWriteChannel();
        return process_.waitForFinished(10000) && process_.exitCode() == 0 && process_.readAllStandardError().isEmpty();
    }

private:
    QProcess process_;
    QByteArray output_;
};
