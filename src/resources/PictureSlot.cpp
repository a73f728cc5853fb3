#include "resources/PictureSlot.h"

#include "platform/ui/Graphics.h"
#include "resources/ResourcesFolder.h"

#include <QtGui/QImage>

#include <vector>

namespace {

std::vector<PictureSlot *> &allSlots()
{
    static std::vector<PictureSlot *> slots;
    return slots;
}

} // namespace

PictureSlot::PictureSlot(const char *name, PictureKind kind, Accessor mask) : name_(name), kind_(kind), mask_(mask)
{
    allSlots().push_back(this);
}

std::function<void(const QString &)> &PictureSlot::readObserver()
{
    static std::function<void(const QString &)> observer;
    return observer;
}

void PictureSlot::forgetAll()
{
    for (PictureSlot *slot : allSlots())
        slot->picture_.reset();
}

platform::PicturePtr PictureSlot::get()
{
    if (!picture_)
        build();
    return picture_;
}

// Loads the file into the slot first, so a failure while composing leaves the picture as
// loaded in the slot and the composition is not tried again.
void PictureSlot::build()
{
    const QString fileName = QString::fromLatin1(name_) + QStringLiteral(".png");
    if (readObserver())
        readObserver()(fileName);
    const QString path = ResourcesFolder::FilePath(fileName);
    picture_ = path.isEmpty() ? nullptr : platform::Picture::Open(path);
    if (!picture_)
        return;
    // The drawing for screens of two pixels to a point, where the build made one.
    const QString fine = ResourcesFolder::FilePath(QString::fromLatin1(name_) + QStringLiteral("@2x.png"));
    if (QImage image(fine); !fine.isEmpty() && !image.isNull())
        picture_->setFinePixels(image);
    if (kind_ == PictureKind::Transparent || kind_ == PictureKind::TransparentMasked)
        picture_->Transparent = 1;
    if ((kind_ == PictureKind::Masked || kind_ == PictureKind::TransparentMasked) && mask_) {
        platform::Graphics &maskSurface = picture_->Mask()->Graphics();
        maskSurface.DrawPicture(mask_(), 0, 0);
    }
}
