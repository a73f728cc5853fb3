#pragma once
// Two ways to make this process's file writes fail as they do on a full disk, for the tests of
// every path that writes a file.
//
// FileSizeLimit works for any user: while it lives, no file this process writes can grow past
// `bytes` (RLIMIT_FSIZE); a write beyond it fails with EFBIG instead of killing the process.
//
// SmallFileSystem is the real thing where the process may mount (root): a tmpfs of a few
// kilobytes mounted on a folder, filled on request so that the next write fails with ENOSPC,
// and unmounted at the end. Where mounting is not allowed, mounted() is false and the test
// skips that case.
#include <QtCore/QString>

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

class SmallFileSystem {
public:
    SmallFileSystem(const QString &folder, int kilobytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return mounted_; }
    // Takes every free byte with a filler file, so the next write that needs space fails.
    void fill() const;

private:
    QString folder_;
    bool mounted_ = false;
};
