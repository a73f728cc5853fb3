#pragma once
// The runtime's drawing surface, with its exact geometry, on top of QPainter:
//   - coordinates are whole pixels; (x, y) is the top left corner of a pixel;
//   - DrawLine covers both end pixels; the pen is a PenWidth x PenHeight block whose top left
//     corner follows the line, so a thick line grows right and down from its ends;
//   - DrawRect/DrawOval/DrawRoundRect draw inside their bounds: a rectangle (x, y, w, h) with
//     a pen of 1 touches columns x and x + w - 1 and rows y and y + h - 1; Fill* fill exactly
//     w x h pixels;
//   - DrawString's y is the baseline of the first line;
//   - drawing with no picture draws nothing.
// The drawing state is plain public fields, set as the runtime sets its properties
// (`g.ForeColor = ...; g.TextSize = 11;`); each drawing call applies the current values.
//
// Fonts: "System" (or "") is the application font, "SmallSystem" the small system font,
// "Monaco" the fixed font, "Tahoma" the application font; any other name is a family name.
// TextSize counts pixels (0 = the font's default size), so layouts made in pixels keep their
// proportions on any screen.
#include "platform/system/Array.h"
#include "platform/ui/Picture.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace platform {

class Graphics {
public:
    // A surface drawing into `image` (kept by the caller, who must outlive this object).
    explicit Graphics(QImage *image);
    // A surface over any paint device (a widget's back buffer, a printer); Pixel reads give
    // black on devices that are not images.
    explicit Graphics(QPaintDevice *device);
    // A surface for measuring text only (a 1 x 1 image of its own).
    Graphics();
    ~Graphics();
    Graphics(const Graphics &) = delete;
    Graphics &operator=(const Graphics &) = delete;

    int Width() const;
    int Height() const;

    // Drawing state.
    QColor ForeColor = Qt::black;
    int PenWidth = 1;
    int PenHeight = 1;
    QString TextFont = QStringLiteral("System");
    double TextSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // Drawing in the design's units on a surface shown magnified (a canvas of a main window
    // grown with a large font): the default text is the design font's size, which the
    // magnification brings to the desktop font's.
    bool DesignUnits = false;
    // How much larger than the design a fixed TextSize shows on this surface: the text scale of
    // the control drawn on (platform::textScaleOf), which its own font takes too, and the default
    // size with it; 1 on a surface shown magnified as a whole (DesignUnits). 0 on pictures made
    // off the screen: fixed sizes as they are, the default the application font's.
    double TextScale = 0;

    void DrawLine(int x1, int y1, int x2, int y2);
    void DrawRect(int x, int y, int width, int height);
    void FillRect(int x, int y, int width, int height);
    void DrawOval(int x, int y, int width, int height);
    void FillOval(int x, int y, int width, int height);
    // arcWidth/arcHeight are the full width and height of a corner's ellipse.
    void DrawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight);
    void FillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight);
    // Corner points in order; the outline is closed.
    void DrawPolygon(const QList<QPoint> &points);
    void FillPolygon(const QList<QPoint> &points);
    // The runtime's form: element 0 is not used, then x1, y1, x2, y2, ...
    void DrawPolygon(const Array<int> &points);
    void FillPolygon(const Array<int> &points);
    // Clears the area to full transparency (shows what lies beneath the surface).
    void ClearRect(int x, int y, int width, int height);

    // Draws `text` with its first baseline at y. With wrapWidth > 0 the text is broken at
    // blanks into lines of at most that width (each further line TextHeight() lower); with
    // condense set it stays on one line and is cut to fit wrapWidth with "..." appended.
    void DrawString(const QString &text, double x, double y, double wrapWidth = 0, bool condense = false);
    double StringWidth(const QString &text);
    // Height of `text` as DrawString would lay it out at that wrap width (0: one line per
    // line break of the text).
    double StringHeight(const QString &text, double wrapWidth = 0);
    int TextAscent();
    // Height of one line of text (ascent + descent + leading).
    int TextHeight();
    // The text of `text` cut so that it fits `width` with "..." appended (or as it is when it
    // fits); what DrawString draws with condense set.
    QString Condensed(const QString &text, double width);

    // Draws the picture unscaled with its top left corner at (x, y).
    void DrawPicture(const Picture *picture, int x, int y);
    void DrawPicture(const PicturePtr &picture, int x, int y) { DrawPicture(picture.get(), x, y); }
    // Draws the part (srcX, srcY, srcWidth, srcHeight) of the picture stretched into the
    // rectangle (x, y, destWidth, destHeight).
    void DrawPicture(const Picture *picture, int x, int y, int destWidth, int destHeight, int srcX, int srcY,
                     int srcWidth, int srcHeight);
    void DrawPicture(const PicturePtr &picture, int x, int y, int destWidth, int destHeight, int srcX, int srcY,
                     int srcWidth, int srcHeight)
    {
        DrawPicture(picture.get(), x, y, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight);
    }

    // A copy of the area (x, y, width, height) as the surface holds it now; transparent where
    // the area lies outside the surface, and a null image on devices that are not images.
    QImage Copy(int x, int y, int width, int height);

    // Pixel read and write; reads outside the surface give transparent black, writes outside
    // are ignored.
    QColor Pixel(int x, int y);
    void setPixel(int x, int y, const QColor &color);

    // The font the text calls use now.
    QFont Font() const;
    // Ends any drawing in progress, so the pixels can be read or copied. Every drawing call
    // begins again by itself.
    void Flush();
    // Counts the changes made through this surface (a picture's composed image is cached
    // against it).
    int64_t Changes() const { return changes_; }
    // The painter, begun on first use, for drawing the runtime calls do not cover. Call
    // Flush() before reading the pixels.
    QPainter &Painter();

private:
    // The device pixel at the top left of the point (x, y).
    QPoint devicePoint(int x, int y) const;
    QPainter &painterFor(bool antialias);
    void fillPixels(int x, int y, int width, int height);
    void drawPolygon(const QList<QPoint> &points, bool fill);
    QList<QPoint> runtimePoints(const Array<int> &points) const;
    std::vector<QString> wrapLines(const QString &text, double wrapWidth);

    QPaintDevice *device_ = nullptr;
    QImage *image_ = nullptr;
    std::unique_ptr<QImage> ownImage_;
    std::unique_ptr<QPainter> painter_;
    int64_t changes_ = 0;
};

} // namespace platform
