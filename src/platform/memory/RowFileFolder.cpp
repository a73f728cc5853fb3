#include "platform/memory/RowFileFolder.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform::RowFileFolder {

namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string temporaryFolder()
{
    const std::string folder = environment("TMPDIR");
    return folder.empty() ? std::string("/tmp") : folder;
}

// XDG_CACHE_HOME when it names a folder (a relative one is to be ignored), else ~/.cache.
std::string cacheFolder()
{
    const std::string folder = environment("XDG_CACHE_HOME");
    if (!folder.empty() && folder.front() == '/')
        return folder;
    std::string home = environment("HOME");
    if (home.empty()) {
        const passwd *user = ::getpwuid(::getuid());
        if (user == nullptr || user->pw_dir == nullptr)
            return {};
        home = user->pw_dir;
    }
    return home + "/.cache";
}

// Creates what is missing of the path, each new folder owner-only; those there stay as they are.
bool makeOwnerOnlyPath(const std::string &path)
{
    for (size_t end = 1; end != std::string::npos;) {
        end = path.find('/', end + 1);
        const std::string part = path.substr(0, end);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat kind {};
    return ::stat(path.c_str(), &kind) == 0 && S_ISDIR(kind.st_mode);
}

bool onDisk(const std::string &folder)
{
    struct statfs kind {};
    return ::statfs(folder.c_str(), &kind) == 0 && kind.f_type != TMPFS_MAGIC && kind.f_type != RAMFS_MAGIC;
}

int openIn(const std::string &folder)
{
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) { // a file system without unnamed files: a named one, unlinked at once
        std::string name = folder + "/quorsqlite-rows-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.c_str());
    }
    return fd;
}

} // namespace

int OpenUnnamedFile()
{
    const std::string temporary = temporaryFolder();
    if (onDisk(temporary)) {
        const int fd = openIn(temporary);
        if (fd >= 0)
            return fd;
    }
    const std::string cache = cacheFolder();
    if (cache.empty() || !makeOwnerOnlyPath(cache) || !onDisk(cache))
        return -1;
    return openIn(cache);
}

} // namespace platform::RowFileFolder
