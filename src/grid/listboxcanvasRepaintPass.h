#pragma once
// The working values of one full repaint of the grid, shared by its steps (header, column
// loop, rows, cells, closing steps). Made at the start of a paint and dropped at its end:
// nothing of it outlives the paint.
#include "grid/listboxcanvasClass.h"
#include "platform/ui/Graphics.h"

#include <vector>

struct listboxcanvasClass::RepaintPass {
    explicit RepaintPass(platform::Graphics &surface) : g(surface) {}

    platform::Graphics &g;              // the grid's own drawing surface
    int64_t headerHeight = 0;           // height of the header band picture
    std::vector<int64_t> leftEdges;     // left x of each visible column, in visible order
    size_t visibleColumn = 0;           // index into leftEdges of the column being drawn
    int64_t rowSpan = 0;                // rows scrollposition .. scrollposition + rowSpan
    int64_t lastColumn = -1;            // last column the column loop draws
    int64_t rowTop = 0;                 // top of the last row drawn (0 before any)
    bool rowDrawn = false;              // whether any row was drawn
    bool inactive = false;              // the owning window is inactive
    platform::PicturePtr dragImage;     // the dragged column as it looks, while dragging
    platform::PicturePtr backdropImage; // what lies under the dragged column's new place
};
