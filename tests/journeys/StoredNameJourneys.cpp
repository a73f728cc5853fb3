// Field drops on names as SQLite stores them, in files made with the sqlite3 program: names in
// Latin-1 bytes (as older tools write them), which show alike here but are told apart by their
// bytes, and a field every other field is generated from. A drop removes exactly the field
// chosen, or is refused, saying why, and the file keeps its bytes.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/ResultListbox.h"
#include "controls/FooterBarCanvas.h"
#include "controls/ViewEditorListbox.h"
#include "grid/listboxcanvasClass.h"
#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "importexport/queryexport.h"
#include "platform/ui/GroupBox.h"
#include "platform/text/StoredText.h"
#include "structure/createindexmodal.h"
#include "support/Sqlite3Program.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>

namespace {

class StoredNameJourney : public Journey {
protected:
    TABLEBROWSER &openOnStructurePage(const QByteArray &script, const QString &table)
    {
        file = path(QStringLiteral("names.sqlite"));
        return Journey::openOnStructurePage(file, script, table);
    }
    // The field in grid row `row` dropped with the "−" button, its question answered Okay.
    void dropField(TABLEBROWSER &window, int64_t row)
    {
        clickCell(window.Listbox4(), row, 0);
        settle();
        answerNextDialog(QString(), QStringLiteral("Okay"));
        const int64_t fields = window.Listbox4().listcount();
        click(&window.ControlAs<FooterBarCanvas>(deleteFieldButton()));
        ASSERT_TRUE(waitFor(
            [&] {
                return !ui().messages.isEmpty() || (window.runningtasks == 0 && window.Listbox4().listcount() < fields);
            },
            10000));
        settle(300);
    }
    // The sqlite3 program's output for `sql` on the file, in hex where it asks for it.
    QString sqlite3Answer(const QString &sql) const
    {
        const Sqlite3Run run = runSqlite3({file, sql});
        EXPECT_TRUE(run.finished);
        return run.out.trimmed();
    }
    QStringList storedBytes() const
    {
        return FileCheck::rows(file, QStringLiteral("SELECT name || ' ' || hex(sql) FROM sqlite_master ORDER BY name"));
    }
    QString file;
};

const QByteArray kLatin1Names = "CREATE TABLE m(id INTEGER PRIMARY KEY, Gr\xF6\xDF"
                                "e TEXT, Gr\xFC\xDF"
                                "e TEXT, note TEXT);"
                                "CREATE INDEX m_note ON m(note);"
                                "INSERT INTO m VALUES (1, 'big', 'green', 'n'), (2, 'small', 'red', 'o');";

// Two names in Latin-1 bytes show alike here: dropping the first drops exactly that field, and
// the other keeps its name's bytes and its values, as the sqlite3 program reads them.
TEST_F(StoredNameJourney, DroppingAFieldWhoseNameIsNotUtf8DropsExactlyThatField)
{
    TABLEBROWSER &window = openOnStructurePage(kLatin1Names, QStringLiteral("m"));
    ASSERT_EQ(window.Listbox4().listcount(), 4);
    ASSERT_NO_FATAL_FAILURE(dropField(window, 1));
    EXPECT_EQ(ui().messages, QStringList());
    // "Gr\xFC\xDFe" in hex: the other field's name, byte for byte.
    EXPECT_EQ(sqlite3Answer(QStringLiteral("SELECT group_concat(hex(name), ' ') FROM pragma_table_info('m')")),
              QStringLiteral("6964 4772FCDF65 6E6F7465"));
    EXPECT_EQ(sqlite3Answer(QStringLiteral("SELECT * FROM m ORDER BY id")), QStringLiteral("1|green|n\n2|red|o"));
    EXPECT_EQ(sqlite3Answer(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("m_note")), QStringLiteral("CREATE INDEX m_note ON m(note)"));
    EXPECT_EQ(window.Listbox4().listcount(), 3);
}

// The other field's name typed over in its cell and left with Return: exactly that field is
// renamed, the first keeps its bytes, and every value stays in its field.
TEST_F(StoredNameJourney, RenamingAFieldWhoseNameIsNotUtf8RenamesExactlyThatField)
{
    TABLEBROWSER &window = openOnStructurePage(kLatin1Names, QStringLiteral("m"));
    ASSERT_EQ(window.Listbox4().listcount(), 4);
    doubleClickCell(window.Listbox4(), 2, 0);
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("colour"));
    key(Qt::Key_Return);
    const QString names = QStringLiteral("SELECT group_concat(hex(name), ' ') FROM pragma_table_info('m')");
    ASSERT_TRUE(
        waitFor([&] { return !ui().messages.isEmpty() || sqlite3Answer(names).contains("636F6C6F7572"); }, 10000));
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(sqlite3Answer(names), QStringLiteral("6964 4772F6DF65 636F6C6F7572 6E6F7465"));
    EXPECT_EQ(sqlite3Answer(QStringLiteral("SELECT id, colour, note FROM m ORDER BY id")),
              QStringLiteral("1|green|n\n2|red|o"));
    EXPECT_EQ(sqlite3Answer(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

// One of the two fields that show alike dragged over the other cannot be told from it: refused,
// nothing moved. The last field dragged to the second place: the two keep their order, their
// names' bytes and their values.
TEST_F(StoredNameJourney, ReorderingFieldsWhoseNamesAreNotUtf8KeepsEachNameAndItsValues)
{
    TABLEBROWSER &window = openOnStructurePage(kLatin1Names, QStringLiteral("m"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.listcount(), 4);
    const QStringList before = storedBytes();
    const auto drag = [&](int64_t from, int64_t to) {
        const auto middleOf = [&](int64_t row) { return int(fields.rowtop(row) + fields.defaultrowheight / 2); };
        QTest::mousePress(&fields, Qt::LeftButton, {}, QPoint(20, middleOf(from)));
        for (int y = middleOf(from); y >= middleOf(to); y -= 3) {
            QTest::mouseMove(&fields, QPoint(20, y));
            settle(20);
        }
        QTest::mouseRelease(&fields, Qt::LeftButton, {}, QPoint(20, middleOf(to)));
    };
    drag(2, 1);
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 10000));
    settle(300);
    EXPECT_TRUE(ui().messages.first().contains(QStringLiteral("cannot be told apart from another field")))
        << ui().messages.first().toStdString();
    EXPECT_EQ(storedBytes(), before);
    ui().messages.clear();

    drag(3, 1);
    const QString names = QStringLiteral("SELECT group_concat(hex(name), ' ') FROM pragma_table_info('m')");
    const QString reordered = QStringLiteral("6964 6E6F7465 4772F6DF65 4772FCDF65");
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty() || sqlite3Answer(names) == reordered; }, 10000))
        << sqlite3Answer(names).toStdString();
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(sqlite3Answer(QStringLiteral("SELECT * FROM m ORDER BY id")),
              QStringLiteral("1|n|big|green\n2|o|small|red"));
    EXPECT_EQ(sqlite3Answer(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(FileCheck::createText(file, QStringLiteral("m_note")), QStringLiteral("CREATE INDEX m_note ON m(note)"));
}

// Every other field is generated from a: its drop would leave no field. Refused, naming the
// generated field, as where a stored field remains.
TEST_F(StoredNameJourney, DroppingTheFieldEveryOtherIsGeneratedFromNamesTheGeneratedField)
{
    TABLEBROWSER &window = openOnStructurePage("CREATE TABLE g(a INT, b INT AS (a*2)); INSERT INTO g(a) VALUES (21);",
                                               QStringLiteral("g"));
    const QStringList before = storedBytes();
    ASSERT_NO_FATAL_FAILURE(dropField(window, 0));
    EXPECT_EQ(ui().messages.join(u'|'),
              QStringLiteral("The field a cannot be removed: the generated field b is computed from it.  Change or "
                             "drop the generated field first."));
    EXPECT_EQ(storedBytes(), before);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT a, b FROM g")), QStringList{QStringLiteral("21|42")});
}

// The names line of a table's export holds each field's name as stored, so that the file reads
// back into the same fields: imported into the table with the wizard's defaults, each value goes
// into the field it came from, inserted by the name's stored bytes.
TEST_F(StoredNameJourney, ExportingATableWhoseFieldNamesAreNotUtf8KeepsTheirBytesAndReadsBack)
{
    TABLEBROWSER &window = openOnStructurePage(kLatin1Names, QStringLiteral("m"));
    ASSERT_TRUE(chooseTable(window, QStringLiteral("m")));
    const QString target = path(QStringLiteral("m.csv"));
    ASSERT_TRUE(exportThroughMenu(window, QStringLiteral("Table Contents"), QStringLiteral("Comma delimited..."),
                                  target, true) &&
                !ui().messages.isEmpty());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << ui().messages.join(u'|').toStdString();
    EXPECT_EQ(written.readLine().toHex().toStdString(), QByteArray("\"id\",\"Gr\xF6\xDF"
                                                                   "e\",\"Gr\xFC\xDF"
                                                                   "e\",\"note\"\n")
                                                            .toHex()
                                                            .toStdString());
    written.close();
    sqlite3Answer(QStringLiteral("DELETE FROM m"));
    ui().messages.clear();
    answerNextDialog(QString(), QStringLiteral("OK"));
    ui().openFiles.push_back(target);
    menu(window, {QStringLiteral("File"), QStringLiteral("Import"), QStringLiteral("CSV / TAB...")});
    ASSERT_TRUE(waitFor([] { return shownWindow<ImportWizard>() != nullptr; }, 5000));
    ImportWizard &wizard = *shownWindow<ImportWizard>();
    ASSERT_TRUE(waitFor([&] { return wizard.PushButton1().Enabled(); }));
    clickControl(wizard, mapAllButton());
    clickControl(wizard, importFirstLineBox());
    answerNextDialog(QString(), QStringLiteral("IMPORT"));
    clickControl(wizard, importButton());
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty() && !shownWindow<ImportWizard>(); }, 10000));
    EXPECT_TRUE(ui().messages.value(0).startsWith(QStringLiteral("Successfully added 2 records.")))
        << ui().messages.join(u'|').toStdString();
    const QStringList commit{QStringLiteral("Edit"), QStringLiteral("Commit Transaction")};
    if (menuEnabled(window, commit))
        menu(window, commit);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT * FROM m ORDER BY id")),
              (QStringList{QStringLiteral("1|big|green|n"), QStringLiteral("2|small|red|o")}));
}

