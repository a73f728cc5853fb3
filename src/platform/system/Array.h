#pragma once
// A growable array with checked indexes, as the runtime's arrays: indexes run from 0 to
// Ubound(); an index outside raises OutOfBoundsException. Where a feature keeps a
// placeholder in element 0 and its entries from 1 on, that is the feature's convention,
// documented where the array is declared.
#include "platform/system/RuntimeExceptions.h"

#include <cstdint>
#include <vector>

namespace platform {

// `Items` holds the elements: a std::vector, or a BlockArray for per-row data of large tables.
template <class T, class Items = std::vector<T>> class Array {
public:
    Array() = default;
    explicit Array(int64_t ubound) { Redim(ubound); }
    Array(std::initializer_list<T> items) : items_(items) {}

    int64_t Ubound() const { return int64_t(items_.size()) - 1; }
    int64_t Count() const { return int64_t(items_.size()); }
    bool empty() const { return items_.empty(); }

    T &operator[](int64_t i) { return items_[checked(i)]; }
    const T &operator[](int64_t i) const { return items_[checked(i)]; }
    T &at(int64_t i) { return items_[checked(i)]; }
    const T &at(int64_t i) const { return items_[checked(i)]; }

    void Append(T value) { items_.push_back(std::move(value)); }
    void Insert(int64_t i, T value)
    {
        if (i < 0 || i > Count())
            throw OutOfBoundsException();
        items_.insert(items_.begin() + i, std::move(value));
    }
    void Remove(int64_t i) { items_.erase(items_.begin() + checked(i)); }
    // Resizes so that the upper bound is `ubound` (-1 empties the array).
    void Redim(int64_t ubound) { items_.resize(size_t(ubound < -1 ? 0 : ubound + 1)); }
    void Clear() { items_.clear(); }
    // Index of the first element equal to `value`, or -1.
    int64_t IndexOf(const T &value) const
    {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == value)
                return int64_t(i);
        return -1;
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    Items &vector() { return items_; }
    const Items &vector() const { return items_; }

private:
    size_t checked(int64_t i) const
    {
        if (i < 0 || i >= Count())
            throw OutOfBoundsException();
        return size_t(i);
    }
    Items items_;
};

} // namespace platform
