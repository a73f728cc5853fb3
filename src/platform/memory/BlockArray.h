#pragma once
// A sequence in fixed chunks of one large-page block each (platform::BlockPool), for what a
// large table keeps per row on the user-interface thread: growing never moves or copies what is
// there, fresh memory is faulted in once per large page instead of once per 4 KB, and the blocks
// of a sequence let go serve the next one. A short sequence lives in one buffer from the C
// library that doubles up to kSmallBytes, so the many small lists cost little.
// Indexes are not checked (as a std::vector's operator[]); inserting or erasing moves the
// elements after the place, as a vector does. Any thread, one at a time.
#include "platform/memory/BlockPool.h"

#include <algorithm>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace platform {

template <class T> class BlockArray {
    static_assert(BlockPool::kBlockBytes % sizeof(T) == 0, "elements must tile a block");

    template <bool Const> class Iter;

public:
    static constexpr size_t kChunk = BlockPool::kBlockBytes / sizeof(T);
    static constexpr size_t kSmallBytes = size_t(64) * 1024;

    using value_type = T;
    using size_type = size_t;
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    BlockArray() = default;
    BlockArray(std::initializer_list<T> items)
    {
        reserve(items.size());
        for (const T &item : items)
            push_back(item);
    }
    BlockArray(const BlockArray &other)
    {
        reserve(other.size_);
        other.forEachRun(0, other.size_, [this](const T *from, size_t count) {
            for (size_t i = 0; i < count; ++i)
                push_back(from[i]);
        });
    }
    BlockArray(BlockArray &&other) noexcept
        : chunks_(std::move(other.chunks_)), size_(std::exchange(other.size_, 0)),
          firstCapacity_(std::exchange(other.firstCapacity_, 0))
    {
        other.chunks_.clear();
    }
    BlockArray &operator=(const BlockArray &other)
    {
        if (this != &other)
            *this = BlockArray(other);
        return *this;
    }
    BlockArray &operator=(BlockArray &&other) noexcept
    {
        if (this != &other) {
            clear();
            chunks_ = std::move(other.chunks_);
            other.chunks_.clear();
            size_ = std::exchange(other.size_, 0);
            firstCapacity_ = std::exchange(other.firstCapacity_, 0);
        }
        return *this;
    }
    ~BlockArray() { clear(); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return chunks_.empty() ? 0 : firstCapacity_ + (chunks_.size() - 1) * kChunk; }

    T &operator[](size_t i) { return chunks_[i / kChunk][i % kChunk]; }
    const T &operator[](size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
    T &front() { return (*this)[0]; }
    const T &front() const { return (*this)[0]; }
    T &back() { return (*this)[size_ - 1]; }
    const T &back() const { return (*this)[size_ - 1]; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    void reserve(size_t count)
    {
        if (count <= capacity())
            return;
        if (firstCapacity_ < kChunk)
            regrowFirst(count);
        while (capacity() < count)
            chunks_.push_back(static_cast<T *>(BlockPool::Take()));
    }

    void push_back(const T &value) { emplace_back(value); }
    void push_back(T &&value) { emplace_back(std::move(value)); }
    template <class... Args> T &emplace_back(Args &&...args)
    {
        if (size_ == capacity()) {
            // Made before growing: the arguments may be elements that growing moves.
            T value(std::forward<Args>(args)...);
            reserve(size_ + 1);
            return *new (&(*this)[size_++]) T(std::move(value));
        }
        return *new (&(*this)[size_++]) T(std::forward<Args>(args)...);
    }

    // New elements are value-initialised (zeros for numbers); blocks no element needs any more
    // go back to the pool, and an empty array holds no memory at all.
    void resize(size_t count)
    {
        if (count > size_) {
            reserve(count);
            forEachRun(size_, count, [](T *from, size_t n) { std::uninitialized_value_construct_n(from, n); });
        } else {
            forEachRun(count, size_, [](T *from, size_t n) { std::destroy_n(from, n); });
        }
        size_ = count;
        releaseSpareChunks();
    }
    void clear() { resize(0); }
    // Grows to `count` as resize() does, the new elements [size(), count) value-initialised by
    // `spread(make)`, which must call make(first, last) over that range, each element once, on
    // threads of its own if it likes, before it returns: fresh memory is first touched where the
    // work on it runs, not all on one thread.
    template <class Spread> void growSpread(size_t count, Spread spread)
    {
        if (count <= size_)
            return resize(count);
        reserve(count);
        spread([this](size_t first, size_t last) {
            forEachRun(first, last, [](T *from, size_t n) { std::uninitialized_value_construct_n(from, n); });
        });
        size_ = count;
    }

    iterator insert(const_iterator at, T value)
    {
        const size_t place = at.index();
        if (place == size_) {
            emplace_back(std::move(value));
            return {this, place};
        }
        emplace_back(std::move(back()));
        for (size_t i = size_ - 2; i > place; --i)
            (*this)[i] = std::move((*this)[i - 1]);
        (*this)[place] = std::move(value);
        return {this, place};
    }
    iterator erase(const_iterator at)
    {
        const size_t place = at.index();
        for (size_t i = place; i + 1 < size_; ++i)
            (*this)[i] = std::move((*this)[i + 1]);
        resize(size_ - 1);
        return {this, place};
    }

private:
    // Calls `run(pointer, count)` for the elements first..last-1, one run per chunk.
    template <class Run> void forEachRun(size_t first, size_t last, Run run) const
    {
        while (first < last) {
            const size_t inChunk = first % kChunk;
            const size_t count = std::min(last - first, kChunk - inChunk);
            run(chunks_[first / kChunk] + inChunk, count);
            first += count;
        }
    }

    bool firstIsSmall() const { return firstCapacity_ < kChunk; }

    // The first chunk, still a buffer of its own, made to hold `count` (a whole block once it
    // would pass kSmallBytes); the elements move over.
    void regrowFirst(size_t count)
    {
        size_t room = std::max<size_t>({count, firstCapacity_ * 2, 16});
        if (room * sizeof(T) > kSmallBytes)
            room = kChunk;
        T *grown = room == kChunk ? static_cast<T *>(BlockPool::Take())
                                  : static_cast<T *>(::operator new(room * sizeof(T)));
        if (!chunks_.empty()) {
            T *old = chunks_[0];
            std::uninitialized_move_n(old, size_, grown);
            std::destroy_n(old, size_);
            ::operator delete(old);
            chunks_[0] = grown;
        } else {
            chunks_.push_back(grown);
        }
        firstCapacity_ = room;
    }

    void releaseSpareChunks()
    {
        const size_t needed = size_ == 0 ? 0 : (size_ - 1) / kChunk + 1;
        while (chunks_.size() > needed) {
            T *chunk = chunks_.back();
            chunks_.pop_back();
            if (chunks_.empty() && firstIsSmall())
                ::operator delete(chunk);
            else
                BlockPool::Give(chunk);
        }
        if (chunks_.empty())
            firstCapacity_ = 0;
    }

    std::vector<T *> chunks_;
    size_t size_ = 0;
    size_t firstCapacity_ = 0; // the first chunk's room; kChunk once it is a pool block
};

// A random-access position: the array and an index.
template <class T> template <bool Const> class BlockArray<T>::Iter {
    using Owner = std::conditional_t<Const, const BlockArray, BlockArray>;

public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const T *, T *>;
    using reference = std::conditional_t<Const, const T &, T &>;

    Iter() = default;
    Iter(Owner *owner, size_t index) : owner_(owner), index_(index) {}
    operator Iter<true>() const requires(!Const) { return {owner_, index_}; }

    size_t index() const { return index_; }
    reference operator*() const { return (*owner_)[index_]; }
    pointer operator->() const { return &(*owner_)[index_]; }
    reference operator[](difference_type n) const { return (*owner_)[size_t(difference_type(index_) + n)]; }

    Iter &operator++() { return ++index_, *this; }
    Iter operator++(int) { return {owner_, index_++}; }
    Iter &operator--() { return --index_, *this; }
    Iter operator--(int) { return {owner_, index_--}; }
    Iter &operator+=(difference_type n) { return index_ = size_t(difference_type(index_) + n), *this; }
    Iter &operator-=(difference_type n) { return *this += -n; }
    friend Iter operator+(Iter at, difference_type n) { return at += n; }
    friend Iter operator+(difference_type n, Iter at) { return at += n; }
    friend Iter operator-(Iter at, difference_type n) { return at -= n; }
    friend difference_type operator-(const Iter &a, const Iter &b)
    {
        return difference_type(a.index_) - difference_type(b.index_);
    }
    friend bool operator==(const Iter &a, const Iter &b) { return a.index_ == b.index_; }
    friend auto operator<=>(const Iter &a, const Iter &b) { return a.index_ <=> b.index_; }

private:
    Owner *owner_ = nullptr;
    size_t index_ = 0;
};

} // namespace platform
