// Results from a cubeSQL server on the SQL Query page, as a user meets them, from the project's
// loopback test server. Summary lines (the goal beside each):
//   server wide-result stall ms    the longest time the user-interface thread handled no event,
//                                  from the click on Run Query to the end of the run, for a reply
//                                  of 32,767 columns (all SQLite allows) and one row
//   server result bytes per cell   peak memory growth while "SELECT * FROM people" (1,000,000
//                                  rows, 8 columns) comes from the server and is held in the
//                                  result list, per cell; its goal is one and a half times what
//                                  the same query on the local file takes, measured in the same run
//   server heavy-reply peak mb     the process's peak memory while 3,900 rows of 32,767 NULL
//                                  columns (a 568 KB reply that inflates to 511 MB) come to the
//                                  SQL page under a 1.5 GB memory budget (QS_MEMORY_LIMIT); its
//                                  goal is the budget and 200 MB, with every row shown or the
//                                  budget's message
// Each memory figure is taken in a fresh process (this program started again), and the server
// whose rows are measured runs in a process of its own, so that neither the other measure's
// freed memory nor the server's own is counted. QS_BENCH_ROWS and QS_BENCH_PAIRS shorten a run.
#include "BenchSummary.h"
#include "BenchWindow.h"
#include "PeopleTable.h"
#include "app/PageFactories.h"
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/TableBrowserMenu.h"
#include "platform/ui/TextArea.h"
#include "prefs/Prefsmodule.h"
#include "support/CubeSQLTestServer.h"
#include "support/ProcessMemory.h"
#include "support/ScriptedUI.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <zlib.h>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <iostream>
#include <string>

namespace {
const int kRows = bench::setting("QS_BENCH_ROWS", 1000000);
const int kPairs = bench::setting("QS_BENCH_PAIRS", 3);
constexpr int kColumns = 8;
constexpr uint32_t kWideColumns = 32767;
const QString kUser = QStringLiteral("bench");
const QString kPassword = QStringLiteral("bench pw");

// A press and release on Run Query with `sql` in the editor, to the end of the run; the longest
// stall of the user-interface thread meanwhile, in milliseconds (negative when it never ended).
double runOnQueryPage(TABLEBROWSER &window, const QString &sql, bench::Heartbeat &heartbeat)
{
    window.EditField2().setText(sql);
    auto &button = window.ControlAs<FooterBarCanvas>(QStringLiteral("runquerybutton"));
    heartbeat.start();
    QTimer::singleShot(0, &button, [&button] {
        QTest::mousePress(&button, Qt::LeftButton, {}, button.rect().center());
        QTest::mouseRelease(&button, Qt::LeftButton, {}, button.rect().center());
    });
    (void)bench::waitUntil([&] { return !button.isEnabled(); }, 10000);
    const bool ended = bench::waitUntil([&] { return button.isEnabled() && window.runningtasks == 0; }, 900000);
    const double stall = heartbeat.stopMs();
    return ended ? stall : -1;
}

// The peak growth per cell of the large query in `window`, run after a one-row query that
// leaves the list holding a row.
double bytesPerCell(TABLEBROWSER &window)
{
    bench::Heartbeat heartbeat;
    window.ShowPage(2);
    runOnQueryPage(window, QStringLiteral("SELECT 1"), heartbeat);
    const int64_t atStart = ProcessMemory::residentBytes();
    ProcessMemory::resetPeak();
    if (runOnQueryPage(window, QStringLiteral("SELECT * FROM people"), heartbeat) < 0)
        return -1;
    return double(ProcessMemory::peakBytes() - atStart) / (double(kRows) * kColumns);
}

std::unique_ptr<TABLEBROWSER> serverWindow(int port, const QString &database)
{
    auto window = std::make_unique<TABLEBROWSER>();
    window->Show();
    // The connect runs on a task: the window is ready once it has told its outcome.
    std::optional<bool> connected;
    window->connecttoserver(QStringLiteral("127.0.0.1"), kUser, kPassword, QString::number(port), database,
                            [&connected](bool made) { connected = made; });
    (void)QTest::qWaitFor([&connected] { return connected.has_value(); }, 30000);
    if (!connected.value_or(false))
        return nullptr;
    return window;
}

void startUp()
{
    platform::installUI(std::make_unique<ScriptedUI>());
    installPageFactories();
    Prefsmodule::numberofqueriestostore = 0; // the history is not what is measured
    TableBrowserMenu::Shared();
}

// A first cursor packet of one row of `cols` one-letter texts, named "c".
QByteArray wideReply(uint32_t cols)
{
    QByteArray types, sizes, names, data;
    for (uint32_t c = 0; c < cols; ++c) {
        types += QByteArray::fromHex("00000003");
        sizes += QByteArray::fromHex("00000001");
        names += QByteArray("c", 2);
        data += 'x';
    }
    const QByteArray payload = types + sizes + names + data;
    return CubeSQLTestServer::replyHeader(uint32_t(payload.size()), 0, 0, 0, 1, cols, 0) + payload;
}

constexpr uint32_t kHeavyRows = 3900;
constexpr int64_t kHeavyBudget = 1500000000;

// A compressed first cursor packet of `rows` rows of `cols` NULLs, deflated as it is made, so
// that the inflated half gigabyte is never held here.
QByteArray heavyReply(uint32_t rows, uint32_t cols)
{
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    QByteArray out(1 << 20, Qt::Uninitialized);
    qsizetype used = 0;
    int64_t expanded = 0;
    const auto feed = [&](const QByteArray &piece, int flush) {
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.constData()));
        z.avail_in = uInt(piece.size());
        expanded += piece.size();
        do {
            if (out.size() - used < (1 << 16))
                out.resize(out.size() * 2);
            z.next_out = reinterpret_cast<Bytef *>(out.data() + used);
            z.avail_out = uInt(out.size() - used);
            deflate(&z, flush);
            used = out.size() - z.avail_out;
        } while (z.avail_in > 0 || (flush == Z_FINISH && z.avail_out == 0));
    };
    QByteArray types, names;
    for (uint32_t c = 0; c < cols; ++c) {
        types += QByteArray::fromHex("00000003");
        names += QByteArray("c", 2);
    }
    feed(types, Z_NO_FLUSH);
    const QByteArray nullSizes(qsizetype(cols) * 4, char(0xFF));
    for (uint32_t r = 0; r < rows; ++r)
        feed(nullSizes, Z_NO_FLUSH);
    feed(names, Z_FINISH);
    deflateEnd(&z);
    out.resize(used);
    return CubeSQLTestServer::replyHeader(uint32_t(used), 0, 0x08, uint32_t(expanded), rows, cols, 0) + out;
}

