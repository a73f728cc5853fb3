#pragma once
// Turns the rows of a content load into grid rows on the load's own thread, as SQLite reads
// them: each value becomes its display text once, there, and is packed into the row's block, so
// the user-interface thread only appends finished rows and the result is never held twice.
//
// Made on the user-interface thread from the grid's columns and the settings of the moment
// (everything it reads later is its own copy, and it needs no window); fed by the query on the
// task thread. Finished rows are handed over in batches while the query still runs (the first
// batch is small, so that the first screenful shows at once); the completion takes them with
// TakeRows, during the query and after it:
//
//   task thread: Row ... Row -> batch full: hand over ... Flush (query over)
//   UI thread:        TakeRows ...        TakeRows ...         TakeRows (the rest)
//   Abandon (either thread): rows read from then on are counted, not made
//   the rows reach the memory budget (or memory runs out): Full, the rest are counted, not
//   read; the rows made so far are handed over as usual
//
// The display rules:
//   - slot 0: the row id when the window needs it (NULL when it is), else the first field's bytes; the hidden slot one past the shown columns: the
//     row id's text;
//   - NULL stays NULL (never the text "null"); Boolean columns "True"/"False" or "1"/"0" by
//     the setting; integers and REALs in their own type, shown as SQLite writes them ("1261.4",
//     "1.0"), the number itself kept for exports and writes; TIME columns the time part; every
//     other value its bytes as stored (a text in a numeric column too: it is a text, never read
//     as a number; a BLOB marked as one, whatever its bytes), a blank text an empty text.
#include "grid/CellCodec.h"
#include "grid/GridRow.h"
#include "platform/memory/LoadBudget.h"
#include "platform/sqlite/RowSink.h"

#include <QtCore/QStringList>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class ContentRowMaker : public platform::RowSink {
public:
    // How a shown column's values become texts.
    enum class Kind { Boolean, Time, Other };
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
    bool Full() const override { return full_.load(std::memory_order_relaxed); }
    // The grid has let go of the rows this load replaces (UI thread): once their memory is
    // back, what the rest holds is read for the budget (before, those rows still count).
    void GridEmptied() { budget_.Replaced(); }
    // What the threads allocate for this load's rows is counted here (MemoryBudget::CountingTo).
    std::atomic<int64_t> &BudgetAccount() { return budget_.Account(); }
    void Skip() override { ++rowsread; }

    // The rows handed over and not yet taken, moved out; any thread.
    std::vector<GridRow> TakeRows();
    // Hands over the rows still held back; the task thread calls it when the query is over.
    void Flush();
    // Nobody wants the rows any more (the window closes): no more are made or kept.
    void Abandon();

    // Read by the completion once the task thread has finished:
    // how many rows the query returned;
    int64_t rowsread = 0;
    // how many of them became rows (fewer than read when the load stopped at the budget);
    int64_t rowsmade = 0;
    // how many fields its result has;
    int64_t fieldcount = 0;
    // a shown column the result does not have: no row was made (the load shows none).
    bool missingcolumn = false;

private:
    void makeRow(const std::vector<platform::DatabaseValue> &values);
    void keep(GridRow row);
    void addRowId(const platform::DatabaseValue &rowid);
    void addBoolean(const platform::DatabaseValue &value);
    void addFirstColumn(const std::vector<platform::DatabaseValue> &values);
    void addValue(Kind kind, const platform::DatabaseValue &value);
    bool addNumberAsIs(const platform::DatabaseValue &value);
    void addStored(const platform::DatabaseValue &value);
    void addText(const QString &text);
    // A text or blob value whose text is empty or only blanks.
    bool isBlank(const platform::DatabaseValue &value) const;

    std::vector<Column> columns_; // index = grid column; 0 is handled apart
    std::vector<int64_t> fields_; // per column, its index in a row's values; -1 when absent
    CellCodec codec_;
    bool utf8_;
    bool needsRowId_;
    QByteArray trueText_; // a Boolean column's texts in the display encoding
    QByteArray falseText_;
    bool booleanWords_; // "True"/"False" rather than "1"/"0"
    GridRow::Builder builder_;
    std::vector<GridRow> batch_; // task thread only: made, not yet handed over
    size_t batchSize_;           // rows per hand-over, growing after the first
    std::mutex handoverMutex_;
    std::vector<GridRow> handedOver_; // guarded by handoverMutex_
    std::atomic<bool> abandoned_{false};
    // Taken when the load starts; reached, the maker is full.
    platform::LoadBudget budget_{true};
    int64_t lastRowBytes_ = 0; // task thread only: what the row kept last takes
    std::atomic<bool> full_{false};
};
