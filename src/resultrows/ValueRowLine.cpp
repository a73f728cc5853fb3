#include "resultrows/ValueRowLine.h"

#include <algorithm>
#include <iterator>

namespace {
// The first chunk is small, so that the first rows are made at once; later ones are larger, so
// that handing them over costs little. A chunk of wide rows ends at its count of values: a value
// waiting here costs some fifty bytes whatever it holds (a NULL too), and a row of 32,767
// columns is one and a half megabytes of them, so the values on their way stay a few megabytes.
constexpr size_t kFirstChunk = 64;
constexpr size_t kChunk = 1024;
constexpr size_t kFirstChunkValues = kFirstChunk * 64;
constexpr size_t kChunkValues = kChunk * 64;
// The reader waits while this many chunks wait for a maker.
constexpr size_t kChunksAhead = 4;
// Made rows kept for the reader to read into, their values' buffers with them.
constexpr size_t kSpareRows = 2 * kChunk;
constexpr size_t kSpareValues = 2 * kChunkValues;
} // namespace

ValueRowLine::ValueRowLine(Make make, Keep keep) : make_(std::move(make)), keep_(std::move(keep)) {}

ValueRowLine::~ValueRowLine()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queued_.clear();
    }
    changed_.notify_all();
    for (std::thread &thread : threads_)
        thread.join();
}

void ValueRowLine::Add(ValueRow &values)
{
    fillingValues_ += values.size();
    filling_.push_back(std::move(values));
    values.clear();
    if (!reuse_.empty()) {
        values = std::move(reuse_.back());
        reuse_.pop_back();
    }
    if (filling_.size() >= (sent_ == 0 ? kFirstChunk : kChunk) ||
        fillingValues_ >= (sent_ == 0 ? kFirstChunkValues : kChunkValues))
        send();
}

void ValueRowLine::send()
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return queued_.size() < kChunksAhead || failure_ || stopping_; });
        if (!failure_)
            queued_.push_back({std::move(filling_), {}, sent_, false});
        const size_t back = std::min(spare_.size(), kChunk);
        reuse_.insert(reuse_.end(), std::make_move_iterator(spare_.end() - qsizetype(back)),
                      std::make_move_iterator(spare_.end()));
        spare_.resize(spare_.size() - back);
        for (int worker = int(threads_.size()); worker < kWorkers; ++worker)
            threads_.emplace_back([this, worker] { run(worker); });
    }
    changed_.notify_all();
    filling_ = {};
    filling_.reserve(kChunk);
    fillingValues_ = 0;
    ++sent_;
}

void ValueRowLine::Finish()
{
    // A result smaller than the first chunk is made here, with no thread to start or wait for.
    if (threads_.empty()) {
        makeHere();
        return;
    }
    if (!filling_.empty())
        send();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queued_.empty() && busy_ == 0; });
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

// The first chunk, on the reader's thread, with worker 0's state (no thread runs yet).
void ValueRowLine::makeHere()
{
    Chunk chunk{std::move(filling_), {}, sent_, false};
    filling_ = {};
    if (chunk.values.empty())
        return;
    chunk.outOfMemory = !make_(chunk.values, chunk.made, 0);
    keep_(chunk.made, chunk.outOfMemory);
}

// Thread `worker` makes every kWorkers-th chunk, the same ones at every run of the same
// result: each thread packs rows in a memory of its own, so the same result always takes the
// same memory, and a result stopped at the memory budget always stops at the same row.
void ValueRowLine::run(int worker)
{
    const auto mine = [this, worker] {
        return std::find_if(queued_.begin(), queued_.end(),
                            [worker](const Chunk &chunk) { return chunk.number % kWorkers == uint64_t(worker); });
    };
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return mine() != queued_.end() || stopping_; });
        if (stopping_)
            return;
        const auto taken = mine();
        Chunk chunk = std::move(*taken);
        queued_.erase(taken);
        ++busy_;
        lock.unlock();
        changed_.notify_all(); // room for the reader's next chunk
        makeAndKeep(chunk, worker, lock);
        --busy_;
        ++kept_;
        keepSpare(chunk.values);
        changed_.notify_all();
    }
}

// Locked: as many of a chunk's rows as the spares have room for, by rows and by values.
void ValueRowLine::keepSpare(std::vector<ValueRow> &rows)
{
    const size_t width = rows.empty() ? 1 : std::max<size_t>(rows.front().size(), 1);
    const size_t room = std::min(kSpareRows, std::max<size_t>(kSpareValues / width, 1));
    const size_t taken = std::min(rows.size(), room > spare_.size() ? room - spare_.size() : 0);
    spare_.insert(spare_.end(), std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.begin() + qsizetype(taken)));
}

// Makes the chunk unlocked, waits for its turn and keeps it unlocked; returns locked.
void ValueRowLine::makeAndKeep(Chunk &chunk, int worker, std::unique_lock<std::mutex> &lock)
{
    std::exception_ptr failure;
    try {
        chunk.outOfMemory = !make_(chunk.values, chunk.made, worker);
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    changed_.wait(lock, [&] { return kept_ == chunk.number || stopping_; });
    if (!failure && !failure_ && !stopping_) {
        lock.unlock();
        try {
            keep_(chunk.made, chunk.outOfMemory);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
    }
    if (failure && !failure_) {
        failure_ = failure;
        queued_.clear();
    }
}
