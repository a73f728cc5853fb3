/*
 * Draws shapes, text and pictures through one QPainter, which opens at the first drawing call and
 * stays open until Flush. Drawing methods fetch it through painterFor, which resets the shared
 * settings, and Painter, which counts the change. Copy, Pixel and setPixel work on the image
 * directly and therefore flush first. Measuring and drawing text both build their font in Font(),
 * so a width measured beforehand holds for the text drawn later, as long as the font properties
 * stay the same.
 */
#include "platform/ui/Graphics.h"

#include "platform/system/Array.h"
#include "platform/ui/LayoutScale.h"
#include "platform/ui/TextScale.h"

#include <QtCore/QtMath>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <cstdlib>

namespace platform {

Graphics::Graphics(QImage *image) : device_(image), image_(image) {}

// For a device that is not a QImage, image_ is null: drawing works, but Copy returns a null image,
// Pixel a transparent colour, and setPixel does nothing.
Graphics::Graphics(QPaintDevice *device) : device_(device), image_(dynamic_cast<QImage *>(device)) {}

// Without a device given, a transparent image of 1 x 1 pixel of its own stands in, so that drawing
// and measuring have something to work on.
Graphics::Graphics() : ownImage_(std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied))
{
    ownImage_->fill(Qt::transparent);
    device_ = image_ = ownImage_.get();
}

// The painter must end while its device still exists. The body runs before the members go, so
// ownImage_ is still there; a device passed in has to outlive this object.
Graphics::~Graphics() { Flush(); }

// In points: a surface of more than one device pixel to a point is drawn on in points too.
int Graphics::Width() const { return device_ ? qRound(device_->width() / device_->devicePixelRatioF()) : 0; }
int Graphics::Height() const { return device_ ? qRound(device_->height() / device_->devicePixelRatioF()) : 0; }

// State set on the painter, such as a clip, is lost here: the next drawing call opens a new one
// with Qt's defaults.
void Graphics::Flush()
{
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

QPainter &Graphics::Painter()
{
    if (!painter_)
        painter_ = std::make_unique<QPainter>(device_);
    // Counts each time the painter is handed out, whether or not the caller then draws with it.
    ++changes_;
    return *painter_;
}

// The painter is shared between calls, so hints, mode and opacity are set anew each time. Pen,
// brush and font are not reset: a method that uses them must set its own.
QPainter &Graphics::painterFor(bool antialias)
{
    QPainter &p = Painter();
    p.setRenderHint(QPainter::Antialiasing, antialias);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(1.0);
    return p;
}

void Graphics::fillPixels(int x, int y, int width, int height)
{
    // Leaves before the painter is fetched, so an empty area does not count as a change.
    if (width <= 0 || height <= 0)
        return;
    painterFor(false).fillRect(QRect(x, y, width, height), ForeColor);
}

// A line is the trail of a PenWidth x PenHeight block whose top left corner walks from one
// end pixel to the other (Bresenham), both ends included.
void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    const int pw = std::max(PenWidth, 1), ph = std::max(PenHeight, 1);
    // A level or upright line is a single rectangle, whichever end comes first: from x 2 to x 5
    // with a pen of 1 it is 3 + 1 = 4 pixels wide.
    if (x1 == x2 || y1 == y2) {
        fillPixels(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + pw, std::abs(y2 - y1) + ph);
        return;
    }
    QPainter &p = painterFor(false);
    // dy is kept negative, so err holds the balance of both directions. From (0,0) to (3,1), dx is
    // 3, dy is -1 and err starts at 2; the blocks land at (0,0), (1,0), (2,1) and (3,1).
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy, x = x1, y = y1;
    for (;;) {
        p.fillRect(QRect(x, y, pw, ph), ForeColor);
        if (x == x2 && y == y2)
            break;
        // Taken before err changes, so that both tests judge the same value; when both hold, the
        // step is diagonal.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Graphics::DrawRect(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    // A pen thicker than the rectangle is cut to its size, so the edges never reach outside the
    // bounds. std::clamp needs its upper limit to be at least 1, which the check above ensures.
    const int pw = std::clamp(PenWidth, 1, width), ph = std::clamp(PenHeight, 1, height);
    fillPixels(x, y, width, ph);
    fillPixels(x, y + height - ph, width, ph);
    fillPixels(x, y, pw, height);
    fillPixels(x + width - pw, y, pw, height);
}

void Graphics::FillRect(int x, int y, int width, int height) { fillPixels(x, y, width, height); }

namespace {

// The rectangle a pen of the given size strokes along so that its outer edge lies on the
// bounds (x, y, width, height).
QRectF strokeRect(int x, int y, int width, int height, double pen)
{
    // Example: at x 0 with width 10 and pen 2, the path runs from 1 to 9 and the stroke covers 0
    // to 10.
    return QRectF(x + pen / 2, y + pen / 2, width - pen, height - pen);
}

// QPen has a single width, so a curve uses the mean of both pen sizes, at least 1: 1 and 4 give
// 2.5.
double penSize(int penWidth, int penHeight) { return std::max(1.0, (penWidth + penHeight) / 2.0); }

} // namespace

void Graphics::DrawOval(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const double pen = penSize(PenWidth, PenHeight);
    QPainter &p = painterFor(true);
    p.setPen(QPen(ForeColor, pen));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(strokeRect(x, y, width, height, pen));
}

void Graphics::FillOval(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    QPainter &p = painterFor(true);
    p.setPen(Qt::NoPen);
    p.setBrush(ForeColor);
    p.drawEllipse(QRectF(x, y, width, height));
}

void Graphics::DrawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight)
{
    if (width <= 0 || height <= 0)
        return;
    const double pen = penSize(PenWidth, PenHeight);
    QPainter &p = painterFor(true);
    p.setPen(QPen(ForeColor, pen));
    p.setBrush(Qt::NoBrush);
    // Arc sizes are diameters while Qt takes radii. The path lies half a pen inside the bounds, so
    // its radius is smaller by as much: an arc of 10 with a pen of 2 gives 4. A thick pen stops at
    // 0, a square corner.
    p.drawRoundedRect(strokeRect(x, y, width, height, pen), std::max(0.0, arcWidth / 2.0 - pen / 2),
                      std::max(0.0, arcHeight / 2.0 - pen / 2));
}

