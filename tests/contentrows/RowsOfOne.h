#pragma once
// One result row through a content load's row maker, and the grid rows it hands over once the
// query has ended.
#include "contentrows/ContentRowMaker.h"

#include <vector>

inline std::vector<GridRow> rowsOfOne(ContentRowMaker &maker, std::vector<platform::DatabaseValue> &values)
{
    maker.Row(values);
    maker.Flush();
    return maker.TakeRows();
}
