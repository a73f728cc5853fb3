#pragma once
// One value of the grid: the value's bytes as they came from the database or were typed,
// and whether it is SQL NULL. The text shown is the bytes read in the grid's display
// encoding, so the text "nul" and NULL are different values.
#include <QtCore/QByteArray>

class GridCell {
public:
    QByteArray bytes;
    bool isnull = false;

    static GridCell Null()
    {
        GridCell cell;
        cell.isnull = true;
        return cell;
    }
    bool operator==(const GridCell &) const = default;
};
