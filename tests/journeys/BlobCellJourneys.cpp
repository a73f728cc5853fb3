// A picture stored as a BLOB draws in the record grid as its size and first bytes in hex, never
// as replacement characters; its bytes stay as they are through an edit elsewhere in the row
// and a Table Contents export. A BLOB is a BLOB whatever its bytes: valid UTF-8 or none at all
// shows, copies, opens, sorts and exports as one, beside a text of the same bytes.
#include "journeys/FileCheck.h"
#include "journeys/SingleRecordJourney.h"

#include "editors/tableviewereditor1.h"
#include "grid/CellSummary.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"
#include "mainwindow/TABLEBROWSER.h"
#include "support/Sqlite3Program.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <optional>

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

class BlobCellJourney : public SingleRecordJourney {
protected:
    // The bytes of the file an export of File > Export > `kind` > Tab delimited writes.
    QByteArray exportedBy(TABLEBROWSER &window, const QString &kind, const QString &name)
    {
        const QString target = path(name);
        const bool chooser = kind == QLatin1String("Table Contents");
        if (!exportThroughMenu(window, kind, QStringLiteral("Tab delimited..."), target, chooser) ||
            !QFile::exists(target))
            return "<no file>";
        return fileBytes(target);
    }
};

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

    const QByteArray exported = exportedBy(window, QStringLiteral("Table Contents"), QStringLiteral("photos.tab"));
    // A value holding a tab or a line end is written in double quotes, its own doubled, as a CSV
    // field is, so that the record stays one record.
    const bool enclosed = jpeg.contains('\t') || jpeg.contains('\r') || jpeg.contains('\n') || jpeg.startsWith('"');
    const QByteArray written = enclosed ? '"' + QByteArray(jpeg).replace("\"", "\"\"") + '"' : jpeg;
    EXPECT_TRUE(exported.contains(written));
    EXPECT_FILE_SOUND(file);
}

