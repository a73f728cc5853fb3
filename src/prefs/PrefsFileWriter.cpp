#include "prefs/PrefsFileWriter.h"

#include "platform/system/AtomicWriter.h"
#include "platform/text/TextOutputStream.h"

#include <QtCore/QCoreApplication>

namespace Prefsmodule {

namespace {
// Names the file and why it could not be written (the disk is full, no permission, ...).
QString cannotcreate(const platform::FolderItem &file, const QString &systemText)
{
    return QStringLiteral("Could not create your preferences file \"%1\", because %2.")
        .arg(file.NativePath(), platform::writeFailureCause(systemText));
}
} // namespace

PrefsFileWriter::PrefsFileWriter(std::function<void(const QString &)> tell)
    : tell_(std::move(tell)), thread_([this] { run(); })
{
}

PrefsFileWriter::~PrefsFileWriter()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void PrefsFileWriter::hand(Text text)
{
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(text);
    }
    changed_.notify_all();
}

void PrefsFileWriter::finish()
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !waiting_ && !writing_; });
    }
    tellFailures();
}

void PrefsFileWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_)
            return;
        const Text text = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        const QString failure = write(text);
        lock.lock();
        writing_ = false;
        if (!failure.isEmpty()) {
            failures_ << failure;
            // The interface thread tells it from its event loop, unless a finish() takes it first.
            if (QCoreApplication *application = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    application, [this] { tellFailures(); }, Qt::QueuedConnection);
        }
        changed_.notify_all();
    }
}

void PrefsFileWriter::tellFailures()
{
    QStringList failures;
    {
        std::lock_guard lock(mutex_);
        failures.swap(failures_);
    }
    for (const QString &failure : failures)
        tell_(failure);
}

QString PrefsFileWriter::write(const Text &text)
{
    platform::TextOutputStream stream;
    if (!stream.Create(text.file, 0600))
        return cannotcreate(text.file, stream.ErrorString());
    for (const QString &line : text.lines)
        stream.WriteLine(line);
    // The old file is replaced only by a complete new one; a failed write leaves it in place.
    if (!stream.Close())
        return cannotcreate(text.file, stream.ErrorString());
    return QString();
}

} // namespace Prefsmodule
