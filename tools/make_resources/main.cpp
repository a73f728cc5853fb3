// make_resources OUTPUT_FOLDER
// Draws every named picture of the program and synthesises the success sound into the
// program's Resources folder. Run by the build; needs no display (offscreen platform).
#include "Catalogue.h"
#include "Ding.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdio>
#include <map>
#include <string>

namespace {

// `scale` pixels to a point: the same drawing for screens of finer pixels.
QImage drawPicture(const PictureSpec &spec, int scale = 1)
{
    QImage image(spec.width * scale, spec.height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    spec.draw(painter, QSizeF(spec.width, spec.height));
    painter.end();
    // Pure white is the colour the "made transparent" setting drops; the set never means it,
    // so it is nudged to a white the eye cannot tell apart.
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] == 0xFFFFFFFFu)
                row[x] = 0xFFFEFEFEu;
    }
    return image;
}

// A mask is black wherever any of the pictures it serves shows, white elsewhere.
QImage drawMask(const PictureSpec &spec, const std::map<std::string, QImage> &drawn)
{
    QImage mask(spec.width, spec.height, QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (const QString &name : QString::fromLatin1(spec.masksOf).split(QLatin1Char(','))) {
        const QImage &picture = drawn.at(name.toStdString());
        for (int y = 0; y < std::min(mask.height(), picture.height()); ++y)
            for (int x = 0; x < std::min(mask.width(), picture.width()); ++x)
                if (qAlpha(picture.pixel(x, y)) > 0)
                    mask.setPixel(x, y, qRgb(0, 0, 0));
    }
    return mask;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_resources OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "make_resources: cannot create %s\n", argv[1]);
        return 1;
    }
    std::map<std::string, QImage> drawn;
    for (const PictureSpec &spec : catalogue())
        if (spec.draw)
            drawn[spec.name] = drawPicture(spec);
    int failures = 0;
    for (const PictureSpec &spec : catalogue()) {
        const QImage image = spec.draw ? drawn.at(spec.name) : drawMask(spec, drawn);
        const QString path = out.filePath(QString::fromLatin1(spec.name) + QStringLiteral(".png"));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "make_resources: cannot write %s\n", qPrintable(path));
            ++failures;
        }
        // Beside each drawn picture, its drawing at two pixels to a point ("name@2x.png").
        const QString fine = out.filePath(QString::fromLatin1(spec.name) + QStringLiteral("@2x.png"));
        if (spec.draw && !drawPicture(spec, 2).save(fine, "PNG")) {
            std::fprintf(stderr, "make_resources: cannot write %s\n", qPrintable(fine));
            ++failures;
        }
    }
    if (!writeFile(out.filePath(QStringLiteral("ding.wav")), synthesiseDing())) {
        std::fprintf(stderr, "make_resources: cannot write ding.wav\n");
        ++failures;
    }
    return failures ? 1 : 0;
}
