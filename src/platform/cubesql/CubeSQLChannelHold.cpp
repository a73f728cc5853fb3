#include "platform/cubesql/CubeSQLChannelHold.h"

#include "platform/cubesql/CubeSQLChannel.h"

namespace platform::cubesql {

CubeSQLChannelHold::CubeSQLChannelHold(CubeSQLChannel &channel) : channel_(channel), lock_(channel.inUse)
{
    channel_.payGoodbye();
}

CubeSQLChannelHold::CubeSQLChannelHold(CubeSQLChannel &channel, std::try_to_lock_t)
    : channel_(channel), lock_(channel.inUse, std::try_to_lock)
{
    if (owns())
        channel_.payGoodbye();
}

CubeSQLChannelHold::~CubeSQLChannelHold()
{
    if (!owns())
        return;
    lock_.unlock();
    payWhenFree(channel_);
}

// The goodbye is owed before the channel is tried, and every holder looks for one after giving
// the channel back: whichever holds it last pays, and none can miss it.
void CubeSQLChannelHold::payWhenFree(CubeSQLChannel &channel)
{
    while (channel.goodbyeOwed()) {
        std::unique_lock lock(channel.inUse, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        channel.payGoodbye();
    }
}

} // namespace platform::cubesql
