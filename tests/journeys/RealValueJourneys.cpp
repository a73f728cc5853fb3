// REALs on a file the sqlite3 program made: the Content grid, the SQL and Views pages show each in
// its one text, the shortest that reads back as the very same double ("1261.3999999999999", where
// the sqlite3 program prints "1261.4"), and what leaves the program as the value (a delimited
// export, a copy, an edit of another cell of the row) keeps that double, bit for bit. The cell text editor opens a REAL in full, as the grid's own
// field does.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/Window.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

namespace {

// The values most likely to be changed by their text: one whose 15 digits read back as another
// double, whole numbers, the largest double (15 digits read back as infinity), a negative zero
// (kept by the column without a type) and a subnormal.
const char kFixture[] = "CREATE TABLE m(id INTEGER PRIMARY KEY, r REAL, v, note TEXT);"
                        "INSERT INTO m(r, v, note) VALUES"
                        " (1261.3999999999999, 1261.3999999999999, 'a'),"
                        " (1.0, 1.0, 'b'),"
                        " (0.1, 0.1, 'c'),"
                        " (1.7976931348623157e308, 1.7976931348623157e308, 'd'),"
                        " (-0.0, -0.0, 'e'),"
                        " (1e-320, 1e-320, 'f'),"
                        " (15000000000.0, 15000000000.0, 'g');"
                        "CREATE VIEW reals AS SELECT r FROM m ORDER BY id;";

// The one text of each REAL of r and v, row by row.
const QStringList kOneTextR{"1261.3999999999999", "1.0",          "0.1", "1.7976931348623157e+308", "0.0",
                            "1.0e-320",           "15000000000.0"};
const QStringList kOneTextV{"1261.3999999999999", "1.0",          "0.1", "1.7976931348623157e+308", "-0.0",
                            "1.0e-320",           "15000000000.0"};

QString runSqlite3(const QStringList &arguments)
{
    QProcess sqlite3;
    sqlite3.start(QStringLiteral("sqlite3"), arguments);
    EXPECT_TRUE(sqlite3.waitForFinished(20000));
    EXPECT_EQ(sqlite3.exitCode(), 0) << sqlite3.readAllStandardError().toStdString();
    return QString::fromUtf8(sqlite3.readAllStandardOutput());
}

QStringList sqlite3Lines(const QString &file, const QString &select)
{
    return runSqlite3({QStringLiteral("-readonly"), file, select}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Python's own reading: the doubles of r and v of each row as their 8 bytes in hex, from the
// file (its sqlite3 module) or from a comma-separated export with a heading line (its csv module
// and float()).
QStringList pythonDoubles(const QString &source, bool fromCsv)
{
    static const char script[] =
        "import csv, json, sqlite3, struct, sys\n"
        "h = lambda x: struct.pack('<d', float(x)).hex()\n"
        "if sys.argv[2] == 'csv':\n"
        "    rows = list(csv.DictReader(open(sys.argv[1], newline='')))\n"
        "    out = [h(r['r']) + ' ' + h(r['v']) for r in rows]\n"
        "else:\n"
        "    c = sqlite3.connect(sys.argv[1])\n"
        "    out = [h(r) + ' ' + h(v) for r, v in c.execute('SELECT r, v FROM m ORDER BY id')]\n"
        "print(json.dumps(out))\n";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), source,
                                             fromCsv ? QStringLiteral("csv") : QStringLiteral("db")});
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return {QStringLiteral("<python failed: ") + QString::fromUtf8(python.readAllStandardError()) + u'>'};
    QStringList doubles;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
        doubles << row.toString();
    return doubles;
}

class RealValueJourney : public Journey {
protected:
    // A comma-separated export through the File menu, into `name`; its path.
    QString exportCsv(TABLEBROWSER &window, const char *submenu, const QString &name)
    {
        const QString target = path(name);
        EXPECT_TRUE(exportThroughMenu(window, QString::fromLatin1(submenu), QStringLiteral("Comma delimited..."),
                                      target, false) &&
                    QFile::exists(target));
        return target;
    }

