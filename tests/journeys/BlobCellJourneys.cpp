// A picture stored as a BLOB draws in the record grid as its size and first bytes in hex, never
// as replacement characters; its bytes stay as they are through an edit elsewhere in the row
// and a Table Contents export.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "support/Sqlite3Program.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// A JPEG as an image program saves one.
QByteArray realJpeg()
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 5 + y) % 256, (y * 11) % 256, (x * y) % 256));
    QPainter(&image).drawText(4, 24, QStringLiteral("photo"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// Stores the picture the way a user of the sqlite3 program does: a hex literal in an INSERT.
bool storeWithSqlite3(const QString &file, const QByteArray &picture)
{
    return runSqlite3({QStringLiteral("-bail"), file},
                      "CREATE TABLE photos(id INTEGER PRIMARY KEY, picture BLOB, caption TEXT);\n"
                      "INSERT INTO photos VALUES (1, X'" +
                          picture.toHex() + "', 'beach');\n")
        .ok();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

class BlobCellJourney : public Journey {};

TEST_F(BlobCellJourney, PictureDrawsAsHexAndKeepsItsBytes)
{
    const QByteArray jpeg = realJpeg();
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8\xFF"));
    const QString file = path(QStringLiteral("photos.sqlite"));
    ASSERT_TRUE(storeWithSqlite3(file, jpeg));
    ui().openFiles.push_back(file);
    launch();
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("photos")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t picture = gridColumn(grid, QStringLiteral("picture"));

    const QString drawn = grid.drawntext(0, picture);
    EXPECT_TRUE(drawn.startsWith(QStringLiteral("[BLOB %1 bytes] FF D8 FF").arg(jpeg.size()))) << drawn.toStdString();
    EXPECT_FALSE(drawn.contains(QChar::ReplacementCharacter)) << drawn.toStdString();
    EXPECT_EQ(grid.drawntext(0, gridColumn(grid, QStringLiteral("caption"))), QStringLiteral("beach"));

    typeOverCell(grid, 0, QStringLiteral("caption"), QStringLiteral("sunset"));
    key(Qt::Key_Return);
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT hex(picture), typeof(picture), caption FROM photos")),
              QStringList({QString::fromLatin1(jpeg.toHex().toUpper()) + QStringLiteral("|blob|sunset")}));
    EXPECT_TRUE(grid.drawntext(0, picture).startsWith(QStringLiteral("[BLOB %1 bytes]").arg(jpeg.size())));

    const QString target = path(QStringLiteral("photos.tab"));
    answerNextDialog(QString(), QStringLiteral("OK"));
    ui().saveFiles.push_back(target);
    answerNextDialog(QString(), QStringLiteral("Okay"));
    ui().dialogActions.push_back([](QDialog *) {}); // the progress sheet, left to run
    menu(window, {QStringLiteral("File"), QStringLiteral("Export"), QStringLiteral("Table Contents"),
                  QStringLiteral("Tab delimited...")});
    ASSERT_TRUE(waitFor([&] { return QFile::exists(target) && !modalDialog(); }, 10000));
    settle(300);
    // A value holding a tab or a line end is written in double quotes, its own doubled, as a CSV
    // field is, so that the record stays one record.
    const bool enclosed = jpeg.contains('\t') || jpeg.contains('\r') || jpeg.contains('\n') || jpeg.startsWith('"');
    const QByteArray written = enclosed ? '"' + QByteArray(jpeg).replace("\"", "\"\"") + '"' : jpeg;
    EXPECT_TRUE(fileBytes(target).contains(written));
    EXPECT_FILE_SOUND(file);
}

} // namespace