// The three kinds of BLOB beside texts: one whose bytes are valid UTF-8 next to a text of the
// same bytes, the empty BLOB next to the empty text, every byte value next to a plain text; the
// column m mixes a BLOB of "A" with the texts "A" and "B".
TEST_F(BlobCellJourney, ABlobShowsCopiesOpensSortsAndExportsAsABlobWhateverItsBytes)
{
    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.append(char(i));
    const QString file = path(QStringLiteral("blobs.sqlite"));
    ASSERT_TRUE(runSqlite3({QStringLiteral("-bail"), file},
                           "CREATE TABLE v(id INTEGER PRIMARY KEY, b BLOB, t TEXT, m);\n"
                           "INSERT INTO v VALUES (1, x'68c3a96c6c6f', CAST(x'68c3a96c6c6f' AS TEXT), x'41');\n"
                           "INSERT INTO v VALUES (2, x'', '', 'B');\n"
                           "INSERT INTO v VALUES (3, x'" +
                               everyByte.toHex() + "', 'plain', 'A');\n")
                    .ok());
    ui().openFiles.push_back(file);
    launch();
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("v")));
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_EQ(grid.listcount(), 3);

    const struct {
        int64_t row;
        const char *column;
        QString shown;                 // drawn and copied
        std::optional<QString> opened; // in the cell text editor (a column of no type has none)
        bool readOnly;
    } cases[] = {
        {0, "b", QStringLiteral("[BLOB 6 bytes] 68 C3 A9 6C 6C 6F"), QStringLiteral("68 C3 A9 6C 6C 6F"), true},
        {0, "t", QStringLiteral(u"h\u00e9llo"), QStringLiteral(u"h\u00e9llo"), false},
        {0, "m", QStringLiteral("[BLOB 1 byte] 41"), std::nullopt, true},
        {1, "b", QStringLiteral("[BLOB 0 bytes]"), QString(), true},
        {1, "t", QString(), QString(), false},
        {2, "b", CellSummary::blobText(everyByte), CellSummary::spacedHex(everyByte), true},
        {2, "t", QStringLiteral("plain"), QStringLiteral("plain"), false},
    };
    chooseSeparateEditor(window);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " of row " + std::to_string(c.row));
        const int64_t column = gridColumn(grid, QLatin1String(c.column));
        EXPECT_EQ(grid.drawntext(c.row, column), c.shown);

        clickCell(grid, c.row, 0);
        settle();
        answerNextDialog(QString(), QStringLiteral("No"));
        key(Qt::Key_C, Qt::ControlModifier);
        settle();
        const QStringList copied = ui().clipboard.split(QLatin1Char('\t'));
        EXPECT_EQ(copied.value(int(column)).trimmed(), c.shown) << ui().clipboard.left(200).toStdString();

        if (!c.opened)
            continue;
        doubleClickCell(grid, c.row, column);
        ASSERT_TRUE(
            waitFor([] { return tableviewereditor1::Current() && tableviewereditor1::Current()->isVisible(); }));
        tableviewereditor1 &editor = *tableviewereditor1::Current();
        EXPECT_EQ(editor.shownText(), *c.opened);
        EXPECT_EQ(editor.EditField1().ReadOnly(), c.readOnly);
        pressButton(&editor, QStringLiteral("Cancel"));
        ASSERT_TRUE(waitFor([] { return !tableviewereditor1::Current(); }));
        // The sheet gone, its window takes the keys again, as a desktop hands them back.
        settle(100);
        window.activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &window; }));
    }

    // The single-record view shows each BLOB as its bytes, read-only, and a text as text to edit
    // (the empty values of row 1 read the same either way).
    for (const int64_t row : {0, 2}) {
        SINGLERECORDVIEW *form = openForm(grid, row);
        ASSERT_TRUE(form) << row;
        for (const auto &c : cases) {
            if (c.row != row)
                continue;
            SCOPED_TRACE(std::string("single-record view: ") + c.column + " of row " + std::to_string(c.row));
            FormDataTextArea *shown = field(*form, QLatin1String(c.column));
            ASSERT_TRUE(shown);
            if (c.opened)
                EXPECT_EQ(shown->Text(), *c.opened);
            EXPECT_EQ(shown->ReadOnly(), c.readOnly);
        }
        closeByCloseBox(form);
        ASSERT_TRUE(waitFor([] { return shownWindow<SINGLERECORDVIEW>() == nullptr; }));
        window.activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &window; }));
    }

    // Exported from the grid, each BLOB is its bytes, as every BLOB is written.
    const QByteArray written = exportedBy(window, QStringLiteral("Content Record Set Result"), QStringLiteral("v.tab"));
    EXPECT_EQ(written.count("h\xC3\xA9llo"), 2) << written.left(200).toStdString();
    EXPECT_FALSE(written.contains("[BLOB")) << written.left(200).toStdString();
    EXPECT_TRUE(written.contains(everyByte.mid(0x23, 0x40))); // past the tab, line ends and quote

    // A row a search finds by its text shows its BLOB as a BLOB (LIKE finds no BLOB, as in the
    // sqlite3 program).
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(searchFieldPopup(), 0), QStringLiteral("t")));
    settle(200);
    ASSERT_TRUE(
        choosePopupRow(window.ControlAs<platform::PopupMenu>(searchOperatorPopup(), 0), QStringLiteral("contains")));
    clickControl(window, searchValueField(), 0);
    type(QStringLiteral("llo"));
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Search")));
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 1 && window.runningtasks == 0; }));
    settle(200);
    EXPECT_EQ(grid.drawntext(0, gridColumn(grid, QStringLiteral("b"))), cases[0].shown);
    EXPECT_EQ(grid.drawntext(0, gridColumn(grid, QStringLiteral("t"))), cases[1].shown);
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 3 && window.runningtasks == 0; }));
    settle(200);

    // Every text sorts before every BLOB, as ORDER BY puts them.
    clickHeading(grid, gridColumn(grid, QStringLiteral("m")));
    ASSERT_TRUE(waitFor([&] { return !grid.sorting(); }));
    settle();
    QStringList sorted;
    for (int64_t row = 0; row < grid.listcount(); ++row)
        sorted << grid.drawntext(row, gridColumn(grid, QStringLiteral("m")));
    EXPECT_EQ(sorted, QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("[BLOB 1 byte] 41")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM v ORDER BY m")),
              QStringList({QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_FILE_SOUND(file);
}

} // namespace
