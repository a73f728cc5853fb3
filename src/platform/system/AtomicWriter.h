#pragma once
// Opening and committing a QSaveFile so that a target is replaced only by a complete, durable
// new content. QSaveFile::commit() alone is not enough: it renames the temporary file over the
// target even when flushing its buffer failed (a full disk turns a small file into a truncated
// one), so the buffer is flushed, the error state checked and the data synced first.
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <atomic>
#include <functional>

class QSaveFile;

namespace platform {

class FolderItem;

// Opens `save` for `target` and applies `permissions` (when not negative) to the temporary
// file before anything is written.
bool openAtomicWriter(QSaveFile &save, const FolderItem &target, int permissions);

// Replaces the target with what was written when every write, the flush and the sync
// succeeded; otherwise removes the temporary file and leaves the target untouched. `failed`
// marks a failure the caller saw itself (a short write). On failure `error` (when given)
// receives the reason.
bool commitAtomicWriter(QSaveFile &save, bool failed, QString *error = nullptr);

// The same, with a last look at `abandoned` once the content is on the disk and before the
// rename: when it is set, the temporary file goes and the target stays as it was (false, with
// no error). For a commit on a thread of its own (a large file's sync takes long) that its
// owner may give up meanwhile.
bool commitAtomicWriter(QSaveFile &save, bool failed, QString *error, const std::atomic<bool> &abandoned);

// Starts writing what `save` holds so far out to the disk without waiting for it, so that the
// sync of a large file at its commit has little left to do. For writers of many megabytes.
void startWriteback(QSaveFile &save);

// For a file that another process writes through the handle of `save` (its standard output):
// how large the file has grown, and its last `bytes` bytes, read back although `save` itself
// is open for writing only.
qint64 writtenSize(const QSaveFile &save);
QByteArray writtenTail(const QSaveFile &save, qsizetype bytes);
// Why the disk refuses to let `save` grow, as the system says it ("No space left on device"),
// found by writing one more stretch at its end; empty when the disk takes it. For a file whose
// writer gives up in silence (a program writing its standard output).
QString growthRefusal(QSaveFile &save);

// Why a write to `save` fell short, as the system says it. A write that a full disk cuts short
// reports no cause of its own, so the unwritten `rest` (and the buffer) is tried once more,
// which fails with the system's reason. The write counts as failed whatever that retry does.
QString shortWriteReason(QSaveFile &save, QByteArrayView rest = {});

// A write failure's cause in the user's words, to follow "because": "the disk is full (No
// space left on device)", "there is no permission to write there (Permission denied)", ...;
// "of an error: " and the system's text when it is none of those.
QString writeFailureCause(const QString &systemText);

// Called just before each sync, on the thread that waits for the disk; nothing by default.
// Tests see there which thread a commit syncs on, and can hold the sync.
void setSyncObserver(std::function<void()> observer);

} // namespace platform