void Graphics::FillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight)
{
    if (width <= 0 || height <= 0)
        return;
    QPainter &p = painterFor(true);
    p.setPen(Qt::NoPen);
    p.setBrush(ForeColor);
    p.drawRoundedRect(QRectF(x, y, width, height), arcWidth / 2.0, arcHeight / 2.0);
}

void Graphics::drawPolygon(const QList<QPoint> &points, bool fill)
{
    if (points.size() < 2)
        return;
    // The outline is made of DrawLine calls, so it has the pen's block shape and no antialiasing,
    // unlike the filled form.
    if (!fill) {
        for (qsizetype i = 0; i < points.size(); ++i) {
            // The modulo joins the last point to the first, which closes the outline.
            const QPoint &a = points[i], &b = points[(i + 1) % points.size()];
            DrawLine(a.x(), a.y(), b.x(), b.y());
        }
        return;
    }
    QPainter &p = painterFor(true);
    p.setPen(Qt::NoPen);
    p.setBrush(ForeColor);
    p.drawPolygon(QPolygon(points));
}

void Graphics::DrawPolygon(const QList<QPoint> &points) { drawPolygon(points, false); }
void Graphics::FillPolygon(const QList<QPoint> &points) { drawPolygon(points, true); }

QList<QPoint> Graphics::runtimePoints(const Array<int> &points) const
{
    QList<QPoint> out;
    // Coordinates start at index 1 as x, y pairs; element 0 is not read. An upper bound of 6 gives
    // three points; with 5 the last x has no partner and is dropped, leaving two.
    for (int64_t i = 1; i + 1 <= points.Ubound(); i += 2)
        out << QPoint(points[i], points[i + 1]);
    return out;
}

void Graphics::DrawPolygon(const Array<int> &points) { drawPolygon(runtimePoints(points), false); }
void Graphics::FillPolygon(const Array<int> &points) { drawPolygon(runtimePoints(points), true); }

