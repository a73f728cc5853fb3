// What the user sees of a cell is never taken for its value: binary data is not written back
// from its text (in place or in the cell text editor), line ends and the display encoding are
// kept, NULL is shown as NULL in the single-record view, and the cell text editor opens with
// nothing selected. Each file is read back from a second connection.
#include "journeys/FileCheck.h"
#include "journeys/SingleRecordJourney.h"

#include "editors/ScrollingLabel.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/Window.h"
#include "support/Screenshot.h"
#include "support/SqlFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

namespace {

const QString kTables = QStringLiteral(
    "CREATE TABLE pics(id INTEGER PRIMARY KEY, data BLOB, notes TEXT);"
    "INSERT INTO pics VALUES (1, X'89504E470D0A1A0A0000000DFFFE', 'line one' || char(13, 10) || 'line two');"
    "INSERT INTO pics VALUES (2, X'00010268656C6C6FFF', 'plain');"
    "CREATE TABLE words(id INTEGER PRIMARY KEY, word TEXT, n INTEGER, b BLOB);"
    "INSERT INTO words VALUES (1, NULL, NULL, NULL), (2, 'nul', 7, X'41');"
    "INSERT INTO words VALUES (3, CAST(X'CFF0E8E2E5F2' AS TEXT), 1, NULL);"
    "CREATE TABLE odd(id INTEGER PRIMARY KEY, data BLOB, bad TEXT, notes TEXT, name TEXT);"
    "INSERT INTO odd VALUES (1, X'00FF80C3', CAST(X'C328A0FF' AS TEXT), 'line1' || char(13, 10) || 'line2', 'Ann');"
    "CREATE TABLE raw(id INTEGER PRIMARY KEY, data BLOB);"
    "INSERT INTO raw VALUES (1, X'00FF'), (2, X'000102');"
    "CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT);"
    "INSERT INTO people VALUES (1, 'Ann'), (2, 'Bob');"
    "CREATE TABLE tags(code TEXT PRIMARY KEY, label TEXT) WITHOUT ROWID;"
    "INSERT INTO tags VALUES ('a', 'A'), ('b', 'B');");

QString hexOf(const char *bytes) { return QString::fromLatin1(QByteArray(bytes).toHex().toUpper()); }

const QString kBinary = QStringLiteral("This value holds binary data, so it can not be edited as text.");

class CellBytesJourney : public SingleRecordJourney {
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

// Tab through a row passes over a cell of binary data to the next one that holds text, without
// a word; what is typed there lands in that cell.
TEST_F(CellBytesJourney, TabPassesOverBinaryData)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("pics")));
    listboxcanvasClass &grid = window.Contentlistbox();
    doubleClickCell(grid, 1, gridColumn(grid, QStringLiteral("id")));
    settle();
    key(Qt::Key_Tab);
    settle();
    key(Qt::Key_End);
    type(QStringLiteral("Z"));
    key(Qt::Key_Return);
    settle(200);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(
                  file, QStringLiteral("SELECT id, hex(data), typeof(data), quote(notes) FROM pics WHERE id = 2")),
              QStringList({QStringLiteral("2|00010268656C6C6FFF|blob|'plainZ'")}));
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
        {1, {"nul", "7", "41"}, {false, false, false}},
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
        closeByCloseBox(form);
        settle();
    }
    EXPECT_EQ(FileCheck::rows(
                  file, QStringLiteral("SELECT quote(word), quote(n), quote(b) FROM words WHERE id < 3 ORDER BY id")),
              QStringList({QStringLiteral("NULL|NULL|NULL"), QStringLiteral("'nul'|7|X'41'")}));
}

