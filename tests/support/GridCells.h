#pragma once
// Reading and editing a grid by its headings, as tests of the pages that show a table do.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

class listboxcanvasClass;

namespace GridCells {

// The column with this heading; 0 (with a test failure) when there is none.
int64_t column(const listboxcanvasClass &grid, const QString &heading);
// Every row's text in the column with this heading.
QStringList texts(const listboxcanvasClass &grid, const QString &heading);
// Types `text` into a cell as the grid's edit handlers record it: the cell, its column marked
// changed, the row being edited.
void type(listboxcanvasClass &grid, int64_t row, int64_t column, const QString &text);

} // namespace GridCells
