#pragma once
// Carries a result's rows of values from the thread that reads them from the database to
// threads of their own that make them into list rows, which are kept in the order they were
// read. Reading and making then run side by side: on a large result the making (each value's
// display text) costs about twice the reading, so two threads make while one reads.
//
// The reader adds rows one at a time; they travel in chunks (a small first one, so that the
// first rows show at once; a chunk of wide rows holds fewer of them), at most a few chunks ahead
// of the makers, so the values waiting stay few. A chunk is made whole on one thread (`make`, with that thread's own state; the threads
// take the chunks in turn, the same ones at every run), then waits for the chunks before it to
// be kept, and is kept (`keep`) on that thread in its turn. The value rows come back to the
// reader once made, with their buffers, for the next rows.
//
//   reader:    Add ... Add (chunk 1 queued) ... Add (chunk 2 queued) ... Finish (waits)
//   thread A:           make chunk 1 -> keep chunk 1 ...             make chunk 3 -> (turn) keep
//   thread B:                     make chunk 2 -> (waits for 1) keep chunk 2 ...
//
// A result smaller than the first chunk is made and kept by Finish on the reader's thread.
// Whatever `make` or `keep` throws ends the making and is thrown again by Finish.
#include "grid/GridRow.h"
#include "platform/sqlite/RecordSet.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ValueRowLine {
public:
    using ValueRow = std::vector<platform::DatabaseValue>;
    // Makes the rows of `values` into `made`, with the state of thread `worker`; false when
    // memory ran out (the rows made so far are whole).
    using Make = std::function<bool(std::vector<ValueRow> &values, std::vector<GridRow> &made, int worker)>;
    // Keeps a chunk's made rows, chunk after chunk in the order read; `outOfMemory` as make said.
    using Keep = std::function<void(std::vector<GridRow> &made, bool outOfMemory)>;

    static constexpr int kWorkers = 2;

    ValueRowLine(Make make, Keep keep);
    // Rows still queued are dropped; chunks being made are finished first.
    ~ValueRowLine();
    ValueRowLine(const ValueRowLine &) = delete;
    ValueRowLine &operator=(const ValueRowLine &) = delete;

    // The reader's thread: takes the row's values over and leaves `values` holding a row that
    // was made already (buffers to read the next values into), or empty.
    void Add(ValueRow &values);
    // The reader's thread: returns once every row added has been made and kept.
    void Finish();

private:
    struct Chunk {
        std::vector<ValueRow> values;
        std::vector<GridRow> made;
        uint64_t number = 0;
        bool outOfMemory = false;
    };

    void send();
    void makeHere();
    void run(int worker);
    void makeAndKeep(Chunk &chunk, int worker, std::unique_lock<std::mutex> &lock);
    void keepSpare(std::vector<ValueRow> &rows);

    const Make make_;
    const Keep keep_;
    std::vector<ValueRow> filling_; // the reader's only
    size_t fillingValues_ = 0;      // the reader's only: the values in filling_
    std::vector<ValueRow> reuse_;   // the reader's only: made rows to read into
    uint64_t sent_ = 0;             // the reader's only
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Chunk> queued_;    // this and the rest under mutex_
    std::vector<ValueRow> spare_; // made rows back for the reader
    int busy_ = 0;                // chunks taken and not yet kept
    uint64_t kept_ = 0;           // chunks kept (or dropped) in turn
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::vector<std::thread> threads_; // started with the first chunk
};
