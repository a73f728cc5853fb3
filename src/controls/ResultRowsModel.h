#pragma once
// The rows of a result list as a table model: each row one packed block of cells (GridRow, as
// the content grid keeps its rows), holding the cells' display texts in UTF-8 and their NULL
// marks, so that a million-row result costs about its text and arrives in batches made on a
// task's thread. The view asks for the text of the rows it shows only.
//
// Row layout, for a result of n columns: cells 0..n-1 hold the texts shown (a NULL cell is
// marked NULL and shows the list's word for NULL, "null"). A row with a value whose text cannot
// give its bytes back (a blob, bytes that are not UTF-8 in the display encoding) has n more
// cells: cell n + c holds the bytes of column c, or is NULL when column c has none kept.
#include "grid/GridCellArray.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class ResultRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultRowsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Empties the rows and sets the column count (at least one) and headings.
    void Reset(int columns);
    void Clear();
    QString Heading(int column) const;
    void setHeading(int column, const QString &text);
    // The first headings from column 0 on, in one change (a wide result's columns at once).
    void setHeadings(const QStringList &headings);

    // Appends rows packed elsewhere (a task's batches); they are moved out of `rows`.
    void AppendRows(std::vector<GridRow> &rows);
    // Appends a row of texts (the rest of its cells empty); returns its index.
    int AppendTextRow(const QStringList &cells);

    int Rows() const { return int(cells_.RowCount()); }
    int Columns() const { return columns_; }
    QString Text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    bool IsNull(int row, int column) const;
    void setNull(int row, int column);
    // The bytes kept for the cell, or else its text in UTF-8.
    QByteArray Bytes(int row, int column) const;

    // New row i is the old row order[i]; views keep their selection on the rows that moved.
    void PutRowsInOrder(const std::vector<int64_t> &order);
    // The same, with the rows already put in that order elsewhere (a sort's thread): taken at no
    // cost. `sorted` must hold this model's rows as they are now (Version unchanged).
    void TakeSortedRows(GridCellArray &sorted, const std::vector<int64_t> &order);
    // The rows, for a snapshot (copies share them) and its version.
    const GridCellArray &Cells() const { return cells_; }
    uint64_t Version() const { return cells_.Version(); }

    // The word a NULL cell shows.
    static QString nullText() { return QStringLiteral("null"); }

private:
    void reorder(const std::vector<int64_t> &order, const std::function<void()> &move);

    GridCellArray cells_;
    int columns_ = 1;
    QStringList headings_;
};
