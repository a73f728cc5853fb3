// What a secret leaves behind in code the program does not own is cleared by one scrub: a key
// left in the vector registers (where string routines move text, and where a signal or a lazily
// bound call saves them onto the stack) and a key left in a routine's local buffer below the
// running frames. Each case runs in a child that scans its own writable memory afterwards.
#include "platform/memory/SecretMemory.h"
#include "support/ProcessSecrets.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr char16_t kKeyUtf16[] = u"tangerine lighthouse";
constexpr char kKeyUtf8[] = "tangerine lighthouse";

// Loads the key's 40 bytes into xmm2..xmm4, as a string comparison of Qt's does.
__attribute__((noinline)) void leaveKeyInVectorRegisters()
{
    alignas(16) char16_t bytes[24] = {};
    std::memcpy(bytes, kKeyUtf16, sizeof kKeyUtf16);
    asm volatile("movdqu (%0), %%xmm2\n\tmovdqu 16(%0), %%xmm3\n\tmovdqu 32(%0), %%xmm4"
                 :
                 : "r"(bytes)
                 : "xmm2", "xmm3", "xmm4", "memory");
    ::explicit_bzero(bytes, sizeof bytes);
}

// Copies the key into a local buffer of a frame that then returns, as a library routine's
// scratch array does.
__attribute__((noinline)) void copyIntoScratch()
{
    volatile char16_t scratch[64];
    for (size_t i = 0; i < sizeof kKeyUtf16 / sizeof(char16_t); ++i)
        scratch[i] = kKeyUtf16[i];
    asm volatile("" : : "r"(scratch) : "memory");
}

// Deeper than a signal's frame reaches afterwards (several kilobytes where the CPU has wide
// registers), as a copy left by a deep call chain is.
__attribute__((noinline)) void leaveKeyInDeadStack()
{
    volatile char depth[8 * 1024];
    depth[0] = 0;
    copyIntoScratch();
    asm volatile("" : : "r"(depth) : "memory");
}

void ignore(int) {}

struct Case {
    const char *name;
    void (*leave)();
    bool scrubbed;
    bool copyFound;
};

// Runs the case well below the frames the scan uses afterwards, so that only the scrub can clear
// what it leaves. The signal goes straight to the kernel, which saves the registers in the signal's
// frame on the stack: no library routine in between touches them.
__attribute__((noinline)) bool runBelowTheScan(const Case &c)
{
    volatile char depth[16 * 1024];
    depth[0] = 0;
    std::signal(SIGUSR1, ignore);
    c.leave();
    if (c.scrubbed)
        platform::SecretMemory::ScrubDeadStack();
    ::syscall(SYS_tgkill, ::getpid(), ::gettid(), SIGUSR1);
    return depth[0] == 0;
}

} // namespace

TEST(DeadStackScrub, AScrubClearsAKeyLeftInVectorRegistersOrBelowTheRunningFrames)
{
    const Case cases[] = {
        {"registers", leaveKeyInVectorRegisters, false, true},
        {"registers, scrubbed", leaveKeyInVectorRegisters, true, false},
        {"dead stack", leaveKeyInDeadStack, false, true},
        {"dead stack, scrubbed", leaveKeyInDeadStack, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int copies = ProcessSecrets::copiesAfter(kKeyUtf16, kKeyUtf8, [&c] { return runBelowTheScan(c); });
        ASSERT_GE(copies, 0);
        EXPECT_EQ(copies > 0, c.copyFound) << copies << " copies";
    }
}
