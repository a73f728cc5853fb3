#pragma once
// One value of the grid: the value's bytes as they came from the database or were typed,
// and whether it is SQL NULL. The text shown is the bytes read in the grid's display
// encoding, so the text "nul" and NULL are different values.
//
// A REAL keeps its own number beside the text it shows as (its one text, which reads back as
// the same double): putting the cell back in the grid keeps it a REAL.
// An integer keeps its number as well, so that it stays an integer where it is put back. A
// number's text is ASCII whatever the grid's display encoding: a number has no bytes in any.
#include <QtCore/QByteArray>

#include <cstdint>
#include <optional>

class GridCell {
public:
    QByteArray bytes;
    bool isnull = false;
    std::optional<double> real = std::nullopt;
    std::optional<int64_t> integer = std::nullopt;
    // A BLOB: its bytes are shown, copied and edited as bytes, never as text, whatever they are.
    bool blob = false;

    static GridCell Null()
    {
        GridCell cell;
        cell.isnull = true;
        return cell;
    }
    static GridCell Blob(const QByteArray &bytes)
    {
        GridCell cell;
        cell.bytes = bytes;
        cell.blob = true;
        return cell;
    }
    static GridCell Real(double value);
    static GridCell Integer(int64_t value);
    bool isNumber() const { return real || integer; }
    // The value's own bytes: a REAL's text that reads back as the very same number, any other
    // cell its bytes.
    QByteArray valueBytes() const;
    bool operator==(const GridCell &) const = default;
};