    // The export read back by the sqlite3 program's .import into a table of REAL columns: the
    // ids of the rows whose numbers differ from the file's (none when every value came back).
    QStringList importedDifferences(const QString &csv)
    {
        const QString scratch = path(QStringLiteral("back.sqlite"));
        QFile::remove(scratch);
        runSqlite3({scratch, QStringLiteral("CREATE TABLE back(id INTEGER PRIMARY KEY, r REAL, v REAL, note TEXT)"),
                    QStringLiteral(".import --csv --skip 1 ") + csv + QStringLiteral(" back")});
        if (sqlite3Lines(scratch, QStringLiteral("SELECT count(*) FROM back")) != QStringList{QStringLiteral("7")})
            return {QStringLiteral("<not every row imported>")};
        return runSqlite3({scratch, QStringLiteral("ATTACH '") + file + QStringLiteral("' AS f"),
                           QStringLiteral("SELECT m.id FROM f.m AS m LEFT JOIN back USING(id) "
                                          "WHERE m.r IS NOT back.r OR m.v IS NOT back.v")})
            .split(u'\n', Qt::SkipEmptyParts);
    }

    QString file;
};

TEST_F(RealValueJourney, RealsShowTheirOneTextAndLeaveAsTheirOwnDoubles)
{
    file = path(QStringLiteral("reals.sqlite"));
    runSqlite3({file, QString::fromLatin1(kFixture)});
    const QStringList stored = pythonDoubles(file, false);
    ASSERT_EQ(stored.size(), 7) << stored.value(0).toStdString();
    ASSERT_EQ(stored[4], QStringLiteral("0000000000000000 0000000000000080")) << "the typeless column keeps -0.0";
    launch({file});
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("m")));
    EXPECT_EQ(gridColumnCells(grid, QStringLiteral("r")), kOneTextR);
    EXPECT_EQ(gridColumnCells(grid, QStringLiteral("v")), kOneTextV);

    // A copy of the first row takes its numbers, not their shown digits.
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("note")));
    settle();
    answerNextDialog(QString(), QStringLiteral("No"));
    key(Qt::Key_C, Qt::ControlModifier);
    settle();
    EXPECT_EQ(ui().clipboard, QStringLiteral("1\t1261.3999999999999\t1261.3999999999999\ta"));

    // An edit of another cell of a row writes that cell alone and reads the row back: its REALs
    // stay the same doubles, in the file and in the grid.
    typeOverCell(grid, 0, QStringLiteral("note"), QStringLiteral("edited"));
    key(Qt::Key_Return);
    settle(300);
    ASSERT_EQ(FileCheck::rows(file, QStringLiteral("SELECT note FROM m WHERE id = 1")), QStringList({"edited"}));
    EXPECT_EQ(pythonDoubles(file, false), stored);
    EXPECT_EQ(gridColumnCells(grid, QStringLiteral("r")).value(0), QStringLiteral("1261.3999999999999"));

    // A REAL opened in place is edited in full; left as it opened, it writes nothing and stays
    // the number it was.
    for (const char *heading : {"r", "v"}) {
        SCOPED_TRACE(heading);
        doubleClickCell(grid, 0, gridColumn(grid, QLatin1String(heading)));
        settle();
        auto *editor = qobject_cast<QTextEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->toPlainText(), QStringLiteral("1261.3999999999999"));
        clickCell(grid, 1, gridColumn(grid, QStringLiteral("note")));
        settle(200);
        EXPECT_EQ(gridColumnCells(grid, QLatin1String(heading)).value(0), QStringLiteral("1261.3999999999999"));
    }
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(pythonDoubles(file, false), stored);

    // A REAL typed in full is written as that number and read back: the grid shows its one
    // text, and what leaves the grid is the number written.
    typeOverCell(grid, 2, QStringLiteral("r"), QStringLiteral("0.30000000000000004"));
    key(Qt::Key_Return);
    settle(300);
    ASSERT_EQ(FileCheck::rows(file, QStringLiteral("SELECT r = 0.1 + 0.2 FROM m WHERE id = 3")), QStringList({"1"}));
    EXPECT_EQ(gridColumnCells(grid, QStringLiteral("r")).value(2), QStringLiteral("0.30000000000000004"));
    const QStringList edited = pythonDoubles(file, false);
    ASSERT_EQ(edited.size(), 7);
    EXPECT_EQ(edited.mid(3), stored.mid(3));

    // The grid's export and the SQL page's export give back every double, to Python's csv
    // reader and to the sqlite3 program's .import.
    QStringList editedR = kOneTextR;
    editedR[2] = QStringLiteral("0.30000000000000004");
    const QString gridCsv = exportCsv(window, "Content Record Set Result", QStringLiteral("grid.csv"));
    EXPECT_EQ(pythonDoubles(gridCsv, true), edited);
    EXPECT_EQ(importedDifferences(gridCsv), QStringList());

    startQuery(window, QStringLiteral("SELECT id, r, v, note FROM m ORDER BY id"));
    auto &results = window.ControlAs<ResultListbox>(queryResultRows());
    ASSERT_TRUE(waitFor([&] { return results.ListCount() == 7; }));
    settle(100);
    QStringList shown;
    for (int row = 0; row < results.ListCount(); ++row)
        shown << results.Cell(row, 1);
    EXPECT_EQ(shown, editedR);
    const QString queryCsv = exportCsv(window, "Custom Query Result", QStringLiteral("query.csv"));
    EXPECT_EQ(pythonDoubles(queryCsv, true), edited);
    EXPECT_EQ(importedDifferences(queryCsv), QStringList());

    // The Views page shows them as the other pages do.
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    settle();
    auto &viewRows = window.ControlAs<ResultListbox>(viewResultRows());
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(viewChooser()), QStringLiteral("reals")));
    ASSERT_TRUE(waitFor([&] { return viewRows.ListCount() == 7; }));
    QStringList viewed;
    for (int row = 0; row < viewRows.ListCount(); ++row)
        viewed << viewRows.Cell(row, 0);
    EXPECT_EQ(viewed, editedR);
    EXPECT_EQ(FileCheck::integrity(file), QStringLiteral("ok"));
}

