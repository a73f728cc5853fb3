// BLOBs and hostile texts out of every delimited export the menus offer (Table Contents,
// Content Record Set Result, Custom Query Result; comma, tab and Excel): a BLOB holding every
// byte value, a real JPEG and texts holding TABs, CR LF, double quotes and a NUL come back from
// every file through Python's csv module as the same records with the same bytes, and the
// report says how the BLOBs were written.
#include "journeys/ExportMenus.h"
#include "journeys/Journey.h"
#include "journeys/RealJpeg.h"

#include "controls/ResultListbox.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/TextArea.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>

#include <sqlite3.h>

namespace {

// The records of a delimited file as Python's csv module reads it with `separator`, each value's
// characters taken back to the bytes they were (Latin-1 maps every byte to one character).
QList<QList<QByteArray>> readWithPython(const QString &file, const QString &separator)
{
    static const char script[] = "import csv, json, sys\n"
                                 "f = open(sys.argv[1], encoding='latin-1', newline='')\n"
                                 "print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2], strict=True))))\n";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file, separator});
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

TEST_F(BlobExportJourney, EveryExportKeepsEachRecordAndItsBytes)
{
    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += char(i);
    const QByteArray jpeg = realJpeg();
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8") && jpeg.contains('\0'));
    const QList<QList<QByteArray>> rows = {
        {"1", everyByte, "text"},
        {"2", jpeg, "tab\there \"q\" crlf\r\nend"},
        {"3", "\"lead", QByteArray("nul\0inside", 10)},
    };
    const QString database = path(QStringLiteral("blobs.sqlite"));
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, b BLOB, note TEXT)", nullptr, nullptr, nullptr);
        for (const QList<QByteArray> &row : rows) {
            sqlite3_stmt *insert = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO t(b, note) VALUES (?, ?)", -1, &insert, nullptr);
            sqlite3_bind_blob(insert, 1, row[1].constData(), int(row[1].size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, row[2].constData(), int(row[2].size()), SQLITE_STATIC);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_finalize(insert);
        }
        sqlite3_close(db);
    }
    launch({database});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    struct Type {
        const char *item;
        const char *extension;
        const char *separator;
    };
    const Type types[] = {
        {"Comma delimited...", ".csv", ","}, {"Tab delimited...", ".tab", "\t"}, {"Excel...", ".xls", "\t"}};
    for (const ExportMenu &kind : kExportMenus) {
        if (QLatin1String(kind.name) == QLatin1String("query")) {
            menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
            click(&window.EditField2());
            type(QStringLiteral("SELECT * FROM t ORDER BY id"));
            clickControl(window, runQueryButton());
            ASSERT_TRUE(waitFor([&] { return window.ControlAs<ResultListbox>(queryResultRows()).ListCount() == 3; }));
            settle(100);
        }
        for (const Type &format : types) {
            const QString name = QString::fromLatin1(kind.name) + QString::fromLatin1(format.extension);
            SCOPED_TRACE(name.toStdString());
            const QString target = path(name);
            ui().messages.clear();
            ASSERT_TRUE(exportThroughMenu(window, kind, QString::fromLatin1(format.item), target));
            ASSERT_TRUE(QFile::exists(target) && !ui().messages.isEmpty());
            EXPECT_TRUE(ui().messages.last().startsWith(QStringLiteral("3 records were written to ")) &&
                        ui().messages.last().contains(QStringLiteral("BLOB values were written as their bytes")))
                << ui().messages.join(QLatin1Char('|')).toStdString();
            QList<QList<QByteArray>> records = readWithPython(target, QString::fromLatin1(format.separator));
            ASSERT_EQ(records.size(), 4) << (records.isEmpty() ? QByteArray() : records.front().value(0)).constData();
            EXPECT_EQ(records.takeFirst(), (QList<QByteArray>{"id", "b", "note"}));
            for (qsizetype i = 0; i < rows.size(); ++i) {
                ASSERT_EQ(records[i].size(), 3) << "record " << i + 1;
                for (qsizetype j = 0; j < 3; ++j)
                    EXPECT_TRUE(records[i][j] == rows[i][j])
                        << "record " << i + 1 << " field " << j << ": " << records[i][j].size() << " bytes for "
                        << rows[i][j].size();
            }
        }
    }
}

} // namespace
