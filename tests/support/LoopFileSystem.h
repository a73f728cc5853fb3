#pragma once
// A small real disk file system (ext4 on a loop device) mounted on a folder, seen only by this
// process: the constructor moves the calling thread, and the threads it starts from then on, into
// a mount namespace of their own, so that nothing outside sees the mount and it goes with the
// process. Call it in a process of its own (a death test's child, a benchmark) before it starts
// threads. Where the process may not mount (not root), mounted() is false and the caller skips.
#include <QtCore/QString>

class LoopFileSystem {
public:
    LoopFileSystem(const QString &image, const QString &folder, int megabytes);
    ~LoopFileSystem();
    LoopFileSystem(const LoopFileSystem &) = delete;
    LoopFileSystem &operator=(const LoopFileSystem &) = delete;

    bool mounted() const { return mounted_; }
    // What `df` shows as available on it.
    qint64 availableBytes() const;
    qint64 totalBytes() const;

private:
    QString image_;
    QString folder_;
    bool mounted_ = false;
};
