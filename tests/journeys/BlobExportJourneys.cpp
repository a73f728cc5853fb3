// BLOBs out of every delimited export (Table Contents, Content Record Set Result, Custom Query
// Result): a BLOB holding every byte value and a real JPEG come back byte for byte from a
// comma-separated file through Python's csv module, and stand whole in a tab-separated one.
#include "journeys/Journey.h"

#include "controls/ResultListbox.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/TextArea.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <sqlite3.h>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// A photograph-like JPEG, as a camera or an image program saves one.
QByteArray realJpeg()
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

// The records of a comma-separated file as Python's csv module reads it, each value's
// characters taken back to the bytes they were (Latin-1 maps every byte to one character).
QList<QList<QByteArray>> readWithPython(const QString &file)
{
    static const char script[] = "import csv, json, sys\n"
                                 "f = open(sys.argv[1], encoding='latin-1', newline='')\n"
                                 "print(json.dumps(list(csv.reader(f, strict=True))))\n";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file});
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return {{"<python failed: " + python.readAllStandardError() + ">"}};
    QList<QList<QByteArray>> records;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QList<QByteArray> fields;
        for (const QJsonValue &field : row.toArray())
            fields << field.toString().toLatin1();
        records << fields;
    }
    return records;
}

class BlobExportJourney : public Journey {};

TEST_F(BlobExportJourney, EveryExportWritesABlobsBytesWhole)
{
    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += char(i);
    const QByteArray jpeg = realJpeg();
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8") && jpeg.contains('\0'));
    const QString database = path(QStringLiteral("blobs.sqlite"));
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, b BLOB, note TEXT)", nullptr, nullptr, nullptr);
        for (const QByteArray &blob : {everyByte, jpeg}) {
            sqlite3_stmt *insert = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO t(b, note) VALUES (?, 'text')", -1, &insert, nullptr);
            sqlite3_bind_blob(insert, 1, blob.constData(), int(blob.size()), SQLITE_STATIC);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_finalize(insert);
        }
        sqlite3_close(db);
    }
    launch({database});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    struct Kind {
        const char *submenu;
        const char *name;
        bool chooser;
    };
    const Kind kinds[] = {{"Table Contents", "table", true},
                          {"Content Record Set Result", "grid", false},
                          {"Custom Query Result", "query", false}};
    for (const Kind &kind : kinds) {
        if (QLatin1String(kind.name) == QLatin1String("query")) {
            menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
            click(&window.EditField2());
            type(QStringLiteral("SELECT * FROM t ORDER BY id"));
            clickControl(window, runQueryButton());
            ASSERT_TRUE(waitFor([&] { return window.ControlAs<ResultListbox>(queryResultRows()).ListCount() == 2; }));
            settle(100);
        }
        for (const char *extension : {".csv", ".tab"}) {
            const bool csv = QLatin1String(extension) == QLatin1String(".csv");
            const QString name = QString::fromLatin1(kind.name) + QString::fromLatin1(extension);
            SCOPED_TRACE(name.toStdString());
            const QString target = path(name);
            if (kind.chooser)
                answerNextDialog(QString(), QStringLiteral("OK"));
            ui().saveFiles.push_back(target);
            answerNextDialog(QString(), QStringLiteral("Okay"));
            ui().dialogActions.push_back([](QDialog *) {}); // the progress sheet, left to run
            menu(window, {QStringLiteral("File"), QStringLiteral("Export"), QString::fromLatin1(kind.submenu),
                          csv ? QStringLiteral("Comma delimited...") : QStringLiteral("Tab delimited...")});
            ASSERT_TRUE(waitFor([&] { return QFile::exists(target) && !modalDialog(); }, 10000));
            settle(300);
            const QByteArray bytes = fileBytes(target);
            if (!csv) { // no enclosure to read it back by: the bytes stand in the file as they are
                EXPECT_TRUE(bytes.contains(everyByte));
                EXPECT_TRUE(bytes.contains(jpeg));
                continue;
            }
            QList<QList<QByteArray>> records = readWithPython(target);
            ASSERT_EQ(records.size(), 3) << (records.isEmpty() ? QByteArray() : records.front().value(0)).constData();
            EXPECT_EQ(records.takeFirst(), (QList<QByteArray>{"id", "b", "note"}));
            ASSERT_GE(records[0].size(), 3);
            ASSERT_GE(records[1].size(), 3);
            EXPECT_EQ(records[0][1].size(), everyByte.size());
            EXPECT_TRUE(records[0][1] == everyByte);
            EXPECT_EQ(records[1][1].size(), jpeg.size());
            EXPECT_TRUE(records[1][1] == jpeg);
            EXPECT_EQ(records[1][2], QByteArray("text"));
        }
    }
}

} // namespace