// --heavy: the heavy reply on the SQL page under its budget; prints the peak in MB and whether
// the budget's message was shown.
int measureHeavy()
{
    qputenv("QS_MEMORY_LIMIT", QByteArray::number(qlonglong(kHeavyBudget)));
    startUp();
    QTemporaryDir serverFolder;
    CubeSQLTestServer heavy(serverFolder.path(), kUser, kPassword);
    if (!heavy.start())
        return 1;
    heavy.addDatabase(QStringLiteral("heavy"));
    auto window = serverWindow(heavy.port(), QStringLiteral("heavy"));
    if (!window)
        return 1;
    window->ShowPage(2);
    heavy.setRawReply(heavyReply(kHeavyRows, kWideColumns), true);
    auto &ui = dynamic_cast<ScriptedUI &>(platform::ui());
    ui.messages.clear();
    ProcessMemory::resetPeak();
    bench::Heartbeat heartbeat;
    if (runOnQueryPage(*window, QStringLiteral("SELECT * FROM heavy"), heartbeat) < 0)
        return 1;
    const bool told = std::any_of(ui.messages.begin(), ui.messages.end(), [](const QString &message) {
        return message.contains(QStringLiteral("memory"), Qt::CaseInsensitive);
    });
    const int rows = window->ControlAs<ResultListbox>(QStringLiteral("ListBox2")).ListCount();
    std::printf("%.0f %d %d\n", double(ProcessMemory::peakBytes()) / 1e6, told ? 1 : 0, rows);
    return 0;
}

// --local FILE: prints the local query's bytes per cell.
int measureLocal(const QString &path)
{
    startUp();
    auto window = bench::openWindow(path);
    const double perCell = window ? bytesPerCell(*window) : -1;
    std::printf("%.2f\n", perCell);
    return perCell < 0 ? 1 : 0;
}

// --serve FOLDER: serves the people table from FOLDER, prints the port, and stops when its
// input closes.
int serve(const QString &folder)
{
    CubeSQLTestServer server(folder, kUser, kPassword);
    if (!server.start())
        return 1;
    bench::createPeopleTable(server.addDatabase(QStringLiteral("bench")), kRows);
    std::printf("%d\n", server.port());
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}

