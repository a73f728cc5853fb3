#pragma once
// A bitmap the program draws with: a 32-bit image with a drawing surface (`Graphics()`), an
// optional mask picture and the runtime's integer transparency setting.
//
// How a picture shows when it is drawn somewhere else (`Image()`):
//   - its own pixels, with their own alpha;
//   - times its mask, where the mask's white is transparent, black opaque and grey partial
//     (the mask is made on first use of `Mask()`, all black, so a fresh mask changes nothing);
//   - with `Transparent` = 1, pixels of pure white are left out as well.
// The stored pixels are never changed by the mask or the setting, so either can be drawn
// into again later.
#include <QtGui/QImage>

#include <cstdint>
#include <memory>

class QIcon;

namespace platform {

class Graphics;
class Picture;

// The form in which pictures are shared: accessors, backdrops and icons hold these.
using PicturePtr = std::shared_ptr<Picture>;

class Picture {
public:
    // A picture without an alpha channel of its own, filled with white (the runtime's
    // `New Picture(width, height, 32)`). `depth` is accepted for the runtime's form; every
    // picture is 32-bit.
    Picture(int width, int height, int depth);
    // A picture with an alpha channel, fully transparent (the runtime's `New Picture(w, h)`).
    Picture(int width, int height);
    // Wraps an image as it is (converted to 32-bit with alpha).
    explicit Picture(const QImage &image);
    ~Picture();
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    // Reads a picture file (PNG or any format Qt reads). A missing or unreadable file gives
    // no picture; nothing is reported.
    static PicturePtr Open(const QString &path);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    // The drawing surface of the stored pixels; made on first use and kept.
    platform::Graphics &Graphics();

    // The mask picture, the same size as this one, made all black (opaque) on first use.
    Picture *Mask();
    bool HasMask() const { return mask_ != nullptr; }

    // 0: drawn as stored; 1: pure white pixels are transparent when the picture is drawn.
    int Transparent = 0;

    // The picture as it shows when drawn: pixels, mask and transparency composed. Cached
    // until the picture, its mask or the setting changes.
    QImage Image() const;
    // The stored pixels as they are (mask and transparency not applied).
    const QImage &Pixels() const;
    // The same picture drawn for finer pixels (twice as many each way, its device pixel ratio
    // set), drawn in its place on surfaces of more than one pixel to a point; null when there
    // is none, or once the picture has a mask, transparency or pixels changed by drawing.
    const QImage &FinePixels() const;
    void setFinePixels(const QImage &image);
    // The picture as an icon: its finer drawing beside it, for screens of finer pixels.
    QIcon Icon() const;

private:
    void composeInto(QImage &out) const;

    QImage image_;
    QImage fine_;
    std::unique_ptr<platform::Graphics> graphics_;
    std::unique_ptr<Picture> mask_;
    struct Stamp {
        int64_t pixelChanges = -1;
        int64_t maskChanges = -1;
        bool hasMask = false;
        int transparent = 0;
        bool operator==(const Stamp &) const = default;
    };
    mutable QImage composed_;
    mutable Stamp composedStamp_;
};

} // namespace platform
