#pragma once
// What a grid reads from the window that owns it (the grid's parentwindow), and the one request
// it passes up to it. The owning window derives from this class and answers from its own
// state; a grid whose window is no GridOwner reads the window system's state instead and has
// no single-record view to open.
#include "grid/GridCell.h"

#include <cstdint>
#include <optional>

class listboxcanvasClass;

class GridOwner {
public:
    virtual ~GridOwner() = default;

    // The owner's own inactive flag: the grid draws its headings and selection greyed while
    // it is set.
    virtual bool GridOwnerIsInactive() const = 0;
    // The owner's alternate-row colour is dark, so the text of those rows is drawn white.
    // No window has such a colour yet.
    virtual bool GridOwnerHasDarkStripes() const { return false; }
    // True while the grid's edit row is a new record not yet written.
    virtual bool GridOwnerIsAddingARecord() const = 0;
    // A click at the left end of a content row asks the owner to show that record alone.
    virtual void ShowRecordInSingleView(int64_t row) = 0;
    // The value a cell of `grid` stands for where the grid shows it in another form (a TIME
    // without its date, a number rewritten): the in-place edit starts from that value, so
    // the shown form is never written back. Nothing when the cell shows its value as it is.
    virtual std::optional<GridCell> GridOwnerStoredValue(const listboxcanvasClass &grid, int64_t row, int64_t col)
    {
        (void)grid;
        (void)row;
        (void)col;
        return std::nullopt;
    }
    // What the user typed into this cell in an edit the file refused, offered once when the
    // cell is edited in place again; nothing otherwise.
    virtual std::optional<GridCell> GridOwnerRefusedValue(const listboxcanvasClass &grid, int64_t row, int64_t col)
    {
        (void)grid;
        (void)row;
        (void)col;
        return std::nullopt;
    }
};
