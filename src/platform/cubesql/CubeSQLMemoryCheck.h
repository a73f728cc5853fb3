#pragma once
// Holds a cursor reply to the program's memory budget before any of it is read: each packet is
// priced from its header alone (its payload's size inflated), at what its rows and columns cost
// once decoded into a record set or a result list, plus what reading it holds for a moment (its
// value sizes; the payload itself is read piece by piece). A reply that would pass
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

private:
    MemoryBudget budget_ = MemoryBudget::ForLoad();
    int64_t rows_ = 0;
    int64_t bytes_ = 0;
    bool columnsPriced_ = false;
};

} // namespace platform::cubesql
