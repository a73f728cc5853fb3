#pragma once
// What the cell text viewer reads from a result list: the cell last clicked (`editrow`,
// `editcolumn`, which the window's CellClick handlers write), its text and whether it holds
// SQL NULL. The query page's compact result list and the item lists of the view and trigger
// pages both offer it, so that the viewer opens on either.
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

#include <cstdint>

class ListCellSource {
public:
    virtual ~ListCellSource() = default;

    int64_t editrow = 0;
    int64_t editcolumn = 0;

    // True while (editrow, editcolumn) names a cell of the list as it is now.
    virtual bool HasEditCell() const = 0;
    virtual QString Cell(int row, int column) const = 0;
    virtual bool CellIsNull(int row, int column) const = 0;
    // The whole value of a cell for the viewer: a cell shows only the start of a long text and
    // a summary of a BLOB.
    virtual QString FullCell(int row, int column) const { return Cell(row, column); }
    // The bytes of a cell that shows a BLOB, which a viewer shows as hex only where it is seen
    // (their whole hex is what FullCell gives); nothing for any other cell.
    virtual std::optional<QByteArray> BlobBytes(int, int) const { return std::nullopt; }
};
