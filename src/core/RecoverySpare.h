#pragma once
// A recovery record's file made before it is needed: owner-only (0600), locked while its program
// runs, named "<process>-<n>.spare" in the records' folder, its first kBytes written as zeros and
// synced. A record written into those blocks and synced then writes data alone, with nothing of
// the file system's own to commit; the file is renamed to its record's name when it is taken.
// A spare that a run left behind holds nothing, or (where the rename was lost with the machine)
// a record whose zeros follow its last line: the next start reads it as a record.
#include <QtCore/QString>

struct RecoverySpare {
    int fd = -1;
    QString path;
    QString error; // why none could be made

    static constexpr qint64 kBytes = 64 * 1024;
    static constexpr const char *kSuffix = ".spare";
    // Makes one in `folder` (made first when needed), named by `name` with the suffix.
    static RecoverySpare make(const QString &folder, const QString &name);
    // Closes and removes it.
    void discard();
};