// A REAL in a column declared BLOB (kept as a REAL: the column converts nothing) opens in the cell
// text editor with the digits that give back its very number; Okay without a change writes
// nothing, and a change is written as typed.
TEST_F(RealValueJourney, TheCellTextEditorOpensARealInFull)
{
    file = path(QStringLiteral("blobreals.sqlite"));
    runSqlite3({file, QStringLiteral("CREATE TABLE m(id INTEGER PRIMARY KEY, b BLOB, note TEXT);"
                                     "INSERT INTO m(b, note) VALUES (1261.3999999999999, 'a'), (0.1, 'b');"
                                     "CREATE TABLE writes(id);"
                                     "CREATE TRIGGER m_written AFTER UPDATE ON m BEGIN"
                                     " INSERT INTO writes VALUES (new.id); END;")});
    const QString kept = QStringLiteral("SELECT typeof(b), b = 1261.3999999999999 FROM m WHERE id = 1");
    ASSERT_EQ(FileCheck::rows(file, kept), QStringList({"real|1"}));
    launch({file});
    TABLEBROWSER &window = front();
    chooseSeparateEditor(window);
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("m")));
    ASSERT_EQ(gridColumnCells(grid, QStringLiteral("b")), QStringList({"1261.3999999999999", "0.1"}));

    const auto openEditor = [&]() -> platform::Window * {
        doubleClickCell(grid, 0, gridColumn(grid, QStringLiteral("b")));
        if (!waitFor([] { return modalDialog() != nullptr; }, 3000))
            return nullptr;
        return dynamic_cast<platform::Window *>(modalDialog());
    };
    platform::Window *editor = openEditor();
    ASSERT_TRUE(editor);
    settle(200);
    EXPECT_EQ(editor->ControlAs<platform::TextArea>(cellTextArea()).Text(), QStringLiteral("1261.3999999999999"));
    ASSERT_TRUE(pressButton(editor, QStringLiteral("Okay")));
    settle();
    clickCell(grid, 1, gridColumn(grid, QStringLiteral("note")));
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM writes")), QStringList({"0"}));
    EXPECT_EQ(FileCheck::rows(file, kept), QStringList({"real|1"}));
    EXPECT_EQ(gridColumnCells(grid, QStringLiteral("b")).value(0), QStringLiteral("1261.3999999999999"));

    // The last digit taken away: the number typed, not the shown digits' neighbour.
    editor = openEditor();
    ASSERT_TRUE(editor);
    settle(200);
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    ASSERT_TRUE(pressButton(editor, QStringLiteral("Okay")));
    settle();
    clickCell(grid, 1, gridColumn(grid, QStringLiteral("note")));
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT typeof(b), b = 1261.399999999999 FROM m WHERE id = 1")),
              QStringList({"real|1"}));
    EXPECT_EQ(FileCheck::integrity(file), QStringLiteral("ok"));
}

} // namespace
