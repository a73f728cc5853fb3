#pragma once
// Turns the rows of a content load into grid rows on the load's own thread, as SQLite reads
// them: each value becomes its display text once, there, and is packed into the row's block, so
// the user-interface thread only appends finished rows and the result is never held twice.
//
// Made on the user-interface thread from the grid's columns and the settings of the moment
// (everything it reads later is its own copy, and it needs no window); fed by the query on the
// task thread; its rows are then taken by the completion. The display rules:
//   - slot 0: the row id when the window needs it (NULL when it is), else the first field's bytes; the hidden slot one past the shown columns: the
//     row id's text;
//   - NULL stays NULL (never the text "null"); Boolean columns "True"/"False" or "1"/"0" by
//     the setting; numeric columns by ContentCellText::numericText; TIME columns the time
//     part; other columns their bytes as stored, a blank value an empty text.
#include "grid/CellCodec.h"
#include "grid/GridRow.h"
#include "platform/RowSink.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

class ContentRowMaker : public platform::RowSink {
public:
    // How a shown column's values become texts.
    enum class Kind { Boolean, Numeric, Time, Other };
    // A shown column: the heading that names its field in the result, and its kind.
    struct Column {
        QString heading;
        Kind kind = Kind::Other;
    };

    // `columns` in grid order; column 0's entry is not used (slot 0 is the row id or the
    // first field).
    ContentRowMaker(std::vector<Column> columns, const CellCodec &codec, bool needsRowId,
                    const QString &booleanFieldFormat);

    void Columns(const QStringList &names) override;
    void Row(std::vector<platform::DatabaseValue> &values) override;

    // The rows made so far; the completion moves them into the grid.
    std::vector<GridRow> rows;
    // How many rows the query returned.
    int64_t rowsread = 0;
    // A shown column the result does not have: no row was made (the load shows none).
    bool missingcolumn = false;

private:
    void addRowId(const platform::DatabaseValue &rowid);
    void addFirstColumn(const std::vector<platform::DatabaseValue> &values);
    void addValue(Kind kind, const platform::DatabaseValue &value);
    void addText(const QString &text);
    bool isBlank(const platform::DatabaseValue &value) const;

    std::vector<Column> columns_; // index = grid column; 0 is handled apart
    std::vector<int64_t> fields_; // per column, its index in a row's values; -1 when absent
    CellCodec codec_;
    bool utf8_;
    bool needsRowId_;
    QString booleanFieldFormat_;
    GridRow::Builder builder_;
};
