#pragma once
// The order in which the grid's rows sort by one column, ascending or descending, as SQLite's
// ORDER BY puts them (platform/ValueOrder): NULL, then the numbers by their exact value (an
// integer beside a REAL compared exactly), then the texts in the column's collation (BINARY byte
// by byte, NOCASE with ASCII letters folded, RTRIM without trailing blanks), then the BLOBs byte
// by byte, whatever the column's kind: a text that reads as a number is still a text. A list that
// shows a summary in place of a value (a BLOB's "[BLOB n bytes] ...", a long text cut short) and
// keeps the value's bytes beside it sorts by those bytes, as ORDER BY does. Rows with
// equal values keep their order. NULL comes before every value ascending and after every value
// descending.
//
// Each value's key is made once (a number's value; a text's first eight bytes in the collation's
// form and its length: TextSortKey); the keys of a share of the rows are sorted on the thread
// that made them, and the shares merged in one pass, pieces of the order on threads of their own:
// O(n log n) for n rows. Texts whose keys tie are put in order by their next bytes afterwards,
// run by run (TextTies), never by comparisons that read rows, so a column whose texts begin alike
// costs a pass over its rows for every eight bytes they share. The first rows of the order can be
// had before the rest (the keys up to theirs, the ties among them settled the same way).
#include "grid/CellCodec.h"
#include "platform/sqlite/ValueOrder.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <vector>

class GridCellArray;
class QObject;

namespace GridSort {

// What a sort takes at its peak for each row, beside the rows themselves (its keys, their merge,
// the order and the rows' handles in that order): the memory budget keeps this free for every
// row it lets a load keep, so that a grid stopped at the budget can still be sorted.
constexpr int64_t kPeakBytesPerRow = 64;

// How a column's texts compare, as its COLLATE clause says.
using Collation = platform::Collation;
// The collation a COLLATE clause's name stands for (any case); BINARY for any other name.
Collation collationNamed(const QString &name);

// New row i is old row result[i]. A column outside the array raises OutOfBoundsException
// (when there are rows).
// `nullText` and `numeric` are no longer read: NULL cells go to their end, and a value sorts by
// its own type. The last `keptAtEnd` rows (a
// total's rows) take no part: they stay where they are, after the others.
std::vector<int64_t> rowOrder(const GridCellArray &cells, int64_t column, bool numeric, bool descending,
                              const CellCodec &codec, const QString &nullText = CellCodec::nullMarker(),
                              Collation collation = Collation::Binary, int64_t keptAtEnd = 0);

// One sort: the column, its direction and collation, and how many last rows (a total's) stay
// where they are. `keptBytesFrom`, when above 0, is where a row keeps the stored bytes of the
// values it shows otherwise (a result list's: column c's bytes in cell keptBytesFrom + c, where
// the row has that cell and it is not NULL); a text or BLOB sorts by those.
struct Request {
    int64_t column = 0;
    bool numeric = false;
    bool descending = false;
    Collation collation = Collation::Binary;
    int64_t keptAtEnd = 0;
    int64_t keptBytesFrom = 0;
};

// rowOrder's order for one request.
std::vector<int64_t> rowOrder(const GridCellArray &cells, const Request &request, const CellCodec &codec);

// The first `count` rows of rowOrder's order (fewer when there are fewer rows), found without
// ordering the rest.
std::vector<int64_t> leadingRows(const GridCellArray &cells, const Request &request, const CellCodec &codec,
                                 int64_t count);

// What a sort on its own thread hands back: the rows in their new order, that order (of the
// first screen, its leading rows alone), and the version of the rows it sorted (a list whose
// rows changed meanwhile drops the result).
struct SortedRows {
    GridCellArray &rows;
    const std::vector<int64_t> &order;
    uint64_t version;
};

// Sorts a snapshot of `cells` (shared, not copied) on a thread of its own, so that the window
// keeps answering: the keys, the order and the rows in that order are made there. `arrived`
// runs on the user-interface thread while `receiver` exists; the rows it does not take are let
// go on a thread too, so nothing there grows with the rows.
void inBackground(const GridCellArray &cells, int64_t column, bool numeric, bool descending, const CellCodec &codec,
                  const QString &nullText, QObject *receiver, std::function<void(SortedRows &)> arrived,
                  Collation collation = Collation::Binary, int64_t keptAtEnd = 0);

// As above, and first, unless `firstRows` is half the rows or more or those rows tie on their
// keys with hundreds of thousands of others (texts that all begin alike: finding them would cost
// what the whole order does): the rows with the first `firstRows` of the order at the top and
// every other row as it stood, for `firstArrived`, so that the screen the user sees is sorted
// before the whole order is made. The whole order comes to `arrived` after it; its first rows
// are the same.
void inBackground(const GridCellArray &cells, const Request &request, const CellCodec &codec, QObject *receiver,
                  int64_t firstRows, std::function<void(SortedRows &)> firstArrived,
                  std::function<void(SortedRows &)> arrived);

} // namespace GridSort
