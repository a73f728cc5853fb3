// Where a big table's rows' file goes and how much of its disk it may take. Never a file system
// held in memory (it would save nothing and take the machine's memory): a tmpfs temporary folder
// sends the rows to the user's cache folder, created owner-only, as an unnamed file. And never
// the room a file system keeps for other programs: on a small disk the file stops short of it
// and the rows go on in memory. Each case in a process of its own, where the file is decided on
// the first block.
#include "platform/memory/BlockPool.h"
#include "platform/memory/SpilledBlocks.h"
#include "support/LoopFileSystem.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr qint64 kBlock = qint64(platform::BlockPool::kBlockBytes);

// The folders of the process's open files that have no name any more.
QStringList foldersOfUnnamedFiles()
{
    QStringList folders;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : descriptors.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files)) {
        const QString target = QFile::symLinkTarget(descriptors.filePath(fd));
        if (target.endsWith(QLatin1String(" (deleted)")) && !target.startsWith(QLatin1String("/memfd:")))
            folders << QFileInfo(target.chopped(10)).path();
    }
    return folders;
}

bool ownerOnly(const QString &folder)
{
    struct stat kind {};
    return ::stat(QFile::encodeName(folder).constData(), &kind) == 0 && (kind.st_mode & 07777) == 0700;
}

// /tmp replaced by a tmpfs for this process only, as a desktop that mounts one has it.
bool temporaryFolderInMemory()
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, "size=16m") == 0;
}

struct FolderCase {
    const char *name;
    std::function<bool(const QString &root)> setUp; // false: the case could not be made
    QString expected;                               // under the case's folder; empty: no file, the rows in memory
    QString created;                                // a folder that was missing and must now be owner-only
};

// In the child: 0 when the first block's file is where `folderCase` expects it, else what failed.
int whereTheRowsGo(const FolderCase &folderCase, const QString &caseRoot)
{
    if (!folderCase.setUp(caseRoot)) // only root may mount: skipped elsewhere
        return ::geteuid() == 0 ? 3 : 0;
    void *block = platform::SpilledBlocks::Take();
    const QStringList folders = foldersOfUnnamedFiles();
    if (folderCase.expected.isEmpty())
        return block == nullptr && folders.isEmpty() ? 0 : 4;
    const QString expected = caseRoot + folderCase.expected;
    if (block == nullptr || folders != QStringList{expected})
        return 5;
    // Unnamed: nothing in the folder for another program to open.
    if (!QDir(expected).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        return 6;
    if (!folderCase.created.isEmpty() && !ownerOnly(caseRoot + folderCase.created))
        return 7;
    return 0;
}

} // namespace

TEST(RowFileRoomDeathTest, TheRowsFileIsNeverOnAFileSystemHeldInMemory)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Not under /tmp, which one case replaces: the build's folder, or /var/tmp where the build
    // itself lies under /tmp.
    const QString here = QDir::currentPath();
    const bool underTmp = here == QLatin1String("/tmp") || here.startsWith(QLatin1String("/tmp/"));
    QTemporaryDir dir((underTmp ? QStringLiteral("/var/tmp") : here) + QStringLiteral("/row-file-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    const auto set = [](const char *name, const QString &value) {
        setenv(name, QFile::encodeName(value).constData(), 1);
    };
    const std::vector<FolderCase> cases{
        {"a temporary folder on a disk",
         [&](const QString &r) {
             QDir().mkpath(r + "/tmp");
             set("TMPDIR", r + "/tmp");
             return true;
         },
         "/tmp",
         {}},
        {"TMPDIR in memory: the cache folder, made owner-only",
         [&](const QString &r) {
             set("TMPDIR", "/dev/shm");
             set("XDG_CACHE_HOME", r + "/cache/user");
             return true;
         },
         "/cache/user", "/cache/user"},
        {"TMPDIR unset, /tmp in memory",
         [&](const QString &r) {
             unsetenv("TMPDIR");
             set("XDG_CACHE_HOME", r + "/cache");
             return temporaryFolderInMemory();
         },
         "/cache", "/cache"},
        {"no cache folder named: ~/.cache",
         [&](const QString &r) {
             set("TMPDIR", "/dev/shm");
             unsetenv("XDG_CACHE_HOME");
             set("HOME", r + "/home");
             QDir().mkpath(r + "/home");
             return true;
         },
         "/home/.cache", "/home/.cache"},
        {"no temporary folder",
         [&](const QString &r) {
             set("TMPDIR", "/nonexistent/folder");
             set("XDG_CACHE_HOME", r + "/cache");
             return true;
         },
         "/cache", "/cache"},
        {"the cache folder in memory too",
         [&](const QString &) {
             set("TMPDIR", "/dev/shm");
             set("XDG_CACHE_HOME", "/dev/shm");
             return true;
         },
         {},
         {}},
    };
    for (const FolderCase &folderCase : cases) {
        SCOPED_TRACE(folderCase.name);
        const QString caseRoot = root + "/" + QString::number(&folderCase - cases.data());
        QDir().mkpath(caseRoot);
        EXPECT_EXIT(
            {
                const int code = whereTheRowsGo(folderCase, caseRoot);
                QDir(root).removeRecursively(); // the child's own folder
                std::exit(code);
            },
            testing::ExitedWithCode(0), "");
    }
}

namespace {

// In the child: 0 when the blocks' file stops at the small disk's reserve, else what failed.
int roomLeftOnASmallDisk(const QString &folder)
{
    int code = 0;
    {
        const LoopFileSystem disk(folder + "/disk.img", folder + "/small", 48);
        if (!disk.mounted())
            return 2;
        setenv("TMPDIR", QFile::encodeName(folder + "/small").constData(), 1);
        const qint64 reserve = disk.totalBytes() / 20;
        std::vector<void *> blocks;
        while (void *block = platform::SpilledBlocks::Take())
            blocks.push_back(block);
        const qint64 left = disk.availableBytes();
        std::fprintf(stderr, "%zu blocks, %lld bytes left, reserve %lld\n", blocks.size(), (long long)left,
                     (long long)reserve);
        if (blocks.size() < 10 || left < reserve || left >= reserve + kBlock)
            return 3;
        platform::SpilledBlocks::Give(blocks.back());
        if (platform::SpilledBlocks::Take() == nullptr || disk.availableBytes() < reserve)
            code = 4;
    }
    return code;
}

} // namespace

// On a disk of 48 MB the file takes blocks until what is left is the file system's reserve (5 %
// of it here), not to 0 available, and once a block has gone back it may take one again.
TEST(RowFileRoomDeathTest, TheRowsFileLeavesTheDisksReserveFree)
{
    if (::geteuid() != 0 || QProcess::execute(QStringLiteral("mkfs.ext4"), {QStringLiteral("-V")}) != 0)
        GTEST_SKIP() << "no small disk can be mounted here";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/row-file-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    EXPECT_EXIT(
        {
            const int code = roomLeftOnASmallDisk(dir.path());
            QDir(dir.path()).removeRecursively(); // the child's own folder
            std::exit(code);
        },
        testing::ExitedWithCode(0), "");
}
