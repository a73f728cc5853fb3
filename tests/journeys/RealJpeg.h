#pragma once
// A photograph-like JPEG, as a camera or an image program saves one: its bytes hold NULs, control
// bytes and byte runs that look like UTF-8, as a real picture's do.
#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QImage>
#include <QtGui/QPainter>

inline QByteArray realJpeg()
{
    QImage image(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 13) % 256, (x * y) % 256));
    QPainter(&image).drawText(10, 40, QStringLiteral("QuorSQLite"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}
