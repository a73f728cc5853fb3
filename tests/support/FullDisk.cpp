/*
 * Each class changes the process or the system in its constructor and undoes it in its destructor,
 * so the failing writes last exactly as long as the object.
 */
#include "support/FullDisk.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <csignal>
#include <sys/mount.h>
#include <unistd.h>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit stays as it was: a process without privileges that lowered it could not raise
    // it again.
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit()
{
    // The limit goes back before the handler, so SIGXFSZ stays ignored while the small limit is in
    // force.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedHandler_);
}

SmallFileSystem::SmallFileSystem(const QString &folder, int kilobytes) : folder_(folder)
{
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
    mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       options.constData()) == 0;
}

SmallFileSystem::~SmallFileSystem()
{
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void SmallFileSystem::fill() const
{
    QFile filler(QDir(folder_).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(512, 'f');
    while (filler.write(block) == block.size()) {
    }
    // Less than a whole block may still be free, and single bytes use up that rest.
    const QByteArray byte(1, 'f');
    while (filler.write(byte) == 1) {
    }
}
