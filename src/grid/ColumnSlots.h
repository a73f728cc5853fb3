#pragma once
// A per-column setting of the grid (kind, alignment, read-only check boxes), one slot per
// column from 0. It starts with the slots 0 to 200 and grows when a slot past its end is
// written, so a grid holds as many columns as its table has; reading a slot past the end
// gives the default value. A negative column raises OutOfBoundsException.
#include "platform/system/RuntimeExceptions.h"

#include <cstdint>
#include <deque>

template <class T> class ColumnSlots {
public:
    explicit ColumnSlots(int64_t ubound = 200) : slots_(size_t(ubound + 1), T{}) {}

    int64_t Ubound() const { return int64_t(slots_.size()) - 1; }

    T &operator[](int64_t column)
    {
        if (column < 0)
            throw platform::OutOfBoundsException();
        if (column > Ubound())
            slots_.resize(size_t(column + 1), T{});
        return slots_[size_t(column)];
    }
    T operator[](int64_t column) const
    {
        if (column < 0)
            throw platform::OutOfBoundsException();
        return column > Ubound() ? T{} : slots_[size_t(column)];
    }

private:
    std::deque<T> slots_;
};