// This program started again in one of its modes; the first line it prints.
QString runAgain(QProcess &process, const QStringList &arguments, int timeoutMs)
{
    process.start(QCoreApplication::applicationFilePath(), arguments);
    if (!process.waitForStarted() || !process.waitForReadyRead(timeoutMs))
        return {};
    return QString::fromLatin1(process.readLine()).trimmed();
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--local"))
        return measureLocal(arguments[2]);
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--serve"))
        return serve(arguments[2]);
    if (arguments.size() == 2 && arguments[1] == QLatin1String("--heavy"))
        return measureHeavy();

    const QString local = folder.filePath(QStringLiteral("people.sqlite"));
    bench::createPeopleTable(local, kRows);
    QProcess serving;
    const int port = runAgain(serving, {QStringLiteral("--serve"), folder.path()}, 600000).toInt();
    if (port <= 0) {
        std::printf("the test server did not start\n");
        return 1;
    }
    startUp();
    bench::Samples wideStalls, serverPerCell;
    double localPerCell = -1;
    {
        QProcess measuring;
        localPerCell = runAgain(measuring, {QStringLiteral("--local"), local}, 900000).toDouble();
        measuring.waitForFinished(-1);
    }
    {
        auto window = serverWindow(port, QStringLiteral("bench"));
        const double perCell = window ? bytesPerCell(*window) : -1;
        std::printf("server: %.0f bytes per cell, the local file's %.0f\n", perCell, localPerCell);
        std::fflush(stdout);
        if (perCell < 0 || localPerCell <= 0) {
            std::printf("the large query did not run\n");
            return 1;
        }
        serverPerCell.add(perCell);
        window->Close();
    }
    serving.closeWriteChannel();
    serving.waitForFinished(10000);

    // The wide reply comes from a server in this process: its own memory is not measured.
    CubeSQLTestServer wide(folder.path(), kUser, kPassword);
    if (!wide.start())
        return 1;
    wide.addDatabase(QStringLiteral("wide"));
    const QByteArray reply = wideReply(kWideColumns);
    bench::Heartbeat heartbeat;
    for (int run = 0; run < kPairs; ++run) {
        // Each run connects a window of its own.
        auto window = serverWindow(wide.port(), QStringLiteral("wide"));
        if (!window)
            return 1;
        window->ShowPage(2);
        wide.setRawReply(reply, true);
        const int64_t before = ProcessMemory::residentBytes();
        const double stall = runOnQueryPage(*window, QStringLiteral("SELECT * FROM wide"), heartbeat);
        const int columns = window->ControlAs<ResultListbox>(QStringLiteral("ListBox2")).ColumnCount();
        std::printf("run %d: %d columns, longest stall %.0f ms, %.0f bytes per column held\n", run + 1, columns, stall,
                    double(ProcessMemory::residentBytes() - before) / kWideColumns);
        std::fflush(stdout);
        if (stall < 0 || columns != int(kWideColumns)) {
            std::printf("the wide result did not show\n");
            return 1;
        }
        wideStalls.add(stall);
        window->Close();
    }
    bench::Samples heavyPeaks;
    bool heavyTold = true;
    for (int run = 0; run < kPairs; ++run) {
        QProcess measuring;
        const QStringList figures = runAgain(measuring, {QStringLiteral("--heavy")}, 900000).split(u' ');
        measuring.waitForFinished(-1);
        if (figures.size() != 3) {
            std::printf("the heavy reply did not run\n");
            return 1;
        }
        std::printf("heavy run %d: peak %s MB, %s rows shown, the budget's message %s\n", run + 1,
                    qPrintable(figures[0]), qPrintable(figures[2]), figures[1] == u'1' ? "shown" : "not shown");
        std::fflush(stdout);
        heavyPeaks.add(figures[0].toDouble());
        // Either the rows stopped at the budget, with its message, or they all fit within it.
        heavyTold = heavyTold && (figures[1] == u'1' || figures[2].toInt() == int(kHeavyRows));
    }
    using Judge = bench::Summary::Judge;
    bench::Summary summary;
    // Rows stopped short of the budget without its message miss the line whatever its figure.
    summary.line("server heavy-reply peak mb", heavyPeaks, heavyTold ? kHeavyBudget / 1e6 + 200 : 0, Judge::Worst);
    summary.line("server wide-result stall ms", wideStalls, 100, Judge::Worst);
    summary.line("server result bytes per cell", serverPerCell, localPerCell * 1.5, Judge::Worst);
    return summary.allMet() ? 0 : 1;
}