// Binary data and text that is invalid in the display encoding show in the single-record view
// as their bytes, read-only: typing there changes nothing, and Update writes only the fields
// the user changed, a CR LF text with its CR LF.
TEST_F(CellBytesJourney, TheSingleRecordViewWritesBackOnlyWhatWasTyped)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("odd")));
    SINGLERECORDVIEW *form = openForm(window.Contentlistbox(), 0);
    ASSERT_TRUE(form);
    EXPECT_EQ(field(*form, QStringLiteral("data"))->Text(), QStringLiteral("00 FF 80 C3"));
    EXPECT_EQ(field(*form, QStringLiteral("bad"))->Text(), QStringLiteral("C3 28 A0 FF"));
    typeAtEnd(field(*form, QStringLiteral("data")), QStringLiteral("Q"));
    typeAtEnd(field(*form, QStringLiteral("bad")), QStringLiteral("Q"));
    typeAtEnd(field(*form, QStringLiteral("notes")), QStringLiteral("X"));
    typeAtEnd(field(*form, QStringLiteral("name")), QStringLiteral("Y"));
    pressUpdate(*form);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT hex(data), typeof(data), hex(bad), typeof(bad), hex(notes), "
                                                   "typeof(notes), name FROM odd")),
              QStringList({QStringLiteral("00FF80C3|blob|C328A0FF|text|") + hexOf("line1\r\nline2X") +
                           QStringLiteral("|text|AnnY")}));
    closeByCloseBox(form);
    EXPECT_FILE_SOUND(file);
}

// After Update has changed a row's key the form follows the row: a second Update writes to the
// row under its new key, in a row-id table and in a table without row ids alike. A row that is
// gone is reported, and nothing is written.
TEST_F(CellBytesJourney, TheSingleRecordViewFollowsTheKeyItWrote)
{
    TABLEBROWSER &window = openTables();
    struct Case {
        const char *table, *key, *newKey, *other, *rows;
    } cases[] = {
        {"people", "id", "100", "name", "2|Bob\n100|AnnX"},
        {"tags", "code", "z", "label", "b|B\nz|AX"},
    };
    for (const Case &c : cases) {
        ui().reset();
        ASSERT_TRUE(chooseTable(window, QString::fromLatin1(c.table)));
        SINGLERECORDVIEW *form = openForm(window.Contentlistbox(), 0);
        ASSERT_TRUE(form) << c.table;
        FormDataTextArea *keyField = field(*form, QString::fromLatin1(c.key));
        ASSERT_TRUE(keyField) << c.table;
        click(keyField->textEdit()->viewport());
        key(Qt::Key_A, Qt::ControlModifier);
        type(QString::fromLatin1(c.newKey));
        pressUpdate(*form);
        typeAtEnd(field(*form, QString::fromLatin1(c.other)), QStringLiteral("X"));
        pressUpdate(*form);
        EXPECT_EQ(messages(), QStringList()) << c.table;
        const QString order = QString::fromLatin1(c.key);
        EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                            .arg(order, QString::fromLatin1(c.other), QString::fromLatin1(c.table))),
                  QString::fromLatin1(c.rows).split(QLatin1Char('\n')))
            << c.table;

        // The row goes behind the form's back: Update says so and writes nothing.
        SqlFixture::run(file, QStringLiteral("DELETE FROM %1 WHERE %2 = '%3'")
                                  .arg(QString::fromLatin1(c.table), order, QString::fromLatin1(c.newKey)));
        typeAtEnd(field(*form, QString::fromLatin1(c.other)), QStringLiteral("Y"));
        pressUpdate(*form);
        EXPECT_EQ(messages(),
                  QStringList({QStringLiteral("The record was not found in its table, so nothing was written.")}))
            << c.table;
        EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(c.table))),
                  QStringList({QStringLiteral("1")}));
        closeByCloseBox(form);
        settle();
    }
    EXPECT_FILE_SOUND(file);
}

// Tab goes through the form's fields from the first row to the last, each showing that it has
// the keyboard, then to the buttons; from a field clicked into it goes on to the next field.
TEST_F(CellBytesJourney, TabGoesThroughTheSingleRecordViewsFieldsInOrder)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("odd")));
    SINGLERECORDVIEW *form = openForm(window.Contentlistbox(), 0);
    ASSERT_TRUE(form);
    const QStringList names{"id", "data", "bad", "notes", "name"};
    FormDataTextArea *first = field(*form, names.first());
    ASSERT_TRUE(first);
    const QImage unfocused = first->grab().toImage();
    click(first->textEdit()->viewport());
    settle();
    for (const QString &name : names) {
        FormDataTextArea *editor = field(*form, name);
        ASSERT_TRUE(editor) << name.toStdString();
        EXPECT_TRUE(editor->isAncestorOf(QApplication::focusWidget())) << "Tab did not reach " << name.toStdString();
        if (name == names.first()) {
            EXPECT_NE(editor->grab().toImage(), unfocused) << "the field with the keyboard looks like any other";
        }
        if (name == QStringLiteral("notes"))
            saveScreenshot(form, QStringLiteral("single_record_view_tab_to_a_field"));
        key(Qt::Key_Tab);
    }
    QStringList buttons;
    for (int i = 0; i < 3; ++i) {
        auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        buttons << (button ? button->text() : QStringLiteral("<no button>"));
        key(Qt::Key_Tab);
    }
    EXPECT_EQ(buttons, QStringList({"Close", "Cancel", "Update"}));
    EXPECT_TRUE(first->isAncestorOf(QApplication::focusWidget())) << "Tab from the last button is not the first field";
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->PushButton3().button());
    closeByCloseBox(form);
}

