// The Content page's record writes and the SQL Query page's batches, each run with an I/O
// error at every step in turn, through a real main window on the file.
#include "recordwrites/RecordWrites.h"
#include "content/setglobalvaluewindow.h"
#include "controls/FooterBarCanvas.h"
#include "recordwrites/NewRecordRow.h"
#include "core/IoFaultAtEveryStep.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/SaveChangesModal.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/TextArea.h"
#include "support/ScriptedUI.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Closes the window's connection (ending any transaction it left open) and the window.
void close(std::unique_ptr<TABLEBROWSER> &window)
{
    if (window && window->myrealdb)
        window->myrealdb->Close();
    window.reset();
}

bool nothingShown() { return ScriptedUI::instance().messages.isEmpty(); }

int64_t columnOf(listboxcanvasClass &grid, const QString &heading)
{
    for (int64_t c = 0; c < grid.columncount; ++c)
        if (grid.heading[c] == heading)
            return c;
    ADD_FAILURE() << "no column " << heading.toStdString();
    return 0;
}

// A footer button's command, and the task it starts (a deletion) let end.
void press(TABLEBROWSER &window, const char *button)
{
    auto &footer = window.ControlAs<FooterBarCanvas>(QString::fromLatin1(button));
    footer.Action(footer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.runningtasks.load() == 0; }, 30000));
}

// Set Global Value through its sheet: `value` replaces the item of every row, or of rows 0 and
// 2 only; true when nothing but the count of rows written ("2 records were updated." for the
// selected rows) was told and nothing beeped.
bool setGlobalValue(TABLEBROWSER &window, listboxcanvasClass &grid, bool allRows)
{
    if (!allRows) {
        grid.selectedrows = platform::Array<int64_t>{0};
        grid.selected.Clear();
        grid.selected.Redim(grid.listcount() - 1);
        for (int64_t row : {0, 2}) {
            grid.selectedrows.Append(row);
            grid.selected[row] = 1;
        }
    }
    ScriptedUI &ui = ScriptedUI::instance();
    ui.beeps = 0;
    ui.dialogActions.push_back([allRows](QDialog *dialog) {
        auto &sheet = dynamic_cast<setglobalvaluewindow &>(*dialog);
        for (int i = 0; i < sheet.PopupMenu1().ListCount(); ++i)
            if (sheet.PopupMenu1().List(i) == QLatin1String("item"))
                sheet.PopupMenu1().setListIndex(i);
        sheet.EditField1().setText(QStringLiteral("nib"));
        (allRows ? sheet.RadioButton1() : sheet.RadioButton2()).setValue(true);
        sheet.RadioButton3().setValue(true);
        sheet.PushButton1().Push();
    });
    press(window, "Canvas9");
    (void)QTest::qWaitFor([] { return setglobalvaluewindow::Current() == nullptr; }, 30000);
    QTest::qWait(50); // a beep the task posted arrives
    const bool told = allRows ? ui.messages.isEmpty() : ui.messages == QStringList{"2 records were updated."};
    const bool succeeded = told && ui.beeps == 0;
    ui.messages.clear();
    return succeeded;
}

// One record command on the orders table: what it does once the table shows.
struct RecordCase {
    const char *name;
    std::function<bool(TABLEBROWSER &window, listboxcanvasClass &grid)> act;
};

const RecordCase kRecordCases[] = {
    {"a cell edit committed",
     [](TABLEBROWSER &window, listboxcanvasClass &grid) {
         const int64_t c = columnOf(grid, QStringLiteral("item"));
         grid.setcell(1, c, QStringLiteral("quill"));
         grid.dirtycols.Append(c);
         grid.editrow = 1;
         grid.recordwasedited = true;
         return RecordWrites::of(window).updaterecord(1);
     }},
    {"a new record",
     [](TABLEBROWSER &window, listboxcanvasClass &grid) {
         const int64_t row = NewRecordRow::open(window, grid, QStringLiteral("12:00:00"));
         grid.setcell(row, columnOf(grid, QStringLiteral("item")), QStringLiteral("box"));
         grid.setcell(row, columnOf(grid, QStringLiteral("qty")), QStringLiteral("4"));
         return RecordWrites::of(window).updaterecord(row);
     }},
    {"a duplicated record",
     [](TABLEBROWSER &window, listboxcanvasClass &grid) {
         grid.listindex(2);
         press(window, "Canvas4");
         return true;
     }},
    {"the selected records deleted",
     [](TABLEBROWSER &window, listboxcanvasClass &grid) {
         grid.selectedrows = platform::Array<int64_t>{0};
         grid.selected.Clear();
         grid.selected.Redim(grid.listcount() - 1);
         for (int64_t row : {0, 2}) {
             grid.selectedrows.Append(row);
             grid.selected[row] = 1;
         }
         press(window, "Canvas5");
         return true;
     }},
    {"a global value set over the selected records",
     [](TABLEBROWSER &window, listboxcanvasClass &grid) { return setGlobalValue(window, grid, false); }},
    {"a global value set over every record",
     [](TABLEBROWSER &window, listboxcanvasClass &grid) { return setGlobalValue(window, grid, true); }},
    {"every record deleted",
     [](TABLEBROWSER &window, listboxcanvasClass &) {
         ScriptedUI::instance().dialogActions.push_back(
             [](QDialog *dialog) { dynamic_cast<SaveChangesModal &>(*dialog).PushButton1().Push(); });
         press(window, "Canvas5223");
         return true;
     }},
};

