// Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V edit text in every editor of the window and write nothing to
// the file: Ctrl+C types character 3, the code Enter has, and must never run or write what is
// typed. Only the editor's own run key (Ctrl+Return, Enter, Return) then writes it.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"

#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>

#include <functional>

namespace {

// The single row keeps the expected results short: the SQL case's UPDATE has no WHERE and still
// leaves just one name to read back. Field order matters too, since openFieldName reaches name by
// its position after id.
const QByteArray kScript = "CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);\n"
                           "INSERT INTO t VALUES (1, 'Ann');\n";

// Tries the two Qt editor classes in turn, so one test body can compare single-line and multi-line
// editors. Any other widget, or null, yields the marker text, which equals no typed text and so
// fails the comparison with a readable value.
QString editorText(const QWidget *editor)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(editor))
        return line->text();
    if (const auto *text = qobject_cast<const QTextEdit *>(editor))
        return text->toPlainText();
    return QStringLiteral("<not a text editor>");
}

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// Ctrl and a letter as the desktop delivers it: with the control character it types (Ctrl+C
// types character 3), which QTest leaves out.
void chord(Qt::Key letter)
{
    // The target is looked up on every call, so a chord goes wherever the focus is at that moment.
    // If an earlier chord moved the focus away, the next one lands in the other widget.
    QWidget *target = QApplication::focusWidget();
    ASSERT_TRUE(target) << "nothing has the keyboard focus";
    // Counts from 1 at Key_A: C is two places further, so 2 + 1 gives character 3, while X gives
    // 24 and V gives 22. This holds for Key_A to Key_Z only.
    const QString typed(QChar(char16_t(letter - Qt::Key_A + 1)));
    QTest::sendKeyEvent(QTest::Click, target, letter, typed, Qt::ControlModifier);
}

} // namespace

// Declared ahead because EditorCase holds a pointer to a member of this class, while the class
// itself derives from a template over EditorCase.
class CommandKeyJourney;

// One editor: how the journey opens it with the focus in it, the text typed there, the key that
// runs or writes it and what the file holds once it did.
struct EditorCase {
    // Becomes the last part of the generated test name, so it must be unique among the cases and
    // made of letters, digits or underscores.
    const char *name;
    void (CommandKeyJourney::*open)(TABLEBROWSER &);
    // Has to differ from what the file already holds when a run key follows, otherwise the final
    // check would pass without a write.
    QString typed;
    Qt::Key runKey; // Qt::Key_unknown: an editor whose text is not written
    Qt::KeyboardModifiers runModifiers;
    QString check;      // read from the file after the run key
    // One string for each row of the answer, in the order `check` returns them.
    QStringList result; // what `check` gives then
};

class CommandKeyJourney : public Journey, public ::testing::WithParamInterface<EditorCase> {
public:
    // The openers are public because the case table takes their addresses outside the class. Each
    // must leave the keyboard focus in its editor, as the test takes the focused widget for the
    // editor.
    void openQueryEditor(TABLEBROWSER &window)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
        settle(300);
        click(window.ControlAs<platform::TextArea>(queryEditor()).textEdit());
    }

    void openContentCell(TABLEBROWSER &window)
    {
        // A failed assertion here returns from this helper only; the ASSERT_NO_FATAL_FAILURE
        // around the call is what ends the test.
        ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
        listboxcanvasClass &grid = window.Contentlistbox();
        doubleClickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
        settle();
    }

    void openFieldName(TABLEBROWSER &window)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
        settle();
        chooseStructureTable(window, QStringLiteral("t"));
        // Row 1 is the second field, name; row 0 is id. The rename therefore leaves id in place,
        // as the expected result shows.
        doubleClickCell(window.Listbox4(), 1, 0);
        settle();
    }

    void openSearchValue(TABLEBROWSER &window)
    {
        ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
        click(window.ControlAs<platform::TextField>(searchValueField(), 0).lineEdit());
    }

protected:
    // The whole file as a second connection reads it: every row of t and every stored text.
    QStringList fileState() const
    {
        // Both halves are needed: an edited cell shows in the rows, a renamed field in the schema
        // texts.
        return FileCheck::rows(file, QStringLiteral("SELECT * FROM t ORDER BY id")) + FileCheck::schemaTexts(file);
    }

    QString file;
};

