#pragma once
// The waits of the server connections the main windows make (platform/cubesql/CubeSQLIntervals.h):
// the client's own for a user's server, read when a window makes its connection, so that a test
// that shortens them gets a server's silence, an idle check or a goodbye over in about a second.
#include "platform/cubesql/CubeSQLIntervals.h"

namespace ServerIntervals {

inline platform::cubesql::CubeSQLIntervals &forNewConnections()
{
    static platform::cubesql::CubeSQLIntervals intervals;
    return intervals;
}

} // namespace ServerIntervals
