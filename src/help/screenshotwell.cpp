/*
 * Takes a dropped picture, shows it in the well and encodes it for sending. A drag is let in by
 * carriesPicture, and the drop then goes through takeDrop, which gets an image from the data or
 * from the first file, to takePicture, which draws the scaled copy and keeps the JPEG text. Both
 * the check and the drop prefer image data to file URLs and must keep the same order.
 */
#include "help/screenshotwell.h"

#include "platform/ui/Picture.h"
#include "platform/ui/UI.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

namespace {
constexpr int jpegQuality = 90;
constexpr int base64LineLength = 72;
} // namespace

screenshotwell::screenshotwell(QWidget *parent) : platform::Canvas(parent)
{
    setAcceptDrops(true);
    setAcceptFocus(false);
}

void screenshotwell::paintEvent(QPaintEvent *event)
{
    platform::Canvas::paintEvent(event);
    QPainter painter(this);
    // Darker top and left edges with lighter bottom and right ones look sunken. The light lines
    // start at 1, so that they leave the ends of the dark ones alone.
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(QColor(0xE0, 0xE0, 0xE0));
    painter.drawLine(1, height() - 1, width() - 1, height() - 1);
    painter.drawLine(width() - 1, 1, width() - 1, height() - 1);
}

bool screenshotwell::isAcceptedFile(const QString &path)
{
    static const QStringList suffixes = {QStringLiteral("pdf"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                         QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("pict"),
                                         QStringLiteral("pct"), QStringLiteral("bmp"),  QStringLiteral("png")};
    // Only the last suffix counts, in either case: "Shot.PNG" passes, "shot.png.zip" does not. The
    // content is first read on the drop, so a file let in here can still fail there.
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

bool screenshotwell::carriesPicture(const QMimeData &data)
{
    if (data.hasImage())
        return true;
    const QList<QUrl> urls = data.urls();
    return !urls.isEmpty() && urls.first().isLocalFile() && isAcceptedFile(urls.first().toLocalFile());
}

QString screenshotwell::jpegBase64(const QImage &picture)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no transparency, so the alpha channel is dropped before saving.
    picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", jpegQuality);
    const QByteArray base64 = jpeg.toBase64();
    QStringList lines;
    // The last line may be shorter, and no CR follows it: 100 characters give lines of 72 and 28.
    for (qsizetype at = 0; at < base64.size(); at += base64LineLength)
        lines << QString::fromLatin1(base64.mid(at, base64LineLength));
    return lines.join(QChar(13));
}

bool screenshotwell::takePicture(const QImage &picture)
{
    // Stored before the null test, so after a failed drop this is null while picasbase64 still
    // holds the earlier picture.
    bugreppic = picture;
    if (picture.isNull()) {
        platform::ui().MsgBox(
            QStringLiteral("Could not capture the picture.  Make sure it is of type tiff, pict, bmp, jpeg or ping"));
        return false;
    }
    QImage display(Width(), Height(), QImage::Format_ARGB32);
    display.fill(Qt::transparent);
    QPainter painter(&display);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The proportions are not kept: a 1280 by 640 picture fills the 64 by 64 well.
    painter.drawImage(QRect(0, 0, Width(), Height()), picture);
    // Painting must be finished before the image is handed on as the backdrop.
    painter.end();
    setBackdrop(std::make_shared<platform::Picture>(display));
    picasbase64 = jpegBase64(picture);
    return true;
}

bool screenshotwell::takeDrop(const QMimeData &data)
{
    if (data.hasImage())
        return takePicture(qvariant_cast<QImage>(data.imageData()));
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return false;
    // An unreadable file gives a null image, which takePicture reports to the user.
    return takePicture(QImageReader(urls.first().toLocalFile()).read());
}

void screenshotwell::dragEnterEvent(QDragEnterEvent *event)
{
    // Without this acceptance Qt delivers no drop to the well.
    if (event->mimeData() && carriesPicture(*event->mimeData()))
        event->acceptProposedAction();
}

void screenshotwell::dropEvent(QDropEvent *event)
{
    if (!event->mimeData())
        return;
    takeDrop(*event->mimeData());
    event->acceptProposedAction();
}
