#include "platform/memory/SecretMemory.h"

#include <sys/prctl.h>

#include <atomic>
#include <cstring>

namespace platform::SecretMemory {

namespace {
std::atomic<bool> decryptedRows{false};

// Deeper than the routines a key passes through reach below the frame that wipes it, and far
// within the smallest stack a thread of the program runs on.
constexpr size_t kDeadStackBytes = 64 * 1024;

// Out of line, so that its frame lies below the caller's and the area is the dead stack there.
__attribute__((noinline)) void clearStackBelowCaller()
{
    unsigned char area[kDeadStackBytes];
    ::explicit_bzero(area, sizeof area);
    asm volatile("" : : "r"(area) : "memory");
}

#if defined(__x86_64__)
// The upper bank, zmm16-zmm31, which the C library's EVEX string routines use and VZEROALL
// leaves as it is.
__attribute__((target("avx512f"), noinline)) void clearUpperVectorBank()
{
    asm volatile("vpxord %%zmm16, %%zmm16, %%zmm16\n\tvpxord %%zmm17, %%zmm17, %%zmm17\n\t"
                 "vpxord %%zmm18, %%zmm18, %%zmm18\n\tvpxord %%zmm19, %%zmm19, %%zmm19\n\t"
                 "vpxord %%zmm20, %%zmm20, %%zmm20\n\tvpxord %%zmm21, %%zmm21, %%zmm21\n\t"
                 "vpxord %%zmm22, %%zmm22, %%zmm22\n\tvpxord %%zmm23, %%zmm23, %%zmm23\n\t"
                 "vpxord %%zmm24, %%zmm24, %%zmm24\n\tvpxord %%zmm25, %%zmm25, %%zmm25\n\t"
                 "vpxord %%zmm26, %%zmm26, %%zmm26\n\tvpxord %%zmm27, %%zmm27, %%zmm27\n\t"
                 "vpxord %%zmm28, %%zmm28, %%zmm28\n\tvpxord %%zmm29, %%zmm29, %%zmm29\n\t"
                 "vpxord %%zmm30, %%zmm30, %%zmm30\n\tvpxord %%zmm31, %%zmm31, %%zmm31"
                 :
                 :
                 : "xmm16", "xmm17", "xmm18", "xmm19", "xmm20", "xmm21", "xmm22", "xmm23", "xmm24", "xmm25", "xmm26",
                   "xmm27", "xmm28", "xmm29", "xmm30", "xmm31");
}

// VZEROALL clears the lower bank whole (zmm0-zmm15 on a CPU that has them); without AVX the
// SSE registers are all there is.
__attribute__((target("avx"), noinline)) void clearLowerVectorBankAvx()
{
    asm volatile("vzeroall"
                 :
                 :
                 : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11",
                   "xmm12", "xmm13", "xmm14", "xmm15");
}

__attribute__((noinline)) void clearLowerVectorBankSse()
{
    asm volatile("pxor %%xmm0, %%xmm0\n\tpxor %%xmm1, %%xmm1\n\tpxor %%xmm2, %%xmm2\n\tpxor %%xmm3, %%xmm3\n\t"
                 "pxor %%xmm4, %%xmm4\n\tpxor %%xmm5, %%xmm5\n\tpxor %%xmm6, %%xmm6\n\tpxor %%xmm7, %%xmm7\n\t"
                 "pxor %%xmm8, %%xmm8\n\tpxor %%xmm9, %%xmm9\n\tpxor %%xmm10, %%xmm10\n\t"
                 "pxor %%xmm11, %%xmm11\n\tpxor %%xmm12, %%xmm12\n\tpxor %%xmm13, %%xmm13\n\t"
                 "pxor %%xmm14, %%xmm14\n\tpxor %%xmm15, %%xmm15"
                 :
                 :
                 : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11",
                   "xmm12", "xmm13", "xmm14", "xmm15");
}
#endif

// Every vector register is the caller's to lose across a call, so clearing them all is safe.
void clearVectorRegisters()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512f"))
        clearUpperVectorBank();
    if (__builtin_cpu_supports("avx"))
        clearLowerVectorBankAvx();
    else
        clearLowerVectorBankSse();
#endif
}
} // namespace

void KeepOutOfDumps()
{
    // Marked before the dump is closed: a row decrypted once the mark is seen never reaches a file.
    decryptedRows.store(true);
    KeepPasswordOutOfDumps();
}

void KeepPasswordOutOfDumps() { ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); }

bool MayHoldDecryptedRows() { return decryptedRows.load(); }

bool Dumpable() { return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0; }

// explicit_bzero is not dropped as a dead store, as a memset before a free may be.
void Wipe(QString &text)
{
    if (text.isDetached() && !text.isEmpty())
        ::explicit_bzero(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
    text.squeeze();
    ScrubDeadStack();
}

void Wipe(QByteArray &bytes)
{
    if (bytes.isDetached() && !bytes.isEmpty())
        ::explicit_bzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
    bytes.squeeze();
    ScrubDeadStack();
}

// The stack first: clearing it goes through the C library's memset, whose registers then hold
// zeros at most, and are cleared after.
void ScrubDeadStack()
{
    clearStackBelowCaller();
    clearVectorRegisters();
}

} // namespace platform::SecretMemory
