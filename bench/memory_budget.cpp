// A table far larger than the memory the program may use, as a user meets it under
// `ulimit -v`: the process's address space is limited to 1.5 GB before anything starts, and a
// 10,000,000-row, 8-column table is chosen (which loads all its rows, as Show All does); the
// load must stop at the memory budget with its rows shown and its message, and the resident
// size is taken then.
// Summary line (the goal beside it):
//   memory budget 10m rows MB   the resident size after Show All
// The 10,000,000-row file takes a while to write: it is kept beside the benchmark (work/) and
// written again only when missing. QS_BENCH_BUDGET_ROWS changes its size (another file).
#include "BenchSummary.h"
#include "BenchWindow.h"
#include "PeopleTable.h"
#include "app/PageFactories.h"
#include "mainwindow/TableBrowserMenu.h"
#include "core/SQLiteDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "prefs/Prefsmodule.h"
#include "support/ProcessMemory.h"
#include "support/ScriptedUI.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <sys/resource.h>

#include <cstdio>

namespace {

const int kRows = bench::setting("QS_BENCH_BUDGET_ROWS", 10000000);
constexpr int64_t kAddressSpace = int64_t(1536) << 20; // ulimit -v 1572864
constexpr double kGoalMb = 1200;

// The cached file, written under a temporary name and renamed once whole.
QString cachedFile(const QString &folder)
{
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/people-%1.sqlite").arg(kRows);
    if (QFileInfo::exists(path))
        return path;
    std::printf("writing %s (once)\n", qPrintable(path));
    std::fflush(stdout);
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    bench::createPeopleTable(partial, kRows);
    QFile::rename(partial, path);
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString folder = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() + QStringLiteral("/work");
    const QString path = cachedFile(folder);
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(kAddressSpace);
    if (setrlimit(RLIMIT_AS, &limit) != 0) {
        std::printf("the address-space limit could not be set\n");
        return 1;
    }
    QApplication app(argc, argv);
    Prefsmodule::loadrecsimmediately = true;
    Prefsmodule::limitqueryresult = false;
    platform::installUI(std::make_unique<ScriptedUI>());
    ScriptedUI *ui = &ScriptedUI::instance();
    installPageFactories();
    TableBrowserMenu::Shared();
    auto window = bench::openWindow(path);
    if (!window) {
        std::printf("the file did not open\n");
        return 1;
    }
    // Choosing the table loads every row, as Show All does (the setting that loads rows on choosing).
    auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    if (bench::rowOf(chooser, "people") < 0) {
        std::printf("the table list lacks the table\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, window.get(), [&] { chooser.setListIndex(bench::rowOf(chooser, "people")); });
    const bool ended = bench::waitUntil([&] { return !ui->messages.isEmpty() && window->runningtasks == 0; }, 900000);
    (void)bench::waitUntil([] { return false; }, 500); // what the stopped load gives back
    const double residentMb = double(ProcessMemory::residentBytes()) / (1024.0 * 1024.0);
    std::printf("Show All on %d rows under a %lld MB address-space limit: %s after %.0f ms, %lld rows shown, "
                "resident %.0f MB, peak %.0f MB\n",
                kRows, (long long)(kAddressSpace >> 20), ended ? "ended" : "did not end", bench::msSince(clock),
                (long long)window->Contentlistbox().listcount(), residentMb,
                double(ProcessMemory::peakBytes()) / (1024.0 * 1024.0));
    for (const QString &message : ui->messages)
        std::printf("message: %s\n", qPrintable(message));
    bench::Samples resident;
    resident.add(ended ? residentMb : 1e9);
    bench::Summary summary;
    summary.line("memory budget 10m rows MB", resident, kGoalMb, bench::Summary::Judge::Worst);
    std::fflush(stdout);
    window->myrealdb->Close();
    return summary.allMet() ? 0 : 1;
}
