#pragma once
// The address-space limit of this process (`ulimit -v`), set `room` bytes above what it uses now
// and put back when the object goes.
#include "support/ProcessMemory.h"

#include <sys/resource.h>

#include <cstdint>

class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(int64_t room)
    {
        getrlimit(RLIMIT_AS, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = rlim_t(ProcessMemory::statusBytes("VmSize:") + room);
        setrlimit(RLIMIT_AS, &lowered);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;

private:
    rlimit saved_{};
};
