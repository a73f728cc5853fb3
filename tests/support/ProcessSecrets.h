#pragma once
// Where this process still holds a secret: a scan of its own writable memory (heap, stacks,
// data, freed blocks included) for a text in UTF-16 and in UTF-8, and the same scan in a
// forked child after a step, so that what the step leaves behind is all that is looked at.
// Give the text from read-only data (a literal), which the scan passes over.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace ProcessSecrets {

// The places of this process's writable memory (heap, stacks, data, freed blocks included)
// that hold the key in UTF-16 or in UTF-8. The scan allocates nothing, so that it does not
// overwrite a freed block that still holds a key.
inline int copiesInMemory(const char16_t *utf16, const char *utf8)
{
    static char maps[1 << 20];
    const int fd = ::open("/proc/self/maps", O_RDONLY);
    if (fd < 0)
        return -1;
    size_t length = 0;
    for (ssize_t got; (got = ::read(fd, maps + length, sizeof maps - 1 - length)) > 0;)
        length += size_t(got);
    ::close(fd);
    maps[length] = '\0';
    const size_t utf16Bytes = std::char_traits<char16_t>::length(utf16) * sizeof(char16_t);
    const std::pair<const char *, size_t> needles[] = {{reinterpret_cast<const char *>(utf16), utf16Bytes},
                                                       {utf8, std::strlen(utf8)}};
    int copies = 0;
    for (char *line = maps; *line;) {
        char *next = std::strchr(line, '\n');
        char *end = nullptr;
        const auto *begin = reinterpret_cast<const char *>(std::strtoull(line, &end, 16));
        const auto *stop = reinterpret_cast<const char *>(std::strtoull(end + 1, &end, 16));
        if (end[1] == 'r' && end[2] == 'w')
            for (const auto &[needle, size] : needles)
                for (const char *at = begin;
                     (at = static_cast<const char *>(::memmem(at, size_t(stop - at), needle, size))); at += size)
                    ++copies;
        if (!next)
            break;
        line = next + 1;
    }
    return copies;
}

// How many copies of the key a child holds after `step` (-1 when the step failed).
inline int copiesAfter(const char16_t *utf16, const char *utf8, const std::function<bool()> &step)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (!step())
            ::_exit(255);
        ::_exit(std::min(copiesInMemory(utf16, utf8), 254));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

} // namespace ProcessSecrets