TEST_F(IoFaultAtEveryStep, RecordCommands)
{
    for (const RecordCase &c : kRecordCases) {
        SCOPED_TRACE(c.name);
        runAtEveryStep([&](const QString &file) {
            auto window = openWindow(file);
            if (!window || !SqlFixture::showTable(*window, QStringLiteral("orders")))
                return false;
            const bool done = c.act(*window, window->Contentlistbox());
            close(window);
            return done && nothingShown();
        });
    }
}

const QString kNoErrors = QStringLiteral("There were no errors");

// Types the batch into the query editor, presses Run Query and waits for its end; true when
// the page says there were no errors.
bool runBatch(TABLEBROWSER &window, const QString &batch, QString *outcome = nullptr)
{
    window.ShowPage(2);
    window.EditField2().setText(batch);
    auto &run = window.ControlAs<FooterBarCanvas>(QStringLiteral("runquerybutton"));
    run.push();
    if (!QTest::qWaitFor([&] { return run.Enabled(); }, 10000))
        ADD_FAILURE() << "the batch did not end";
    const QString shown = window.ControlAs<platform::Label>(QStringLiteral("StaticText4")).Text();
    if (outcome)
        *outcome = shown;
    return shown == kNoErrors;
}

const QStringList kBatch = {QStringLiteral("INSERT INTO orders VALUES (4, 'nib', 1);"),
                            QStringLiteral("UPDATE orders SET qty = qty + 1;"), QStringLiteral("DELETE FROM log;")};

// Statements of a batch without a transaction of its own each take effect at once: a batch
// that stops at statement n says so, and the file holds the statements before it.
TEST_F(IoFaultAtEveryStep, QueryBatchInAutocommit)
{
    const QString prefixFile = dir.path(QStringLiteral("prefix.sqlite"));
    QStringList prefixDumps;
    for (int done = 0; done < kBatch.size(); ++done) {
        QFile::remove(prefixFile);
        SqlFixture::run(prefixFile, QString::fromUtf8(kShop) + kBatch.mid(0, done).join(QString()));
        prefixDumps << dump(prefixFile);
    }
    QString outcome;
    runAtEveryStep(
        [&](const QString &file) {
            auto window = openWindow(file);
            const bool done = window && runBatch(*window, kBatch.join(u'\n'), &outcome);
            close(window);
            return done && nothingShown();
        },
        [&] {
            const QString held = dump(path);
            for (int failed = 1; failed <= kBatch.size(); ++failed)
                if (held == prefixDumps[failed - 1])
                    return outcome.startsWith(
                        QStringLiteral("Last Error Message: SQL Command number %1 failed").arg(failed));
            return false;
        });
}

TEST_F(IoFaultAtEveryStep, QueryBatchInItsOwnTransaction)
{
    runAtEveryStep([](const QString &file) {
        auto window = openWindow(file);
        const bool done =
            window && runBatch(*window, QStringLiteral("BEGIN;\n") + kBatch.join(u'\n') + QStringLiteral("\nCOMMIT;"));
        close(window);
        return done && nothingShown();
    });
}

// Manual-commit mode: the batch runs in the window's transaction, which the user then commits.
TEST_F(IoFaultAtEveryStep, QueryBatchCommittedInManualCommitMode)
{
    runAtEveryStep([](const QString &file) {
        auto window = openWindow(file);
        if (!window)
            return false;
        window->mySuperDb->setAUTOCOMMIT(false);
        bool done = runBatch(*window, kBatch.join(u'\n'));
        if (done)
            window->mySuperDb->commit();
        close(window);
        return done && nothingShown();
    });
}

} // namespace
