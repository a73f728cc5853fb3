// Bytes kept as bytes and the keys of a Linux keyboard: exports write a value's bytes as the
// grid, the result list or the database holds them; an editor leaves an unchanged blob alone;
// the help names this program's own menus and keys.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Control.h"
#include "platform/sqlite/DatabaseConversion.h"
#include "support/SqlFixture.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace {

// One row with a number, a blob with a 00 and an FF byte, a text beyond ASCII and a NULL.
const QString kMixedTable = QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, b BLOB, u TEXT, n TEXT);"
                                           "INSERT INTO t VALUES (1, X'00FF', 'Zo\u00EB \u2713', NULL);");
const QByteArray kUnicode = QByteArray("Zo\xC3\xAB \xE2\x9C\x93");
// The blob's two bytes, its NUL included.
const QByteArray kBlob = QByteArray("\0\xFF", 2);

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

class BytesJourney : public Journey {
protected:
    TABLEBROWSER &openMixed(const QString &key = QString())
    {
        file = path(QStringLiteral("mixed.db"));
        SqlFixture::run(file, kMixedTable);
        if (!key.isEmpty()) {
            platform::DatabaseConversion conversion(file, QByteArray(), key.toUtf8());
            EXPECT_TRUE(conversion.run()) << conversion.message().toStdString();
            answerNextDialog(key, QStringLiteral("OK"));
        }
        launch({file});
        return front();
    }
    // A File > Export command run to its end: the file named in the save dialog, the options
    // confirmed with their defaults (names on the first line, no escapes), the progress sheet
    // left to finish on its own.
    QByteArray exportThrough(TABLEBROWSER &window, const QStringList &command, const QString &name,
                             bool choosesTable = false)
    {
        const QString target = path(name);
        exportThroughMenu(window, command.value(0), command.value(1), target, choosesTable);
        return fileBytes(target);
    }
    void runQuery(TABLEBROWSER &window, const QString &sql)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
        settle();
        clickControl(window, queryEditor());
        key(Qt::Key_A, Qt::ControlModifier);
        type(sql);
        clickControl(window, runQueryButton());
        waitFor([&] { return window.ControlAs<ResultListbox>(queryResultRows()).ListCount() > 0; }, 10000);
        settle(200);
    }

    QString file;
};

// NULL is an empty field, whatever marker the grid draws for it.
TEST_F(BytesJourney, ContentGridExportsWriteEachCellsBytesAndNullAsAnEmptyField)
{
    TABLEBROWSER &window = openMixed();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    const QByteArray data = "1\t" + kBlob + "\t" + kUnicode + "\t\n";
    EXPECT_EQ(exportThrough(window, {QStringLiteral("Content Record Set Result"), QStringLiteral("Tab delimited...")},
                            QStringLiteral("grid.tab")),
              QByteArray("id\tb\tu\tn\n") + data);
    EXPECT_EQ(exportThrough(window, {QStringLiteral("Content Record Set Result"), QStringLiteral("Excel...")},
                            QStringLiteral("grid.xls")),
              QByteArray("id\tb\tu\tn\n") + data);
    EXPECT_EQ(exportThrough(window, {QStringLiteral("Content Record Set Result"), QStringLiteral("Comma delimited...")},
                            QStringLiteral("grid.csv")),
              QByteArray("\"id\",\"b\",\"u\",\"n\"\n\"1\",\"") + kBlob + "\",\"" + kUnicode + "\",\"\"\n");
}

// The table export reads the table itself: NULL is the empty text, a blob keeps every byte
// (the cleaning is for texts), every line ends in a line feed.
TEST_F(BytesJourney, TableExportWritesTheStoredBytesAndNullAsEmptyText)
{
    TABLEBROWSER &window = openMixed();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    EXPECT_EQ(exportThrough(window, {QStringLiteral("Table Contents"), QStringLiteral("Tab delimited...")},
                            QStringLiteral("table.tab"), true),
              QByteArray("id\tb\tu\tn\n1\t") + kBlob + "\t" + kUnicode + "\t\n");
    EXPECT_EQ(exportThrough(window, {QStringLiteral("Table Contents"), QStringLiteral("Comma delimited...")},
                            QStringLiteral("table.csv"), true),
              QByteArray("\"id\",\"b\",\"u\",\"n\"\n\"1\",\"") + kBlob + "\",\"" + kUnicode + "\",\"\"\n");
    EXPECT_FILE_SOUND(file);
}

TEST_F(BytesJourney, QueryResultExportWritesTheBlobsBytesAndNullAsAnEmptyField)
{
    TABLEBROWSER &window = openMixed();
    runQuery(window, QStringLiteral("SELECT * FROM t"));
    ASSERT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).ListCount(), 1);
    EXPECT_EQ(exportThrough(window, {QStringLiteral("Custom Query Result"), QStringLiteral("Comma delimited...")},
                            QStringLiteral("query.csv")),
              QByteArray("\"id\",\"b\",\"u\",\"n\"\n1,") + kBlob + "," + kUnicode + ",\n");
}

