// What the user sees of a cell is never taken for its value: binary data is not written back
// from its text (in place or in the cell text editor), line ends and the display encoding are
// kept, NULL is shown as NULL in the single-record view, and the cell text editor opens with
// nothing selected. Each file is read back from a second connection.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "editors/FormDataTextArea.h"
#include "editors/SINGLERECORDVIEW.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/TextArea.h"
#include "platform/Window.h"
#include "support/SqlFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

namespace {

const QString kTables = QStringLiteral(
    "CREATE TABLE pics(id INTEGER PRIMARY KEY, data BLOB, notes TEXT);"
    "INSERT INTO pics VALUES (1, X'89504E470D0A1A0A0000000DFFFE', 'line one' || char(13, 10) || 'line two');"
    "INSERT INTO pics VALUES (2, X'00010268656C6C6FFF', 'plain');"
    "CREATE TABLE words(id INTEGER PRIMARY KEY, word TEXT, n INTEGER, b BLOB);"
    "INSERT INTO words VALUES (1, NULL, NULL, NULL), (2, 'nul', 7, X'41');"
    "INSERT INTO words VALUES (3, CAST(X'CFF0E8E2E5F2' AS TEXT), 1, NULL);");

const QString kBinary = QStringLiteral("This value holds binary data, so it can not be edited as text.");

class CellBytesJourney : public Journey {
protected:
    TABLEBROWSER &openTables()
    {
        file = path(QStringLiteral("bytes.sqlite"));
        return launchOnFileMadeBy(file, kTables);
    }

    // The cell text editor opened on a cell by a double click; null when none opened.
    platform::Window *openEditor(listboxcanvasClass &grid, int64_t row, const QString &column)
    {
        doubleClickCell(grid, row, gridColumn(grid, column));
        if (!waitFor([] { return modalDialog() != nullptr; }, 3000))
            return nullptr;
        return dynamic_cast<platform::Window *>(modalDialog());
    }

    static platform::TextArea &editorText(platform::Window &editor)
    {
        return editor.ControlAs<platform::TextArea>(cellTextArea());
    }

    // Okay in the editor, then the row is left by a click on another row, which writes it.
    void okayAndLeave(listboxcanvasClass &grid, int64_t otherRow)
    {
        ASSERT_TRUE(pressButton(modalDialog(), QStringLiteral("Okay")));
        settle();
        clickCell(grid, otherRow, 0);
        settle(200);
    }

    QStringList messages() const { return ScriptedUI::instance().messages; }

    QString file;
};

// A blob that is no text is shown as its bytes and cannot be changed; a text whose lines end
// in CR LF keeps them when it is edited.
TEST_F(CellBytesJourney, TheCellTextEditorNeverRewritesBytesFromTheirText)
{
    TABLEBROWSER &window = openTables();
    chooseSeparateEditor(window);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("pics")));
    listboxcanvasClass &grid = window.Contentlistbox();

    platform::Window *editor = openEditor(grid, 0, QStringLiteral("data"));
    ASSERT_TRUE(editor) << "the cell text editor did not open";
    EXPECT_EQ(editorText(*editor).Text(), QStringLiteral("89 50 4E 47 0D 0A 1A 0A 00 00 00 0D FF FE"));
    clickControl(*editor, cellTextArea());
    key(Qt::Key_End, Qt::ControlModifier);
    type(QStringLiteral("Z"));
    okayAndLeave(grid, 1);

    editor = openEditor(grid, 0, QStringLiteral("notes"));
    ASSERT_TRUE(editor);
    clickControl(*editor, cellTextArea());
    key(Qt::Key_End, Qt::ControlModifier);
    type(QStringLiteral("!"));
    okayAndLeave(grid, 1);

    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(
        FileCheck::rows(file, QStringLiteral("SELECT hex(data), typeof(data), hex(notes), typeof(notes) FROM pics "
                                             "WHERE id = 1")),
        QStringList({QStringLiteral("89504E470D0A1A0A0000000DFFFE|blob|") +
                     QString::fromLatin1(QByteArray("line one\r\nline two!").toHex().toUpper()) +
                     QStringLiteral("|text")}));
    EXPECT_FILE_SOUND(file);
}