// Tables, an index, a view and a trigger named in Latin-1 bytes, as the sqlite3 program stores
// them: "caf\xE9" and "caf\xE8" (and the two indexes) show alike, as "caf\uFFFD".
const QByteArray kLatin1Objects = "CREATE TABLE \"caf\xE9\"(a TEXT, b INT);"
                                  "CREATE TABLE \"caf\xE8\"(c TEXT);"
                                  "INSERT INTO \"caf\xE9\" VALUES ('x', 1), ('y', 2);"
                                  "INSERT INTO \"caf\xE8\" VALUES ('z');"
                                  "CREATE INDEX \"ix\xE8\" ON \"caf\xE9\"(a);"
                                  "CREATE INDEX \"ix\xE9\" ON \"caf\xE9\"(b);"
                                  "CREATE VIEW \"vue\xE9\" AS SELECT a FROM \"caf\xE9\";"
                                  "CREATE TRIGGER \"trg\xE9\" AFTER INSERT ON \"caf\xE9\" BEGIN SELECT 1; END;";

// A name as the program keeps it: the bytes of a Latin-1 name, each byte that is no UTF-8 kept.
QString latin1Name(const char *bytes) { return platform::storedText(QByteArray(bytes)); }

// The file's objects with their names in hex, as the sqlite3 program reads them: the hex of
// each case's expected schema.
const QString kObjectsQuery =
    QStringLiteral("SELECT group_concat(type || ' ' || hex(name), ', ') FROM (SELECT type, name FROM sqlite_master "
                   "ORDER BY type, name)");
