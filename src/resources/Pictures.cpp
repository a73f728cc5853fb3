#include "resources/Pictures.h"

#define QS_DEFINE_PLAIN(name)                                                                                          \
    platform::PicturePtr name()                                                                                        \
    {                                                                                                                  \
        static PictureSlot slot(#name, PictureKind::Plain, nullptr);                                                   \
        return slot.get();                                                                                             \
    }
#define QS_DEFINE_TRANSPARENT(name)                                                                                    \
    platform::PicturePtr name()                                                                                        \
    {                                                                                                                  \
        static PictureSlot slot(#name, PictureKind::Transparent, nullptr);                                             \
        return slot.get();                                                                                             \
    }
#define QS_DEFINE_MASKED(name, mask)                                                                                   \
    platform::PicturePtr name()                                                                                        \
    {                                                                                                                  \
        static PictureSlot slot(#name, PictureKind::Masked, &(mask));                                                  \
        return slot.get();                                                                                             \
    }
#define QS_DEFINE_TRANSPARENT_MASKED(name, mask)                                                                       \
    platform::PicturePtr name()                                                                                        \
    {                                                                                                                  \
        static PictureSlot slot(#name, PictureKind::TransparentMasked, &(mask));                                       \
        return slot.get();                                                                                             \
    }
QS_PICTURE_LIST(QS_DEFINE_PLAIN, QS_DEFINE_TRANSPARENT, QS_DEFINE_MASKED, QS_DEFINE_TRANSPARENT_MASKED)

#define QS_ENTRY_PLAIN(name) {#name, PictureKind::Plain, "", &(name)},
#define QS_ENTRY_TRANSPARENT(name) {#name, PictureKind::Transparent, "", &(name)},
#define QS_ENTRY_MASKED(name, mask) {#name, PictureKind::Masked, #mask, &(name)},
#define QS_ENTRY_TRANSPARENT_MASKED(name, mask) {#name, PictureKind::TransparentMasked, #mask, &(name)},

const std::vector<PictureEntry> &pictureCatalog()
{
    static const std::vector<PictureEntry> catalogue = {
        QS_PICTURE_LIST(QS_ENTRY_PLAIN, QS_ENTRY_TRANSPARENT, QS_ENTRY_MASKED, QS_ENTRY_TRANSPARENT_MASKED)};
    return catalogue;
}
