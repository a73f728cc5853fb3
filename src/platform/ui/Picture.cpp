/*
 * Keeps a bitmap as premultiplied 32-bit pixels and composes, on request, the image that shows
 * when it is drawn. Drawing goes through one surface made on first use, and a mask is itself a
 * picture with a surface of its own. Reading through Pixels flushes that surface first, and the
 * surfaces' change counters decide whether the cached composition still holds. A finer drawing is
 * kept beside the pixels and withheld once it might no longer match them.
 */
#include "platform/ui/Picture.h"

#include "platform/ui/Graphics.h"

#include <QtGui/QIcon>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>

namespace platform {

namespace {

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

QImage filled(int width, int height, QRgb colour)
{
    // Negative sizes count as 0, which gives a null image; fill does nothing on it.
    QImage image(std::max(width, 0), std::max(height, 0), kFormat);
    image.fill(colour);
    return image;
}

} // namespace

Picture::Picture(int width, int height, int /*depth*/) : image_(filled(width, height, qRgba(255, 255, 255, 255))) {}

Picture::Picture(int width, int height) : image_(filled(width, height, qRgba(0, 0, 0, 0))) {}

Picture::Picture(const QImage &image) : image_(image.convertToFormat(kFormat)) {}

// Defined here, where Graphics is a complete type, as the unique_ptr holding it needs for
// deletion.
Picture::~Picture() = default;

PicturePtr Picture::Open(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return std::make_shared<Picture>(image);
}

const QImage &Picture::FinePixels() const
{
    static const QImage none;
    const bool drawnOn = graphics_ && graphics_->Changes() > 0;
    return mask_ || Transparent != 0 || drawnOn ? none : fine_;
}

void Picture::setFinePixels(const QImage &image)
{
    fine_ = image.convertToFormat(kFormat);
    // A drawing 64 wide for a picture 32 wide gets the ratio 2.0; the lower bound of 1 avoids
    // dividing by zero for an empty picture.
    fine_.setDevicePixelRatio(double(fine_.width()) / std::max(1, Width()));
}

QIcon Picture::Icon() const
{
    QIcon icon(QPixmap::fromImage(Image()));
    if (const QImage &fine = FinePixels(); !fine.isNull())
        icon.addPixmap(QPixmap::fromImage(fine));
    return icon;
}

platform::Graphics &Picture::Graphics()
{
    if (!graphics_)
        graphics_ = std::make_unique<platform::Graphics>(&image_);
    return *graphics_;
}

Picture *Picture::Mask()
{
    if (!mask_) {
        mask_ = std::make_unique<Picture>(Width(), Height(), 32);
        mask_->image_.fill(qRgba(0, 0, 0, 255));
    }
    return mask_.get();
}

const QImage &Picture::Pixels() const
{
    if (graphics_)
        graphics_->Flush();
    return image_;
}

QImage Picture::Image() const
{
    // Has to come before composeInto, which reads image_ directly and relies on this flush.
    const QImage &pixels = Pixels();
    if (!mask_ && Transparent != 1)
        return pixels;
    // The change counters only grow, so they and the setting identify one state of the
    // picture; the composed image is made again only when that state moved on.
    const Stamp stamp{graphics_ ? graphics_->Changes() : 0, mask_ && mask_->graphics_ ? mask_->graphics_->Changes() : 0,
                      mask_ != nullptr, Transparent};
    if (!(stamp == composedStamp_) || composed_.isNull()) {
        composeInto(composed_);
        composedStamp_ = stamp;
    }
    return composed_;
}

// Multiplies each pixel by the mask's coverage (white transparent, black opaque) and, with
// the transparency setting, drops pure white pixels.
void Picture::composeInto(QImage &out) const
{
    out = image_.copy();
    const QImage *mask = nullptr;
    if (mask_) {
        mask = &mask_->Pixels();
    }
    const bool dropWhite = Transparent == 1;
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        const QRgb *maskRow = mask && y < mask->height() ? reinterpret_cast<const QRgb *>(mask->constScanLine(y))
                                                         : nullptr;
        for (int x = 0; x < out.width(); ++x) {
            QRgb p = row[x];
            // Only opaque white matches: white at half alpha is stored premultiplied as 0x80808080
            // and stays.
            if (dropWhite && p == 0xFFFFFFFFu) {
                row[x] = 0;
                continue;
            }
            if (maskRow && x < mask->width()) {
                // Mask grey 128 gives coverage 127, so an opaque pixel with red 200 ends with red
                // 99 and alpha 127. All four channels are scaled because the colours are
                // premultiplied. Pixels beyond the mask's edges keep their values.
                const int coverage = 255 - qGray(qUnpremultiply(maskRow[x]));
                if (coverage < 255)
                    p = qRgba(qRed(p) * coverage / 255, qGreen(p) * coverage / 255, qBlue(p) * coverage / 255,
                              qAlpha(p) * coverage / 255);
            }
            row[x] = p;
        }
    }
}

} // namespace platform