const QString kAllObjects =
    QStringLiteral("index 6978E8, index 6978E9, table 636166E8, table 636166E9, trigger 747267E9, view 767565E9");

class StoredObjectNameJourney;

// One action on an object named in Latin-1 bytes: what the user does, and the file's objects
// after it.
struct ObjectNameCase {
    const char *name;
    void (StoredObjectNameJourney::*act)(TABLEBROWSER &);
    QString objectsAfter;
};

// A case is named by its name in a failure report.
void PrintTo(const ObjectNameCase &nameCase, std::ostream *out) { *out << nameCase.name; }

class StoredObjectNameJourney : public StoredNameJourney, public ::testing::WithParamInterface<ObjectNameCase> {
public:
    void showTable(TABLEBROWSER &window)
    {
        chooseStructureTable(window, latin1Name("caf\xE9"));
        EXPECT_EQ(window.Listbox4().listcount(), 2);
        EXPECT_EQ(indexList(window).ListCount(), 2);
    }
    // Of the two tables that show alike, the one chosen goes; the question shows its name.
    void dropTable(TABLEBROWSER &window)
    {
        chooseStructureTable(window, latin1Name("caf\xE8"));
        answerNextDialog(QString(), QStringLiteral("Okay"));
        click(&window.ControlAs<FooterBarCanvas>(dropTableButton()));
        ASSERT_TRUE(waitFor([&] { return !dialogTexts.isEmpty(); }));
        EXPECT_TRUE(dialogTexts.first().contains(QStringLiteral("delete table: caf\uFFFD")))
            << dialogTexts.first().toStdString();
    }
    // A field of the table renamed in its cell: the table keeps its name's bytes and its rows.
    void renameField(TABLEBROWSER &window)
    {
        chooseStructureTable(window, latin1Name("caf\xE9"));
        doubleClickCell(window.Listbox4(), 1, 0);
        settle();
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("weight"));
        key(Qt::Key_Return);
        const QByteArray fields = "SELECT group_concat(name) FROM pragma_table_info('caf\xE9');";
        ASSERT_TRUE(waitFor([&] {
            return !ui().messages.isEmpty() || runSqlite3({file}, fields).out.trimmed() == QStringLiteral("a,weight");
        })) << runSqlite3({file}, fields).out.toStdString();
        EXPECT_EQ(runSqlite3({file}, "SELECT weight FROM \"caf\xE9\" ORDER BY weight;").out.trimmed(),
                  QStringLiteral("1\n2"));
    }
    // The view reads field a: its drop is refused, naming the view as it shows.
    void dropFieldTheViewUses(TABLEBROWSER &window)
    {
        chooseStructureTable(window, latin1Name("caf\xE9"));
        dropField(window, 0);
        ASSERT_EQ(ui().messages.size(), 1);
        EXPECT_TRUE(ui().messages.first().contains(QStringLiteral("error in view vue\uFFFD: no such column: a")))
            << ui().messages.first().toStdString();
        ui().messages.clear();
    }
    // The view and the trigger follow the new name; the rows stay.
    void renameTable(TABLEBROWSER &window)
    {
        platform::Listbox &tables = window.ListBox3();
        doubleClickListRow(tables, listRowWithText(tables, latin1Name("caf\xE9"), 1));
        settle(300);
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("menu"));
        key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return sqlite3Answer(QStringLiteral("SELECT count(*) FROM menu")) == "2"; }))
            << ui().messages.join(u'|').toStdString();
        EXPECT_EQ(sqlite3Answer(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('view', 'trigger') "
                                               "AND (sql LIKE '%FROM \"menu\"%' OR sql LIKE '%ON \"menu\"%')")),
                  QStringLiteral("2"));
    }
    // The name proposed for the copy keeps the bytes of the table's own; the rows come along.
    void duplicateTable(TABLEBROWSER &window)
    {
        chooseStructureTable(window, latin1Name("caf\xE8"));
        ui().dialogActions.push_back([](QDialog *dialog) {
            if (auto *box = dialog->findChild<QCheckBox *>(); box && !box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            pressButton(dialog, QStringLiteral("OK"));
        });
        click(&window.ControlAs<FooterBarCanvas>(duplicateTableButton()));
        ASSERT_TRUE(
            waitFor([&] { return sqlite3Answer(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() == 7; }));
        const Sqlite3Run copied = runSqlite3({file}, "SELECT c FROM \"caf\xE8"
                                                     "Copy\";");
        EXPECT_EQ(copied.out.trimmed(), QStringLiteral("z")) << copied.err.toStdString();
    }
    // Of the two indexes that show alike, the one chosen goes.
    void dropIndex(TABLEBROWSER &window)
    {
        chooseStructureTable(window, latin1Name("caf\xE9"));
        int row = -1;
        for (int at = 0; at < indexList(window).ListCount(); ++at)
            if (indexList(window).RowTag(at).toString() == latin1Name("ix\xE9"))
                row = at;
        ASSERT_GE(row, 0);
        clickListRow(indexList(window), row);
        settle(300);
        click(&window.ControlAs<FooterBarCanvas>(dropIndexButton()));
    }
    void browseTable(TABLEBROWSER &window)
    {
        ASSERT_TRUE(chooseTable(window, latin1Name("caf\xE9")));
        EXPECT_EQ(gridColumnCells(window.Contentlistbox(), QStringLiteral("a")),
                  QStringList({QStringLiteral("x"), QStringLiteral("y")}));
        auto &chooser = window.ControlAs<platform::PopupMenu>(tableChooser());
        EXPECT_EQ(chooser.ShownRow(chooser.ListIndex()), QStringLiteral("caf\uFFFD"));
    }
    void showView(TABLEBROWSER &window)
    {
        chooseView(window);
        auto &rows = window.ControlAs<ResultListbox>(viewResultRows());
        EXPECT_TRUE(waitFor([&] { return rows.ListCount() == 2; })) << rows.ListCount();
    }
    void dropView(TABLEBROWSER &window)
    {
        chooseView(window);
        settle(300);
        answerNextDialog(QString(), QStringLiteral("DELETE"));
        clickControl(window, deleteViewButton());
    }
    void dropTrigger(TABLEBROWSER &window)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Triggers")});
        settle();
        // Listed under its table, chosen in the page's filter.
        ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(triggerTableFilter()), latin1Name("caf\xE9")));
        settle(100);
        auto &triggers = window.ControlAs<ViewEditorListbox>(triggerList());
        ASSERT_EQ(triggers.ListCount(), 1);
        clickListRow(triggers, 0);
        clickControl(window, deleteTriggerButton());
    }

    // Create Index on the table: the proposed index name keeps the table's bytes, the index
    // covers the field chosen.
    void createIndex(TABLEBROWSER &window)
    {
        chooseStructureTable(window, latin1Name("caf\xE9"));
        ui().dialogActions.push_back([](QDialog *dialog) {
            choosePopupRow(createindexmodal::Shared().ControlAs<platform::PopupMenu>(indexFieldPopup()),
                           QStringLiteral("b"));
            settle(100);
            pressButton(dialog, QStringLiteral("Okay"));
        });
        click(&window.ControlAs<FooterBarCanvas>(addIndexButton()));
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty() || indexList(window).ListCount() == 3; }))
            << ui().messages.join(u'|').toStdString();
        EXPECT_EQ(sqlite3Answer(QStringLiteral("SELECT hex(tbl_name) || ' ' || hex(sql) FROM sqlite_master "
                                               "WHERE hex(name) = '636166E962'")),
                  QStringLiteral("636166E9 ") + QString::fromLatin1(QByteArray("CREATE INDEX \"caf\xE9"
                                                                               "b\" ON \"caf\xE9\" (\"b\")")
                                                                        .toHex()
                                                                        .toUpper()));
    }
    // The exports that propose a file named after the table shown on the Content page, each
    // proposal taken as it stands: the name shows the table's readably (its Latin-1 letter)
    // and saves, and the file holds that table's rows.
    void exportTableContentsCsv(TABLEBROWSER &window) { exportShownTable(window, "Table Contents", 0); }
    void exportTableContentsTab(TABLEBROWSER &window) { exportShownTable(window, "Table Contents", 1); }
    void exportTableContentsExcel(TABLEBROWSER &window) { exportShownTable(window, "Table Contents", 2); }
    void exportContentResultCsv(TABLEBROWSER &window) { exportShownTable(window, "Content Record Set Result", 0); }
    void exportContentResultTab(TABLEBROWSER &window) { exportShownTable(window, "Content Record Set Result", 1); }
    void exportContentResultExcel(TABLEBROWSER &window) { exportShownTable(window, "Content Record Set Result", 2); }