void Graphics::ClearRect(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    QPainter &p = painterFor(false);
    // Painting a transparent colour in SourceOver mode would change nothing; Clear mode really
    // empties the pixels.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(QRect(x, y, width, height), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ---- text ----

namespace {

int applicationPixelSize()
{
    const int size = QFontInfo(QGuiApplication::font()).pixelSize();
    // Guards against a font that reports no usable pixel size.
    return size > 0 ? size : 13;
}

} // namespace

QFont Graphics::Font() const
{
    QFont font = QGuiApplication::font();
    // DesignUnits wins over TextScale, and a TextScale of 0 means the plain application size. This
    // default counts only while TextSize is not positive.
    int defaultSize = DesignUnits     ? LayoutScale::designPixelSize
                      : TextScale > 0 ? shownDefaultSize(applicationPixelSize(), TextScale)
                                      : applicationPixelSize();
    if (TextFont.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0) {
        // Keeps the application font's family and takes 2 pixels off, but not below 8: 13 becomes
        // 11, 9 becomes 8.
        defaultSize = std::max(8, defaultSize - 2);
    } else if (TextFont.compare(QLatin1String("Monaco"), Qt::CaseInsensitive) == 0) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    } else if (!TextFont.isEmpty() && TextFont.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0 &&
               TextFont.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) != 0) {
        font.setFamily(TextFont);
    }
    // The scaled size is cut to whole pixels inside shownTextSize: 12 at a scale of 1.3 is 15.6
    // and shows as 15.
    font.setPixelSize(TextSize > 0 ? int(std::lround(shownTextSize(TextSize, TextScale > 0 ? TextScale : 1)))
                                   : defaultSize);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    return font;
}

double Graphics::StringWidth(const QString &text) { return QFontMetricsF(Font(), device_).horizontalAdvance(text); }

int Graphics::TextAscent() { return int(std::ceil(QFontMetricsF(Font(), device_).ascent())); }

int Graphics::TextHeight()
{
    QFontMetricsF metrics(Font(), device_);
    // Rounded up, so that lines set this far apart do not overlap. DrawString and StringHeight
    // both use it as the line step.
    return int(std::ceil(metrics.ascent() + metrics.descent() + metrics.leading()));
}

QString Graphics::Condensed(const QString &text, double width)
{
    QFontMetricsF metrics(Font(), device_);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    // Longest prefix that fits with the dots: binary search over the length.
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        // Rounding up is needed for the loop to end: with lo 3 and hi 4, a mid of 3 that fits
        // would leave lo where it is.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid) + dots) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    // If not even one character fits, lo stays 0 and the dots come back alone, even when they are
    // wider than the width.
    return text.left(lo) + dots;
}

