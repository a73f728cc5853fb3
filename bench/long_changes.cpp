// Long changes of a large file, as a user sets them off in a shown main window whose Content
// page holds a 1,000,000-row, 8-column table: File > Encrypt... and Decrypt..., Set Global
// Value over all rows, deleting 100,000 selected rows and duplicating the table with its rows.
// Each runs a few times; a heartbeat on the event loop notes the longest time the
// user-interface thread handled no event, from the command to the end of its completion.
// Summary lines (median and worst; the goal beside each):
//   encrypt stall ms          File > Encrypt... with a key, to its message
//   decrypt stall ms          File > Decrypt..., to its message
//   set-global stall ms       one value into one column over every row, to the grid rewritten
//   set-global-selected stall ms  the same over 100,000 selected rows
//   delete-selected stall ms  100,000 selected rows deleted, to the grid without them
//   duplicate-table stall ms  the table copied with its rows and listed
// QS_BENCH_ROWS and QS_BENCH_RUNS shorten a run.
#include "BenchWindow.h"
#include "BenchSummary.h"
#include "PeopleTable.h"
#include "app/PageFactories.h"
#include "app/TableBrowserMenu.h"
#include "controls/FooterBarCanvas.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/CheckBox.h"
#include "platform/Listbox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "prefs/Prefsmodule.h"
#include "support/ScriptedUI.h"
#include "tasks/StructuralTasks.h"

#include <sqlite3.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <cstdio>

namespace {
const int kRows = bench::setting("QS_BENCH_ROWS", 1000000);
const int kRuns = bench::setting("QS_BENCH_RUNS", 3);
const int kDeleted = std::max(1, kRows / 10);

int rowOf(platform::PopupMenu &chooser, const char *table)
{
    for (int i = 0; i < chooser.ListCount(); ++i)
        if (chooser.List(i) == QLatin1String(table))
            return i;
    return -1;
}

// Sets `act` off from the event loop, as a menu command or a click is, and runs the loop until
// `done` holds and a moment after; the longest stall meanwhile and the time to `done`.
struct Run {
    double stallMs = 0;
    double totalMs = 0;
};
Run measure(bench::Heartbeat &heartbeat, QObject *context, const std::function<void()> &act,
            const std::function<bool()> &done)
{
    Run run;
    heartbeat.start();
    QElapsedTimer clock;
    clock.start();
    bool started = false;
    QTimer::singleShot(0, context, [&] {
        act();
        started = true;
    });
    if (!bench::waitUntil([&] { return started && done(); }, 900000))
        std::printf("the change did not end\n");
    run.totalMs = bench::msSince(clock);
    (void)bench::waitUntil([] { return false; }, 200); // what is released after the change shows
    run.stallMs = heartbeat.stopMs();
    return run;
}

bool idle(TABLEBROWSER &window)
{
    return !StructuralTasks::of(window).structuraltaskrunning() && window.runningtasks == 0;
}

// A click on the dialog's button with this text.
void pressButton(QDialog *dialog, const char *text)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        if (button->text().remove(QLatin1Char('&')) == QLatin1String(text))
            QTest::mouseClick(button, Qt::LeftButton);
}

// The key prompt answered with `key` typed into its field.
void answerKey(const QString &key)
{
    ScriptedUI::instance().dialogActions.push_back([key](QDialog *dialog) {
        if (auto *field = dialog->findChild<QLineEdit *>())
            QTest::keyClicks(field, key);
        pressButton(dialog, "OK");
    });
}

// The name sheet of Duplicate answered with `name` and the rows copied too.
void answerDuplicate(const QString &name)
{
    ScriptedUI::instance().dialogActions.push_back([name](QDialog *dialog) {
        auto &sheet = dynamic_cast<platform::Window &>(*dialog);
        sheet.ControlAs<platform::TextField>(QStringLiteral("EditField1")).setText(name);
        sheet.ControlAs<platform::CheckBox>(QStringLiteral("CheckBox1")).setValue(true);
        pressButton(dialog, "OK");
    });
}

// The Set Global Value sheet answered: `value` replaces the text of `column` over every row of
// the last search, or over the selected rows only.
void answerSetGlobalValue(const QString &column, const QString &value, bool allRows)
{
    ScriptedUI::instance().dialogActions.push_back([column, value, allRows](QDialog *dialog) {
        auto &sheet = dynamic_cast<platform::Window &>(*dialog);
        auto &columns = sheet.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
        for (int i = 0; i < columns.ListCount(); ++i)
            if (columns.List(i) == column)
                columns.setListIndex(i);
        sheet.ControlAs<platform::TextArea>(QStringLiteral("EditField1")).setText(value);
        sheet
            .ControlAs<platform::RadioButton>(allRows ? QStringLiteral("RadioButton1") : QStringLiteral("RadioButton2"))
            .setValue(true);
        sheet.ControlAs<platform::RadioButton>(QStringLiteral("RadioButton3")).setValue(true); // replace
        sheet.ControlAs<platform::PushButton>(QStringLiteral("PushButton1")).Push();
    });
}