TEST_P(CommandKeyJourney, ClipboardChordsEditTextAndOnlyTheRunKeyWrites)
{
    const EditorCase &c = GetParam();
    file = path(QStringLiteral("keys.sqlite"));
    TABLEBROWSER &window = openMadeBySqlite3(file, kScript);
    ASSERT_NO_FATAL_FAILURE((this->*c.open)(window));
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor) << "the editor took no focus";
    // Selects whatever the editor opened with, so typing replaces it: the cell's "Ann" becomes
    // "ran", not a mixture of both.
    chord(Qt::Key_A);
    type(c.typed);
    ASSERT_EQ(editorText(editor), c.typed);
    // Taken after the typing, so the comparisons below measure the chords alone.
    const QStringList before = fileState();

    // A known text that no case types: a Ctrl+C that copies nothing leaves it in place and fails
    // the clipboard check.
    QGuiApplication::clipboard()->setText(QStringLiteral("left before"));
    chord(Qt::Key_A);
    chord(Qt::Key_C);
    // The pause gives a delayed write time to reach the file before the test claims there was
    // none.
    settle(300);
    EXPECT_EQ(clipboardText(), c.typed) << "Ctrl+A, Ctrl+C copied nothing";
    EXPECT_EQ(QApplication::focusWidget(), editor) << "Ctrl+C ended the edit";
    EXPECT_EQ(editorText(editor), c.typed);
    EXPECT_EQ(fileState(), before) << "Ctrl+C wrote to the file";

    // Reset again because the copy already left the typed text on the clipboard, and a cut that
    // did nothing would otherwise pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("left before"));
    // Cuts the selection made before Ctrl+C, so this step also relies on the copy leaving that
    // selection alone.
    chord(Qt::Key_X);
    settle(300);
    EXPECT_EQ(clipboardText(), c.typed) << "Ctrl+X cut nothing";
    EXPECT_EQ(editorText(editor), QString());
    EXPECT_EQ(fileState(), before) << "Ctrl+X wrote to the file";

    // The editor is empty and the clipboard holds the cut text, so getting the typed text back
    // exactly shows that cut and paste both worked.
    chord(Qt::Key_V);
    settle(300);
    EXPECT_EQ(editorText(editor), c.typed) << "Ctrl+V pasted nothing";
    EXPECT_EQ(QApplication::focusWidget(), editor) << "Ctrl+V ended the edit";
    EXPECT_EQ(fileState(), before) << "Ctrl+V wrote to the file";
    EXPECT_EQ(ui().messages, QStringList());

    if (c.runKey != Qt::Key_unknown) {
        key(c.runKey, c.runModifiers);
        // Polls the file because the write may land some time after the key press returns.
        EXPECT_TRUE(waitFor([&] { return FileCheck::rows(file, c.check) == c.result; }, 10000))
            << "the run key wrote nothing: " << FileCheck::rows(file, c.check).join(u'|').toStdString() << " / "
            << ui().messages.join(u'|').toStdString();
    }
    EXPECT_FILE_SOUND(file);
}

INSTANTIATE_TEST_SUITE_P(Editors, CommandKeyJourney,
                         ::testing::Values(EditorCase{"SqlEditor",
                                                      &CommandKeyJourney::openQueryEditor,
                                                      QStringLiteral("UPDATE t SET name = 'ran'"),
                                                      Qt::Key_Return,
                                                      Qt::ControlModifier,
                                                      QStringLiteral("SELECT name FROM t"),
                                                      {QStringLiteral("ran")}},
                                           EditorCase{"ContentCell",
                                                      &CommandKeyJourney::openContentCell,
                                                      QStringLiteral("ran"),
                                                      Qt::Key_Enter,
                                                      Qt::KeypadModifier,
                                                      QStringLiteral("SELECT name FROM t"),
                                                      {QStringLiteral("ran")}},
                                           EditorCase{"FieldName",
                                                      &CommandKeyJourney::openFieldName,
                                                      QStringLiteral("label"),
                                                      Qt::Key_Return,
                                                      Qt::NoModifier,
                                                      QStringLiteral("SELECT name FROM pragma_table_info('t')"),
                                                      {QStringLiteral("id"), QStringLiteral("label")}},
                                           EditorCase{"SearchValue",
                                                      &CommandKeyJourney::openSearchValue,
                                                      QStringLiteral("Ann"),
                                                      Qt::Key_unknown,
                                                      Qt::NoModifier,
                                                      {},
                                                      {}}),
                         [](const ::testing::TestParamInfo<EditorCase> &info) { return std::string(info.param.name); });
