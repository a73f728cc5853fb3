#pragma once
// The cache slot of one named picture and the way its accessor fills it. Every accessor of
// Pictures.h owns one slot; the slot loads "<name>.png" from the Resources folder on the
// first call that finds the file and hands out that same object from then on.
//
//   empty --load finds the file--> holds the picture (kept for the rest of the run)
//   empty --file missing or unreadable--> empty (nothing reported; the next call loads again)
//
// After a load, the picture is made transparent and/or given its mask by its kind. The mask
// is drawn into the picture's own mask; a mask accessor that yields no picture draws nothing,
// so the picture stays as loaded (opaque mask) and is not composed again.
#include "platform/ui/Picture.h"

#include <functional>

enum class PictureKind { Plain, Transparent, Masked, TransparentMasked };

class PictureSlot {
public:
    using Accessor = platform::PicturePtr (*)();

    PictureSlot(const char *name, PictureKind kind, Accessor mask);
    PictureSlot(const PictureSlot &) = delete;
    PictureSlot &operator=(const PictureSlot &) = delete;

    platform::PicturePtr get();

    // Called with the file's name each time a picture file is read (tests follow the loads).
    static std::function<void(const QString &fileName)> &readObserver();
    // Empties every slot, as at the start of a run (tests only).
    static void forgetAll();

private:
    void build();

    const char *name_;
    PictureKind kind_;
    Accessor mask_;
    platform::PicturePtr picture_;
};