// The first `count` rows of the grid selected, as a shift-click selects them.
void selectFirstRows(listboxcanvasClass &grid, int64_t count)
{
    grid.selected.Redim(grid.listcount() - 1);
    grid.selectedrows = platform::Array<int64_t>{0};
    for (int64_t r = 0; r < count && r < grid.listcount(); ++r) {
        grid.selected[r] = 1;
        grid.selectedrows.Append(r);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("people.sqlite"));
    bench::createPeopleTable(path, kRows);
    Prefsmodule::loadrecsimmediately = true;
    Prefsmodule::limitqueryresult = false;
    Prefsmodule::dontding = true;
    platform::installUI(std::make_unique<ScriptedUI>());
    installPageFactories();
    ScriptedUI &ui = ScriptedUI::instance();
    TableBrowserMenu::Shared();

    auto window = bench::openWindow(path);
    if (!window) {
        std::printf("the file did not open\n");
        return 1;
    }
    auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    listboxcanvasClass &grid = window->Contentlistbox();
    chooser.setListIndex(rowOf(chooser, "people"));
    if (!bench::waitUntil([&] { return idle(*window) && grid.listcount() == kRows; }, 900000)) {
        std::printf("the table did not load\n");
        return 1;
    }

    bench::Heartbeat heartbeat;
    bench::Samples encrypt, decrypt, setGlobal, setGlobalSelected, deleteSelected, duplicate;
    for (int run = 0; run < kRuns; ++run) {
        ui.messages.clear();
        answerKey(QStringLiteral("bench key"));
        const Run encrypted = measure(
            heartbeat, window.get(), [&] { window->HandleMenuItem(QStringLiteral("FileEncrypt")); },
            [&] { return !ui.messages.isEmpty() && idle(*window); });
        if (ui.messages.value(0) != QLatin1String("Database successfully encrypted."))
            std::printf("encrypt: %s\n", qPrintable(ui.messages.join(QLatin1Char('|'))));
        ui.messages.clear();
        const Run decrypted = measure(
            heartbeat, window.get(), [&] { window->HandleMenuItem(QStringLiteral("FileDecrypt")); },
            [&] { return !ui.messages.isEmpty() && idle(*window); });
        if (ui.messages.value(0) != QLatin1String("Database successfully decrypted."))
            std::printf("decrypt: %s\n", qPrintable(ui.messages.join(QLatin1Char('|'))));

        const QString value = QStringLiteral("value %1").arg(run);
        const Run set = measure(
            heartbeat, window.get(),
            [&] {
                answerSetGlobalValue(QStringLiteral("note"), value, true);
                window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas9")).push();
            },
            [&] { return idle(*window); });

        selectFirstRows(grid, kDeleted);
        const Run setSelected = measure(
            heartbeat, window.get(),
            [&] {
                answerSetGlobalValue(QStringLiteral("note"), value, false);
                window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas9")).push();
            },
            [&] { return idle(*window); });

        const int64_t before = grid.listcount();
        selectFirstRows(grid, kDeleted);
        const Run deleted = measure(
            heartbeat, window.get(), [&] { window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas5")).push(); },
            [&] { return idle(*window) && grid.listcount() == before - kDeleted; });

        const QString copy = QStringLiteral("people_copy_%1").arg(run);
        answerDuplicate(copy);
        window->ListBox3().setListIndex(-1);
        for (int row = 0; row < window->ListBox3().ListCount(); ++row)
            if (window->ListBox3().Cell(row, 1) == QLatin1String("people"))
                window->ListBox3().setListIndex(row);
        const Run duplicated = measure(
            heartbeat, window.get(), [&] { window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas171")).push(); },
            [&] { return idle(*window); });
        window->mySuperDb->SQLExecute(QStringLiteral("DROP TABLE ") + copy);
        // The table list was made anew: the next run starts from the table chosen again.
        chooser.setListIndex(rowOf(chooser, "people"));
        if (!bench::waitUntil([&] { return idle(*window) && grid.listcount() == before - kDeleted; }, 900000)) {
            std::printf("the table did not load again\n");
            return 1;
        }

        std::printf("run %d: stalls (total ms): encrypt %.0f (%.0f), decrypt %.0f (%.0f), set-global %.0f (%.0f), "
                    "set-global-selected %.0f (%.0f), delete-selected %.0f (%.0f), duplicate-table %.0f (%.0f)\n",
                    run + 1, encrypted.stallMs, encrypted.totalMs, decrypted.stallMs, decrypted.totalMs, set.stallMs,
                    set.totalMs, setSelected.stallMs, setSelected.totalMs, deleted.stallMs, deleted.totalMs,
                    duplicated.stallMs, duplicated.totalMs);
        std::fflush(stdout);
        encrypt.add(encrypted.stallMs);
        decrypt.add(decrypted.stallMs);
        setGlobal.add(set.stallMs);
        setGlobalSelected.add(setSelected.stallMs);
        deleteSelected.add(deleted.stallMs);
        duplicate.add(duplicated.stallMs);
    }
    window->Close();

    using Judge = bench::Summary::Judge;
    bench::Summary summary;
    summary.line("encrypt stall ms", encrypt, 100, Judge::Worst);
    summary.line("decrypt stall ms", decrypt, 100, Judge::Worst);
    summary.line("set-global stall ms", setGlobal, 100, Judge::Worst);
    summary.line("set-global-selected stall ms", setGlobalSelected, 100, Judge::Worst);
    summary.line("delete-selected stall ms", deleteSelected, 100, Judge::Worst);
    summary.line("duplicate-table stall ms", duplicate, 100, Judge::Worst);
    return summary.allMet() ? 0 : 1;
}
