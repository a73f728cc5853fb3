#pragma once
// An SQLite file layer that counts every call that changes a file (write, truncate, sync,
// delete) and, when armed, fails each one from the n-th on with an I/O error, as a disk that
// fills up or breaks midway would. While an instance lives it is SQLite's default layer, in the
// system SQLite and in SQLCipher (when that library loads), so every connection opened in that
// time, the program's own and the encryption's included, goes through it; reads and locks pass
// straight through to each library's own layer.
//
// Used to run a path that changes a file once per step, failing at that step, and check the
// file after each run.
#include <atomic>
#include <vector>

struct sqlite3_vfs;

class FailingVfs {
public:
    FailingVfs();
    ~FailingVfs();
    FailingVfs(const FailingVfs &) = delete;
    FailingVfs &operator=(const FailingVfs &) = delete;

    // Counts from zero and fails nothing.
    void countOnly();
    // Counts from zero; the `n`-th changing call from now (n >= 1) and every one after it fail.
    void failFrom(int n);
    // Changing calls seen since the last countOnly/failFrom.
    int calls() const { return calls_.load(); }
    // Whether a call has been failed since the last countOnly/failFrom.
    bool injected() const { return injected_.load(); }

    // For the file layer's callbacks: whether this changing call fails.
    bool nextCallFails();

private:
    struct Installed;
    std::vector<Installed> installed_;
    std::atomic<int> calls_{0};
    std::atomic<int> failFrom_{0};
    std::atomic<bool> injected_{false};
};
