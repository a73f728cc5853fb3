#pragma once
// Holds a cursor reply to the program's memory budget before any of it is decoded: each packet's
// rows are priced from its header and payload size (the packed record set they become), and a
// reply whose rows would pass the budget is refused with the message of a load stopped at the
// budget, none of its rows decoded. The rows a grid or list then makes of the record set are
// held to the budget row by row, as a local file's are. The budget is taken when the check is
// made, before the reply's first packet is decoded.
#include "platform/MemoryBudget.h"
#include "platform/cubesql/CubeSQLProtocol.h"

#include <QtCore/QtGlobal>

#include <cstdint>

namespace platform::cubesql {

struct CubeSQLReplyHeader;

class CubeSQLMemoryCheck {
public:
    // The failure to report when this packet's rows do not fit (nothing when they do).
    Failure admit(const CubeSQLReplyHeader &header, qsizetype payloadBytes);
    // What `rows` rows of `cols` values with `payloadBytes` of payload cost decoded.
    static int64_t decodedBytes(int64_t rows, int64_t cols, int64_t payloadBytes);

private:
    MemoryBudget budget_ = MemoryBudget::ForLoad();
    int64_t rows_ = 0;
    int64_t bytes_ = 0;
};

} // namespace platform::cubesql
