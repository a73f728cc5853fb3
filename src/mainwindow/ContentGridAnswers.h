#pragma once
// What the window's grids ask of it about content rows (GridOwner.h), answered by the Content
// page, which keeps the record writes and the single-record view they depend on. The page
// stands above the window and implements this; the window's GridOwner answers forward to it.
#include "grid/GridCell.h"

#include <cstdint>
#include <optional>

class listboxcanvasClass;

class ContentGridAnswers {
public:
    // True while the content grid's edit row is a new record not yet written.
    virtual bool isAddingARecord() const = 0;
    // The stored value behind a content cell the grid shows in another form (StoredCellValue.cpp).
    virtual std::optional<GridCell> storedValue(const listboxcanvasClass &grid, int64_t row, int64_t col) = 0;
    // What the user typed into a content cell in an edit the file refused, offered once.
    virtual std::optional<GridCell> refusedValue(const listboxcanvasClass &grid, int64_t row, int64_t col) = 0;
    // Opens the single-record view on that row of the content grid.
    virtual void showRecordInSingleView(int64_t row) = 0;

protected:
    ~ContentGridAnswers() = default;
};
