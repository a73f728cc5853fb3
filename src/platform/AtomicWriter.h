#pragma once
// Opening and committing a QSaveFile so that a target is replaced only by a complete, durable
// new content. QSaveFile::commit() alone is not enough: it renames the temporary file over the
// target even when flushing its buffer failed (a full disk turns a small file into a truncated
// one), so the buffer is flushed, the error state checked and the data synced first.
#include <QtCore/QString>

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

} // namespace platform
