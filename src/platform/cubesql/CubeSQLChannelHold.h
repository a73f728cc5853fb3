#pragma once
// Holds a connection's channel for one exchange (CubeSQLChannel::inUse). A window that closes
// while another caller holds the channel owes the server its goodbye rather than waiting for
// its turn (CubeSQLChannel::oweGoodbye): taking the channel pays a goodbye owed meanwhile
// first, so that the exchange finds the connection closed, and giving it back pays one owed
// while it was held, so that the goodbye goes out right behind the request in flight.
#include <mutex>

namespace platform::cubesql {

class CubeSQLChannel;

class CubeSQLChannelHold {
public:
    explicit CubeSQLChannelHold(CubeSQLChannel &channel);
    // Takes the channel only when it is free (owns() tells).
    CubeSQLChannelHold(CubeSQLChannel &channel, std::try_to_lock_t);
    ~CubeSQLChannelHold();
    CubeSQLChannelHold(const CubeSQLChannelHold &) = delete;
    CubeSQLChannelHold &operator=(const CubeSQLChannelHold &) = delete;

    bool owns() const { return lock_.owns_lock(); }

    // Pays an owed goodbye now if the channel is free; else its holder pays it on giving it
    // back. Any thread; never waits for the channel.
    static void payWhenFree(CubeSQLChannel &channel);

private:
    CubeSQLChannel &channel_;
    std::unique_lock<std::mutex> lock_;
};

} // namespace platform::cubesql
