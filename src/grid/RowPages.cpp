#include "grid/RowPages.h"

#include "grid/GridRow.h"
#include "platform/memory/SpilledBlocks.h"

#include <algorithm>

namespace {
thread_local int passes = 0; // the windows made `holdingPass` that this thread holds
} // namespace

RowPages::RowPages(bool holdingPass) : holdingPass_(holdingPass) { passes += holdingPass ? 1 : 0; }

RowPages::~RowPages()
{
    LetGoAll();
    passes -= holdingPass_ ? 1 : 0;
}

bool RowPages::InPass() { return passes > 0; }

void RowPages::Reading(const GridRow &row)
{
    const RowBlock *block = row.Block();
    if (block == nullptr || !block->Spilled())
        return;
    // Held by where the row begins: a row running on into the next stretch leaves a page of it
    // mapped, for the watcher.
    const uintptr_t stretch = reinterpret_cast<uintptr_t>(row.Address()) & ~uintptr_t(kStretchBytes - 1);
    if (std::find(held_.begin(), held_.end(), stretch) != held_.end())
        return;
    uintptr_t &slot = held_[oldest_];
    if (slot != 0)
        platform::SpilledBlocks::LetGo(reinterpret_cast<const void *>(slot), kStretchBytes);
    slot = stretch;
    oldest_ = (oldest_ + 1) % kHeld;
}

void RowPages::LetGoAll()
{
    for (uintptr_t &stretch : held_) {
        if (stretch != 0)
            platform::SpilledBlocks::LetGo(reinterpret_cast<const void *>(stretch), kStretchBytes);
        stretch = 0;
    }
}