protected:
    void exportShownTable(TABLEBROWSER &window, const char *submenu, int format)
    {
        struct Format {
            const char *item, *extension;
        };
        static const Format formats[] = {
            {"Comma delimited...", ".csv"}, {"Tab delimited...", ".tab"}, {"Excel...", ".xls"}};
        ASSERT_TRUE(chooseTable(window, latin1Name("caf\xE9")));
        const QString proposed =
            QFileInfo(file).dir().filePath(QStringLiteral("caf\u00E9") + QLatin1String(formats[format].extension));
        const bool choosesTable = QLatin1String(submenu) == QLatin1String("Table Contents");
        QString caption;
        ASSERT_TRUE(exportThroughMenu(window, QString::fromLatin1(submenu), QString::fromLatin1(formats[format].item),
                                      proposed, choosesTable,
                                      [&caption](QDialog *dialog) {
                                          caption = dynamic_cast<queryexport &>(*dialog).GroupBox1().Caption();
                                      }) &&
                    !ui().messages.isEmpty());
        EXPECT_EQ(ui().saveProposals, QStringList{proposed});
        EXPECT_EQ(caption, QStringLiteral("caf\uFFFD export parameters:"));
        EXPECT_EQ(ui().messages.size(), 1);
        EXPECT_TRUE(ui().messages.value(0).startsWith(QStringLiteral("2 records were written")))
            << ui().messages.join(u'|').toStdString();
        QFile written(proposed);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "no file " << proposed.toStdString();
        const QByteArray bytes = written.readAll();
        EXPECT_TRUE(bytes.contains('x') && bytes.contains('y') && !bytes.contains('z')) << bytes.toStdString();
        ui().messages.clear();
    }
    platform::Listbox &indexList(TABLEBROWSER &window)
    {
        return window.ControlAs<platform::Listbox>(structureIndexList());
    }
    void chooseView(TABLEBROWSER &window)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
        settle();
        ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(viewChooser()), latin1Name("vue\xE9")));
    }
};

