/*
 * Builds an image file, formats it and mounts it by running the system's own tools, after cutting
 * the process off from the outer mount table. Each step needs the one before, and the first
 * failure leaves mounted() false.
 */
#include "support/LoopFileSystem.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

bool runs(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program that cannot be started also ends here as false, since waitForFinished fails for
    // it.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

struct statvfs roomOf(const QString &folder)
{
    // Zeroed first, so a failed statvfs reads as 0 bytes.
    struct statvfs room {};
    ::statvfs(QFile::encodeName(folder).constData(), &room);
    return room;
}

} // namespace

LoopFileSystem::LoopFileSystem(const QString &image, const QString &folder, int megabytes)
    : image_(image), folder_(folder)
{
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0)
        return;
    // Nothing mounted here reaches the namespace the process came from.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return;
    QDir().mkpath(folder);
    QFile file(image);
    // Widened before multiplying, because 2048 megabytes would already overflow an int.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(megabytes) * 1024 * 1024))
        return;
    file.close();
    // The -F is needed because the image is a regular file, not a block device.
    mounted_ = runs(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), image}) &&
               runs(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, folder});
}

LoopFileSystem::~LoopFileSystem()
{
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    QFile::remove(image_);
}

qint64 LoopFileSystem::availableBytes() const
{
    const struct statvfs room = roomOf(folder_);
    // f_bavail leaves out the blocks reserved for root, so this can be less than what is free.
    return qint64(room.f_bavail) * qint64(room.f_frsize);
}

qint64 LoopFileSystem::totalBytes() const
{
    const struct statvfs room = roomOf(folder_);
    return qint64(room.f_blocks) * qint64(room.f_frsize);
}
