#pragma once
// Holds a cursor reply to the program's memory budget before any of it is read: each packet is
// priced from its header alone (its payload's size inflated), at what its rows and columns cost
// once decoded into a record set or a result list, plus what reading it holds for a moment (its
// value sizes; the payload itself is read piece by piece), and each value and column name as
// it is read, before it is inflated (mostBytesEach). A reply that would pass
// the budget is refused with the message of a load stopped at the budget, none of its rows
// decoded. The rows a grid or list then makes of the record set are held to the budget row by
// row, as a local file's are. The budget is taken when the check is made, before the reply's
// first packet is read.
#include "platform/memory/MemoryBudget.h"
#include "platform/cubesql/CubeSQLProtocol.h"

#include <QtCore/QtGlobal>

#include <cstdint>

namespace platform::cubesql {

struct CubeSQLReplyHeader;

class CubeSQLMemoryCheck {
public:
    // What a column costs: its type, name and declared type in the record set, and its heading,
    // width, header section and column model on the SQL page (a one-row result of 32,767 columns
    // shown there holds about 650 bytes a column).
    static constexpr int64_t kBytesPerColumn = 640;

    // The failure to report when this packet does not fit (nothing when it does). The first
    // packet admitted brings the columns.
    Failure admit(const CubeSQLReplyHeader &header, qsizetype payloadBytes);
    // What `rows` rows of `cols` values with `payloadBytes` of (inflated) payload cost decoded
    // and shown, the columns themselves left out.
    static int64_t decodedBytes(int64_t rows, int64_t cols, int64_t payloadBytes);

    // The most bytes one value or column name may have: reading it holds its bytes once more,
    // for a moment, than its packet was priced at (a name's bytes beside its text, two bytes a
    // character; a value beside the row made of it), and the budget must leave room for that
    // beside what the packets admitted so far were priced at.
    qsizetype mostBytesEach() const;
    // The failure to report for a value or name larger than that.
    static Failure tooLarge(qsizetype most);

private:
    MemoryBudget budget_ = MemoryBudget::ForLoad();
    int64_t rows_ = 0;
    int64_t bytes_ = 0;
    bool columnsPriced_ = false;
};

} // namespace platform::cubesql
