// A contact sheet of every named picture, as the program shows it (mask and transparency
// applied), saved under the screenshots folder for people to review the set. Small pictures
// are shown enlarged, with pixel-sharp scaling, over a checkerboard that reveals transparency.
#include "resources/PictureSlot.h"
#include "resources/Pictures.h"
#include "support/Screenshot.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kColumns = 8;
constexpr int kCellWidth = 176;
constexpr int kCellHeight = 150;
constexpr int kTitleHeight = 44;
const QSize kPictureArea(150, 104);

void checkerboard(QPainter &p, const QRect &r)
{
    p.fillRect(r, QColor(0xFF, 0xFF, 0xFF));
    for (int y = r.top(); y < r.bottom(); y += 8)
        for (int x = r.left() + ((y - r.top()) / 8 % 2) * 8; x < r.right(); x += 16)
            p.fillRect(QRect(x, y, 8, 8).intersected(r), QColor(0xEE, 0xF0, 0xF3));
}

// The picture scaled to fit the area: enlarged by a whole factor (up to 4) when small,
// shrunk when larger than the area.
QSize shownSize(const QImage &image)
{
    const double fit =
        std::min(double(kPictureArea.width()) / image.width(), double(kPictureArea.height()) / image.height());
    const double zoom = fit >= 1 ? std::min(4.0, std::floor(fit)) : fit;
    return QSize(std::max(1, int(image.width() * zoom)), std::max(1, int(image.height() * zoom)));
}

void drawCell(QPainter &p, const QRect &cell, const PictureEntry &entry, const QImage &image)
{
    p.fillRect(cell.adjusted(4, 4, -4, -4), QColor(0xF7, 0xF8, 0xFA));
    const QRect area(cell.left() + (cell.width() - kPictureArea.width()) / 2, cell.top() + 10, kPictureArea.width(),
                     kPictureArea.height());
    const QSize size = shownSize(image);
    const QRect target(area.left() + (area.width() - size.width()) / 2,
                       area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
    // The white marks are made for the selected rows' blue; they are shown on it.
    if (QLatin1String(entry.name).startsWith(QLatin1String("white")))
        p.fillRect(target, QColor(0x2F, 0x7B, 0xEA));
    else
        checkerboard(p, target);
    p.setRenderHint(QPainter::SmoothPixmapTransform, size.width() < image.width());
    p.drawImage(target, image);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(0x3F, 0x48, 0x55));
    p.drawText(QRect(cell.left(), area.bottom() + 6, cell.width(), 16), Qt::AlignCenter, QLatin1String(entry.name));
    p.setPen(QColor(0x8A, 0x93, 0xA0));
    font.setPixelSize(10);
    p.setFont(font);
    p.drawText(QRect(cell.left(), area.bottom() + 20, cell.width(), 14), Qt::AlignCenter,
               QStringLiteral("%1 x %2").arg(image.width()).arg(image.height()));
}

} // namespace

TEST(ContactSheet, EveryPictureIsDrawnOnOneSheet)
{
    PictureSlot::forgetAll();
    const auto &entries = pictureCatalog();
    const int rows = int(entries.size() + kColumns - 1) / kColumns;
    QImage sheet(kColumns * kCellWidth, kTitleHeight + rows * kCellHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    QFont title = p.font();
    title.setPixelSize(18);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x3F, 0x48, 0x55));
    p.drawText(QRect(16, 0, sheet.width(), kTitleHeight), Qt::AlignVCenter,
               QStringLiteral("QuorSQLite pictures (%1)").arg(entries.size()));
    int missing = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const platform::PicturePtr picture = entries[i].accessor();
        if (!picture) {
            ++missing;
            continue;
        }
        const QRect cell(int(i % kColumns) * kCellWidth, kTitleHeight + int(i / kColumns) * kCellHeight, kCellWidth,
                         kCellHeight);
        drawCell(p, cell, entries[i], picture->Image());
    }
    p.end();
    EXPECT_EQ(missing, 0);
    QDir().mkpath(screenshotsFolder());
    EXPECT_TRUE(sheet.save(screenshotsFolder() + QStringLiteral("/resources-contact-sheet.png")));
}
