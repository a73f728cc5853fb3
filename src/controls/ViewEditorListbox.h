#pragma once
// The trigger page's list: the platform list box plus the cell
// last clicked (`editrow`, `editcolumn`), which the window's CellClick handlers write and the
// text viewer sheet reads on a double click.
//
// A refill (all rows deleted, or the column count set) forgets the remembered cell (-1, -1):
// it named a cell of the old contents. A double click is passed on to the window only while
// the remembered cell exists, so a double click below the rows of a refilled list does
// nothing instead of handing the sheet a cell that is not there.
#include "controls/ListCellSource.h"
#include "platform/sqlite/DatabaseValue.h"
#include "platform/ui/Listbox.h"

#include <cstdint>

class ViewEditorListbox : public platform::Listbox, public ListCellSource {
    Q_OBJECT
public:
    explicit ViewEditorListbox(QWidget *parent = nullptr);
    ~ViewEditorListbox() override;

    // True while (editrow, editcolumn) names a cell of the list as it is now.
    bool HasEditCell() const override;
    QString Cell(int row, int column) const override { return platform::Listbox::Cell(row, column); }

    // A cell that holds SQL NULL. Its text stays the list's word for NULL (what exports write);
    // the mark, kept in the cell's tag, is what tells it from a text that reads the same, so
    // only a real NULL is drawn as the NULL picture.
    void setCellNull(int row, int column);
    // The cell tags of a NULL and of kept bytes, for rows made away from the list (AddRows).
    static QVariant nullTag();
    static QVariant bytesTag(const QString &text, const QByteArray &bytes);
    bool CellIsNull(int row, int column) const override;
    QString FullCell(int row, int column) const override;
    std::optional<QByteArray> BlobBytes(int row, int column) const override;

    // A value whose text cannot carry its bytes (a blob, text in another encoding) keeps
    // them beside the text it is shown with, so that an export writes them unconverted.
    void setCellBytes(int row, int column, const QByteArray &bytes);
    // The bytes kept for the cell while it still shows the text they were kept with;
    // otherwise the cell's text in UTF-8.
    QByteArray CellBytes(int row, int column) const;

    // The stored value a cell shows, kept beside its text (and the bytes an export writes,
    // `bytes`), so that sorts and sums work on the value itself, never on its shown text.
    void setCellValue(int row, int column, const platform::DatabaseValue &value, const QByteArray &bytes);
    // The value kept for the cell while it still shows the text it was kept with; NULL for a
    // NULL cell; otherwise the cell's text as a text value.
    platform::DatabaseValue CellValue(int row, int column) const;

protected:
    void contentsReset() override;
    void raiseDoubleClick() override;
};