// Breaks the text at its line breaks, then each paragraph at blanks so that no line is wider
// than wrapWidth (a single word wider than that stays whole on its own line).
std::vector<QString> Graphics::wrapLines(const QString &text, double wrapWidth)
{
    QString normalised = text;
    // The pair has to go first; otherwise its "\r" would become a second line break.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    std::vector<QString> lines;
    QFontMetricsF metrics(Font(), device_);
    for (const QString &paragraph : paragraphs) {
        // A width of 0 or less turns wrapping off; only the text's own breaks count.
        if (wrapWidth <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '))) {
            // Splitting gives an empty word for each extra blank, so runs of blanks inside a line
            // survive. Leading blanks are lost, since an empty line takes the next word without
            // one.
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The check for an empty line keeps an overlong first word from leaving a blank line
            // above it.
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > wrapWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        // Also runs for an empty paragraph, so blank lines keep their height.
        lines.push_back(line);
    }
    return lines;
}

void Graphics::DrawString(const QString &text, double x, double y, double wrapWidth, bool condense)
{
    if (text.isEmpty())
        return;
    std::vector<QString> lines;
    // Condensing needs a width to fit into; without one the text is handled as in the normal case.
    if (condense && wrapWidth > 0)
        lines.push_back(Condensed(text, wrapWidth));
    else
        lines = wrapLines(text, wrapWidth);
    const int lineHeight = TextHeight();
    const QFont font = Font();
    QPainter &p = painterFor(true);
    p.setFont(font);
    p.setPen(ForeColor);
    // y is the baseline of the first line, not its top: the text reaches up from there by its
    // ascent.
    for (size_t i = 0; i < lines.size(); ++i)
        p.drawText(QPointF(x, y + double(i) * lineHeight), lines[i]);
}

double Graphics::StringHeight(const QString &text, double wrapWidth)
{
    // Empty text still counts as one line here, although DrawString draws nothing for it.
    return double(wrapLines(text, wrapWidth).size()) * TextHeight();
}

// ---- pictures and pixels ----

void Graphics::DrawPicture(const Picture *picture, int x, int y)
{
    if (!picture)
        return;
    // A picture drawn for the device's finer pixels shows in the place the plain one takes.
    if (const QImage &fine = picture->FinePixels(); !fine.isNull() && device_->devicePixelRatioF() > 1) {
        painterFor(false).drawImage(QRectF(x, y, picture->Width(), picture->Height()), fine);
        return;
    }
    const QImage image = picture->Image(); // before the painter begins: the picture may be ours
    painterFor(false).drawImage(QPoint(x, y), image);
}

void Graphics::DrawPicture(const Picture *picture, int x, int y, int destWidth, int destHeight, int srcX, int srcY,
                           int srcWidth, int srcHeight)
{
    if (!picture || destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return;
    // The whole picture drawn larger, or on finer pixels, comes from its finer drawing.
    const QImage &fine = picture->FinePixels();
    // The source rectangle counts in the plain picture's pixels, so the finer drawing can replace
    // it only when the whole picture is asked for.
    const bool whole = srcX == 0 && srcY == 0 && srcWidth == picture->Width() && srcHeight == picture->Height();
    if (!fine.isNull() && whole && (device_->devicePixelRatioF() > 1 || destWidth > srcWidth)) {
        painterFor(false).drawImage(QRectF(x, y, destWidth, destHeight), fine);
        return;
    }
    const QImage image = picture->Image();
    painterFor(false).drawImage(QRectF(x, y, destWidth, destHeight), image, QRectF(srcX, srcY, srcWidth, srcHeight));
}

QImage Graphics::Copy(int x, int y, int width, int height)
{
    Flush();
    if (!image_)
        return QImage();
    const qreal ratio = image_->devicePixelRatio();
    // The area is given in points: at a ratio of 2, 10 x 10 at (5,5) copies 20 x 20 pixels from
    // (10,10). The copy then carries the same ratio, so it keeps its size in points.
    QImage copy = image_->copy(QRectF(x * ratio, y * ratio, width * ratio, height * ratio).toRect());
    copy.setDevicePixelRatio(ratio);
    return copy;
}

QPoint Graphics::devicePoint(int x, int y) const
{
    const qreal ratio = image_ ? image_->devicePixelRatio() : 1;
    // At a ratio of 1.5, point 3 lies at 4.5 and maps to pixel 4.
    return QPoint(qFloor(x * ratio), qFloor(y * ratio));
}

QColor Graphics::Pixel(int x, int y)
{
    Flush();
    const QPoint at = devicePoint(x, y);
    // A place outside the image reads as fully transparent.
    if (!image_ || !image_->valid(at))
        return QColor(0, 0, 0, 0);
    return image_->pixelColor(at);
}

void Graphics::setPixel(int x, int y, const QColor &color)
{
    Flush();
    const QPoint at = devicePoint(x, y);
    if (!image_ || !image_->valid(at))
        return;
    // Rounded up so that a fractional ratio leaves no gaps: at 1.5, points 0, 1 and 2 start at
    // pixels 0, 1 and 3, and blocks of 2 reach each next start. Neighbouring blocks may overlap,
    // and the later one wins.
    const int ratio = std::max(1, qCeil(image_->devicePixelRatio()));
    for (int dy = 0; dy < ratio; ++dy)
        for (int dx = 0; dx < ratio; ++dx)
            if (image_->valid(at.x() + dx, at.y() + dy))
                image_->setPixelColor(at.x() + dx, at.y() + dy, color);
    // This writes past Painter(), so it has to count the change itself.
    ++changes_;
}

} // namespace platform