TEST_F(BytesJourney, TheSeparateEditorLeavesAnUnchangedBlobABlob)
{
    file = path(QStringLiteral("blobs.db"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, b BLOB);"
                                         "INSERT INTO t VALUES (1, X'0001'), (2, X'78');"));
    launch({file});
    TABLEBROWSER &window = front();
    chooseSeparateEditor(window);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t blob = gridColumn(grid, QStringLiteral("b"));
    for (int64_t row : {0, 1}) {
        doubleClickCell(grid, row, blob);
        ASSERT_TRUE(waitFor([] { return modalDialog() != nullptr; }, 3000)) << "the separate editor did not open";
        pressButton(modalDialog(), QStringLiteral("Okay"));
        settle();
        clickCell(grid, 1 - row, 0);
        settle(200);
    }
    EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("t")),
              QStringList({QStringLiteral("1:integer|x'0001':blob"), QStringLiteral("2:integer|x'78':blob")}));
    EXPECT_FILE_SOUND(file);
}

// ---- keys ------------------------------------------------------------------------------------

using KeysJourney = BytesJourney;

TEST_F(KeysJourney, TheDeleteKeyOnSelectedGridRowsAsksAndDeletesThem)
{
    file = path(QStringLiteral("people.db"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE p(id INTEGER PRIMARY KEY, name TEXT);"
                                         "INSERT INTO p VALUES (1, 'Ann'), (2, 'Bob'), (3, 'Cy');"));
    launch({file});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("p")));
    listboxcanvasClass &grid = window.Contentlistbox();
    clickCell(grid, 1, 0);
    settle();
    answerNextDialog(QString(), QStringLiteral("DELETE"));
    key(Qt::Key_Delete);
    settle(500);
    ASSERT_EQ(dialogTexts.size(), 1);
    EXPECT_TRUE(dialogTexts[0].contains(QStringLiteral("Do you want to delete all selected rows?")));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, name FROM p ORDER BY id")),
              QStringList({QStringLiteral("1|Ann"), QStringLiteral("3|Cy")}));
    EXPECT_FILE_SOUND(file);
}

TEST_F(KeysJourney, CtrlReturnInTheQueryEditorRunsTheQueryAsEnterDoes)
{
    TABLEBROWSER &window = openMixed();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
    settle();
    clickControl(window, queryEditor());
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("SELECT u FROM t"));
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return window.ControlAs<ResultListbox>(queryResultRows()).ListCount() > 0; }, 5000))
        << "Ctrl+Return ran nothing";
    EXPECT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).Cell(0, 0), QString::fromUtf8(kUnicode));
}

// The names of the controls that Tab (or Shift+Tab) gives the focus to, starting from the
// focus as it is, `presses` times.
QStringList focusChain(int presses, Qt::KeyboardModifiers modifiers = {})
{
    QStringList names;
    for (int i = 0; i < presses; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        QTest::keyClick(focus, Qt::Key_Tab, modifiers);
        QTest::qWait(20);
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (auto *control = dynamic_cast<platform::Control *>(w)) {
                names << control->Name();
                break;
            }
    }
    return names;
}

TEST_F(KeysJourney, TabAndShiftTabReachTheTablePopupAndTheGrids)
{
    TABLEBROWSER &window = openMixed();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    clickCell(window.Contentlistbox(), 0, 0);
    settle();
    const QStringList forward = focusChain(60);
    EXPECT_TRUE(forward.contains(tableChooser())) << forward.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(forward.contains(recordGrid())) << forward.join(QLatin1Char(',')).toStdString();
    const QStringList backward = focusChain(60, Qt::ShiftModifier);
    EXPECT_TRUE(backward.contains(tableChooser())) << backward.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(backward.contains(recordGrid())) << backward.join(QLatin1Char(',')).toStdString();

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    settle(300);
    const QStringList structure = focusChain(60);
    // The field grid and the table list take the focus.
    EXPECT_TRUE(structure.contains(fieldGrid())) << structure.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(structure.contains(tableList())) << structure.join(QLatin1Char(',')).toStdString();
}

// ---- help ------------------------------------------------------------------------------------

using HelpJourney = BytesJourney;

TEST_F(HelpJourney, SqliteDocumentationWithoutAWebBrowserSaysSo)
{
    // No browser can be found: an empty search path and no BROWSER setting.
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldBrowser = qgetenv("BROWSER");
    qputenv("PATH", path(QStringLiteral("nothing-here")).toLocal8Bit());
    qunsetenv("BROWSER");
    file = path(QStringLiteral("plain.db"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(x);"));
    launch({file});
    menu(front(), {QStringLiteral("Help"), QStringLiteral("SQLite Documentation")});
    settle(300);
    qputenv("PATH", oldPath);
    if (!oldBrowser.isEmpty())
        qputenv("BROWSER", oldBrowser);
    ASSERT_FALSE(ui().messages.isEmpty()) << "the user was told nothing";
    EXPECT_EQ(ui().messages.last(),
              QStringLiteral("No web browser could be started to show https://www.sqlite.org/docs.html."));
}

} // namespace
