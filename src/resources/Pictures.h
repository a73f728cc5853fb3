#pragma once
// The accessors of the program's named pictures: one function per picture, named exactly as
// the picture, taking nothing and returning the one shared picture object of the whole run
// (or none while its file cannot be loaded; the next call tries again). Callers draw the
// picture, read its size, or hand it to a control as backdrop or icon; they never change it.
// The list of pictures, their kinds and masks is PictureList.h.
#include "platform/ui/Picture.h"
#include "resources/PictureList.h"
#include "resources/PictureSlot.h"

#include <vector>

#define QS_DECLARE_PICTURE(name, ...) platform::PicturePtr name();
QS_PICTURE_LIST(QS_DECLARE_PICTURE, QS_DECLARE_PICTURE, QS_DECLARE_PICTURE, QS_DECLARE_PICTURE)
#undef QS_DECLARE_PICTURE

// One row of the catalogue: the picture's name, kind, the name of its mask ("" for none) and
// its accessor.
struct PictureEntry {
    const char *name;
    PictureKind kind;
    const char *mask;
    platform::PicturePtr (*accessor)();
};

// Every named picture, in the order of PictureList.h.
const std::vector<PictureEntry> &pictureCatalog();