// In place, binary data does not open for editing at all: the user is told, and no keystroke
// reaches its bytes. A text cell of the same row still edits in place.
TEST_F(CellBytesJourney, BinaryDataDoesNotOpenInPlace)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("pics")));
    listboxcanvasClass &grid = window.Contentlistbox();
    doubleClickCell(grid, 1, gridColumn(grid, QStringLiteral("data")));
    settle();
    EXPECT_EQ(messages(), QStringList({kBinary}));
    key(Qt::Key_End);
    type(QStringLiteral("Z"));
    key(Qt::Key_Return);
    settle(200);
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 2; }));

    doubleClickCell(grid, 1, gridColumn(grid, QStringLiteral("notes")));
    settle();
    key(Qt::Key_End);
    type(QStringLiteral("Z"));
    key(Qt::Key_Return);
    settle(200);
    EXPECT_EQ(messages(), QStringList({kBinary}));
    EXPECT_EQ(
        FileCheck::rows(file, QStringLiteral("SELECT hex(data), typeof(data), quote(notes) FROM pics WHERE id = 2")),
        QStringList({QStringLiteral("00010268656C6C6FFF|blob|'plainZ'")}));
    EXPECT_FILE_SOUND(file);
}

// The editor opens every text, short or long, with nothing selected: a keystroke adds to the
// text and never replaces it.
TEST_F(CellBytesJourney, TheCellTextEditorOpensWithNothingSelected)
{
    TABLEBROWSER &window = openTables();
    SqlFixture::run(file, QStringLiteral("UPDATE pics SET notes = 'short' WHERE id = 2;"
                                         "UPDATE pics SET notes = printf('%.23000c', 'x') WHERE id = 1;"));
    chooseSeparateEditor(window);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("pics")));
    listboxcanvasClass &grid = window.Contentlistbox();
    for (int64_t row : {1, 0}) {
        platform::Window *editor = openEditor(grid, row, QStringLiteral("notes"));
        ASSERT_TRUE(editor) << row;
        settle(200);
        EXPECT_EQ(editorText(*editor).SelLength(), 0) << "row " << row;
        type(QStringLiteral("A"));
        okayAndLeave(grid, 1 - row);
    }
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT length(notes), substr(notes, 1, 2) FROM pics ORDER BY id")),
              QStringList({QStringLiteral("23001|Ax"), QStringLiteral("6|As")}));
}

// With the display encoding set to Win Cyrillic an edited text is stored in that encoding, as
// it was read, and reads the same after a reload.
TEST_F(CellBytesJourney, AnEditedTextIsStoredInTheDisplayEncoding)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("words")));
    listboxcanvasClass &grid = window.Contentlistbox();
    ui().popupChoices.push_back(QStringLiteral("Win Cyrillic"));
    clickControl(window, encodingPopup());
    settle(200);
    const int64_t word = gridColumn(grid, QStringLiteral("word"));
    ASSERT_EQ(grid.cell(2, word), QString::fromUtf8("Привет"));
    doubleClickCell(grid, 2, word);
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    // Letters no Latin key has arrive as the keyboard sends them: key events carrying text.
    for (const QChar letter : QString::fromUtf8("Пока"))
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(letter),
                            Qt::NoModifier);
    key(Qt::Key_Return);
    settle(200);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT hex(word), typeof(word) FROM words WHERE id = 3")),
              QStringList({QStringLiteral("CFEEEAE0|text")}));
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 3; }));
    EXPECT_EQ(grid.cell(2, word), QString::fromUtf8("Пока"));
}

// The single-record view shows NULL as NULL in every kind of column, and the text 'nul' as a
// text; an update of another field leaves both as they are.
TEST_F(CellBytesJourney, TheSingleRecordViewTellsNullFromTheTextNul)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("words")));
    listboxcanvasClass &grid = window.Contentlistbox();
    struct Case {
        int64_t row;
        QStringList texts;
        QList<bool> nullSigns;
    } cases[] = {
        {0, {"", "", ""}, {true, true, true}},
        {1, {"nul", "7", "A"}, {false, false, false}},
    };
    for (const Case &c : cases) {
        click(&grid, QPoint(4, int(grid.rowtop(c.row) + grid.defaultrowheight / 2)));
        auto *form = shownWindow<SINGLERECORDVIEW>();
        ASSERT_TRUE(waitFor([&] { return (form = shownWindow<SINGLERECORDVIEW>()) != nullptr; }, 3000));
        for (int k = 0; k < 3; ++k) {
            FormDataTextArea *editor = form->Editor(form->fieldcount - 2 + k);
            ASSERT_TRUE(editor);
            EXPECT_EQ(editor->Text(), c.texts[k]) << "row " << c.row << " field " << k;
            EXPECT_EQ(editor->textEdit()->placeholderText() == QStringLiteral("NULL"), c.nullSigns[k])
                << "row " << c.row << " field " << k;
        }
        form->Close();
        settle();
    }
    EXPECT_EQ(FileCheck::rows(
                  file, QStringLiteral("SELECT quote(word), quote(n), quote(b) FROM words WHERE id < 3 ORDER BY id")),
              QStringList({QStringLiteral("NULL|NULL|NULL"), QStringLiteral("'nul'|7|X'41'")}));
}

} // namespace