// A blob that reads as no text opens in the cell text editor as its bytes, read-only: nothing
// typed there reaches the file.
TEST_F(CellBytesJourney, TheCellTextEditorKeepsABlobWithoutLineEndsReadOnly)
{
    TABLEBROWSER &window = openTables();
    chooseSeparateEditor(window);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("raw")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const QStringList shown{QStringLiteral("00 FF"), QStringLiteral("00 01 02")};
    for (int64_t row : {0, 1}) {
        platform::Window *editor = openEditor(grid, row, QStringLiteral("data"));
        ASSERT_TRUE(editor) << row;
        EXPECT_EQ(editorText(*editor).Text(), shown[int(row)]);
        EXPECT_TRUE(editorText(*editor).ReadOnly()) << row;
        clickControl(*editor, cellTextArea());
        key(Qt::Key_End, Qt::ControlModifier);
        type(QStringLiteral("Z"));
        okayAndLeave(grid, 1 - row);
    }
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT hex(data), typeof(data) FROM raw ORDER BY id")),
              QStringList({QStringLiteral("00FF|blob"), QStringLiteral("000102|blob")}));
}

// In place, a CR LF text keeps its CR LF when it is edited, and a value of several lines shows
// them all while it is edited.
TEST_F(CellBytesJourney, AnInPlaceEditKeepsTheLineEndsAndShowsEveryLine)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("odd")));
    listboxcanvasClass &grid = window.Contentlistbox();
    doubleClickCell(grid, 0, gridColumn(grid, QStringLiteral("notes")));
    settle();
    auto *edit = qobject_cast<QTextEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(edit) << "no edit field took the keyboard";
    EXPECT_LE(edit->document()->size().height(), edit->viewport()->height())
        << "the field shows only part of the value";
    EXPECT_EQ(edit->verticalScrollBar()->value(), 0);
    saveScreenshot(&window, QStringLiteral("grid_in_place_edit_of_two_lines"));
    key(Qt::Key_End, Qt::ControlModifier);
    type(QStringLiteral("X"));
    key(Qt::Key_Return);
    settle(200);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT hex(notes), typeof(notes) FROM odd")),
              QStringList({hexOf("line1\r\nline2X") + QStringLiteral("|text")}));
    EXPECT_FILE_SOUND(file);
}

// A blob whose bytes read as text is still a blob in the single-record view: its bytes, read-only,
// as the grid and the cell text editor show it. Typing there changes nothing, and an update of
// another field leaves it the blob it was.
TEST_F(CellBytesJourney, TheSingleRecordViewKeepsATextLikeBlobABlob)
{
    TABLEBROWSER &window = openTables();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("words")));
    SINGLERECORDVIEW *form = openForm(window.Contentlistbox(), 1);
    ASSERT_TRUE(form);
    ASSERT_EQ(field(*form, QStringLiteral("b"))->Text(), QStringLiteral("41"));
    EXPECT_TRUE(field(*form, QStringLiteral("b"))->ReadOnly());
    typeAtEnd(field(*form, QStringLiteral("b")), QStringLiteral("B"));
    typeAtEnd(field(*form, QStringLiteral("word")), QStringLiteral("s"));
    pressUpdate(*form);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT quote(word), quote(n), quote(b), typeof(b) FROM words "
                                                   "WHERE id = 2")),
              QStringList({QStringLiteral("'nuls'|7|X'41'|blob")}));
    closeByCloseBox(form);
    EXPECT_FILE_SOUND(file);
}

} // namespace