const ObjectNameCase kObjectNameCases[] = {
    {"TableShowsItsFields", &StoredObjectNameJourney::showTable, kAllObjects},
    {"TableDrop", &StoredObjectNameJourney::dropTable,
     QStringLiteral("index 6978E8, index 6978E9, table 636166E9, trigger 747267E9, view 767565E9")},
    {"TableRename", &StoredObjectNameJourney::renameTable,
     QStringLiteral("index 6978E8, index 6978E9, table 636166E8, table 6D656E75, trigger 747267E9, view 767565E9")},
    {"FieldRenameInTheTable", &StoredObjectNameJourney::renameField, kAllObjects},
    {"FieldDropTheViewUses", &StoredObjectNameJourney::dropFieldTheViewUses, kAllObjects},
    {"TableDuplicate", &StoredObjectNameJourney::duplicateTable,
     QStringLiteral("index 6978E8, index 6978E9, table 636166E8, table 636166E8436F7079, table 636166E9, trigger "
                    "747267E9, view 767565E9")},
    {"IndexDrop", &StoredObjectNameJourney::dropIndex,
     QStringLiteral("index 6978E8, table 636166E8, table 636166E9, trigger 747267E9, view 767565E9")},
    {"TableBrowse", &StoredObjectNameJourney::browseTable, kAllObjects},
    {"ViewShow", &StoredObjectNameJourney::showView, kAllObjects},
    {"ViewDrop", &StoredObjectNameJourney::dropView,
     QStringLiteral("index 6978E8, index 6978E9, table 636166E8, table 636166E9, trigger 747267E9")},
    {"TriggerDrop", &StoredObjectNameJourney::dropTrigger,
     QStringLiteral("index 6978E8, index 6978E9, table 636166E8, table 636166E9, view 767565E9")},
    {"IndexCreate", &StoredObjectNameJourney::createIndex,
     QStringLiteral("index 636166E962, index 6978E8, index 6978E9, table 636166E8, table 636166E9, trigger 747267E9, "
                    "view 767565E9")},
    {"TableContentsCsvExport", &StoredObjectNameJourney::exportTableContentsCsv, kAllObjects},
    {"TableContentsTabExport", &StoredObjectNameJourney::exportTableContentsTab, kAllObjects},
    {"TableContentsExcelExport", &StoredObjectNameJourney::exportTableContentsExcel, kAllObjects},
    {"ContentResultCsvExport", &StoredObjectNameJourney::exportContentResultCsv, kAllObjects},
    {"ContentResultTabExport", &StoredObjectNameJourney::exportContentResultTab, kAllObjects},
    {"ContentResultExcelExport", &StoredObjectNameJourney::exportContentResultExcel, kAllObjects},
};

// Each action on each kind of object reaches exactly the object chosen, by its stored bytes, and
// says nothing else; the file's other objects and their bytes stay.
TEST_P(StoredObjectNameJourney, ActsOnTheObjectByItsStoredBytes)
{
    TABLEBROWSER &window = openOnStructurePage(kLatin1Objects, QString());
    ASSERT_EQ(sqlite3Answer(kObjectsQuery), kAllObjects);
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().act)(window));
    ASSERT_TRUE(waitFor([&] {
        return !ui().messages.isEmpty() || sqlite3Answer(kObjectsQuery) == GetParam().objectsAfter;
    })) << sqlite3Answer(kObjectsQuery).toStdString();
    settle(300);
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_EQ(sqlite3Answer(kObjectsQuery), GetParam().objectsAfter);
    EXPECT_EQ(sqlite3Answer(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(ObjectsAndActions, StoredObjectNameJourney, ::testing::ValuesIn(kObjectNameCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
