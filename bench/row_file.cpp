// Where a big table's rows go when the temporary folder is in memory, and how much of a small
// disk they leave, through the real window:
// - with TMPDIR on a tmpfs (/dev/shm), 5,000,000 rows of the real-shaped table shown: the rows'
//   file is in the user's cache folder (on a disk), not in the machine's memory nor the process's;
// - with TMPDIR on a 47 MB disk file system of its own (ext4 on a loop device, in a mount
//   namespace of a child process; root only), 1,000,000 rows shown: the room left on it.
// Summary lines (the goal beside each):
//   memory 5m shown tmpfs mb   the process's resident size with the 5,000,000 rows shown (worst)
//   row file reserve mb        the small disk's available room while the rows are shown (least);
//                              goal: its reserve (5 % of it, at most 1 GB)
// QS_BENCH_LARGE_ROWS, QS_BENCH_ROWS and QS_BENCH_PAIRS shorten a run.
#include "BenchSummary.h"
#include "BenchWindow.h"
#include "GridBench.h"
#include "RealTable.h"
#include "app/PageFactories.h"
#include "mainwindow/TableBrowserMenu.h"
#include "platform/memory/DiskReserve.h"
#include "prefs/Prefsmodule.h"
#include "support/LoopFileSystem.h"
#include "support/ProcessMemory.h"
#include "support/ScriptedUI.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <unistd.h>

namespace {

const int kLargeRows = bench::setting("QS_BENCH_LARGE_ROWS", 5000000);
const int kRows = bench::setting("QS_BENCH_ROWS", 1000000);
const int kPairs = bench::setting("QS_BENCH_PAIRS", 3);
const QByteArray kTinyTable = "CREATE TABLE tiny(a TEXT); INSERT INTO tiny VALUES ('x');";

double mb(int64_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

std::unique_ptr<TABLEBROWSER> openShown(const QString &path)
{
    Prefsmodule::loadrecsimmediately = true;
    Prefsmodule::limitqueryresult = false;
    platform::installUI(std::make_unique<ScriptedUI>());
    installPageFactories();
    TableBrowserMenu::Shared();
    return bench::openWindow(path);
}

// The child: the rows' file on a small disk; prints the room left while the rows are shown.
int onSmallDisk(int argc, char **argv, const QString &folder)
{
    const LoopFileSystem disk(folder + QStringLiteral("/disk.img"), folder + QStringLiteral("/small"), 47);
    if (!disk.mounted()) {
        std::printf("no small disk could be mounted (root only)\n");
        return 2;
    }
    qputenv("TMPDIR", QFile::encodeName(folder + QStringLiteral("/small")));
    QApplication app(argc, argv);
    const QString path = folder + QStringLiteral("/real1m.sqlite");
    if (!QFile::exists(path))
        bench::createRealTable(path, kRows, kTinyTable);
    auto window = openShown(path);
    if (!window)
        return 1;
    (void)bench::loadTable(*window, "readings", kRows);
    (void)bench::waitUntil([] { return false; }, 500);
    std::printf("room %.2f reserve %.2f rows %lld\n", mb(disk.availableBytes()),
                mb(platform::DiskReserve::Of(disk.totalBytes())), (long long)window->Contentlistbox().listcount());
    window->Close();
    return 0;
}

void reserveLine(const char *program, const QString &folder, bench::Summary &summary)
{
    bench::Samples room;
    double reserve = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        QProcess child;
        child.start(QString::fromLocal8Bit(program), {QStringLiteral("--small-disk"), folder});
        child.waitForFinished(-1);
        const QByteArray said = child.readAllStandardOutput();
        std::printf("small disk run %d: %s", pair + 1, said.constData());
        const QList<QByteArray> words = said.trimmed().split(' ');
        if (words.size() != 6 || words[0] != "room")
            return;
        room.add(words[1].toDouble());
        reserve = words[3].toDouble();
    }
    summary.lineAtLeast("row file reserve mb", room, reserve);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && QByteArray(argv[1]) == "--small-disk")
        return onSmallDisk(argc, argv, QString::fromLocal8Bit(argv[2]));
    QTemporaryDir folder; // on a disk: the file, and the user's cache folder
    const QString memoryFolder = QStringLiteral("/dev/shm/qs-bench-row-file-%1").arg(::getpid());
    QDir().mkpath(memoryFolder);
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(memoryFolder));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.filePath(QStringLiteral("cache"))));
    bench::Summary summary;
    {
        QApplication app(argc, argv);
        const QString path = folder.filePath(QStringLiteral("real5m.sqlite"));
        bench::createRealTable(path, kLargeRows, kTinyTable);
        auto window = openShown(path);
        if (!window)
            return 1;
        bench::Samples shownMb;
        for (int pair = 0; pair < kPairs; ++pair) {
            (void)bench::loadTable(*window, "tiny", 1);
            (void)bench::loadTable(*window, "readings", kLargeRows);
            (void)bench::waitUntil([] { return false; }, 500); // what the load lets go
            shownMb.add(mb(ProcessMemory::residentBytes()));
            std::printf("tmpfs TMPDIR pair %d: %.0f MB shown\n", pair + 1, shownMb.values.back());
            std::fflush(stdout);
        }
        window->Close();
        QFile::remove(path);
        summary.line("memory 5m shown tmpfs mb", shownMb, 179, bench::Summary::Judge::Worst);
    }
    QDir(memoryFolder).removeRecursively();
    if (savedTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
    reserveLine(argv[0], folder.path(), summary);
    return summary.allMet() ? 0 : 1;
}
