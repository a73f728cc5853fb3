// A large result of the SQL Query page is held as a large table's rows are (GridRowSpill): in a
// file of the process's own, out of its resident memory, every cell reading back as it was,
// whether the rows came from a local file or from a cubeSQL server logged into with a password.
// A password keeps the process out of core dumps, but the rows it brings are as plain as a plain
// file's; only a process that may hold decrypted rows (a key typed, an encrypted file opened)
// keeps a result in memory, whatever window the result is in.
//
// Each case runs in a process of its own, which starts with no secret, and where the rows' file
// is decided on the first large block. The server's reply is made before the measure, so that
// the server in this process adds nothing to what the result holds.
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/cubesql/CubeSQLProtocol.h"
#include "platform/memory/SecretMemory.h"
#include "platform/memory/SpilledBlocks.h"
#include "platform/ui/TextArea.h"
#include "prefs/Prefsmodule.h"
#include "support/CubeSQLTestServer.h"
#include "support/Eventually.h"
#include "support/ProcessMemory.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QtEndian>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

constexpr int64_t kMb = 1024 * 1024;
constexpr int kRows = 300000; // 28 MB of packed rows
constexpr int kColumns = 6;
const QString kUser = QStringLiteral("admin");
const QString kPassword = QStringLiteral("s3cret");

QByteArray cellText(int row, int column) { return QByteArray::number(row * 31 + column).rightJustified(14, 'r'); }

void appendBE32(QByteArray &into, uint32_t value)
{
    const uint32_t big = qToBigEndian(value);
    into.append(reinterpret_cast<const char *>(&big), 4);
}

// A cursor of kRows rows of kColumns texts, c0 to c5, in one packet, as the server sends it.
QByteArray serverReply()
{
    QByteArray payload;
    payload.reserve(kRows * kColumns * 18 + 1024);
    for (int c = 0; c < kColumns; ++c)
        appendBE32(payload, uint32_t(platform::cubesql::ColumnType::Text));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            appendBE32(payload, uint32_t(cellText(r, c).size()));
    for (int c = 0; c < kColumns; ++c)
        payload += "c" + QByteArray::number(c) + '\0';
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            payload += cellText(r, c);
    return CubeSQLTestServer::replyHeader(uint32_t(payload.size()), 0, 0, 0, kRows, kColumns, 0) + payload;
}

// The same rows in a table t of a local file.
void fillLocalTable(const QString &path)
{
    QString columns, values;
    for (int c = 0; c < kColumns; ++c) {
        columns += QStringLiteral("%1c%2 TEXT").arg(c ? QStringLiteral(", ") : QString()).arg(c);
        values += QStringLiteral("%1substr('rrrrrrrrrrrrrr' || (i * 31 + %2), -14)")
                      .arg(c ? QStringLiteral(", ") : QString())
                      .arg(c);
    }
    SqlFixture::run(path, QStringLiteral("CREATE TABLE t(%1);"
                                         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                                         "INSERT INTO t SELECT %3 FROM n;")
                              .arg(columns)
                              .arg(kRows - 1)
                              .arg(values));
}

std::unique_ptr<TABLEBROWSER> serverWindow(CubeSQLTestServer &server)
{
    auto window = std::make_unique<TABLEBROWSER>();
    window->Show();
    std::optional<bool> connected;
    window->connecttoserver(QStringLiteral("127.0.0.1"), kUser, kPassword, QString::number(server.port()),
                            QStringLiteral("rows"), [&connected](bool made) { connected = made; });
    if (!QTest::qWaitFor([&connected] { return connected.has_value(); }, 30000) || !*connected)
        return nullptr;
    return window;
}

// Runs `sql` with Run Query and waits for its end.
bool runQuery(TABLEBROWSER &window, const QString &sql)
{
    window.ShowPage(2);
    window.EditField2().setText(sql);
    auto &button = window.ControlAs<FooterBarCanvas>(QStringLiteral("runquerybutton"));
    button.push();
    return QTest::qWaitFor([&] { return button.Enabled() && window.runningtasks == 0; }, 120000);
}

// The first row of the list whose cells differ from what was made as that row, or -1.
int firstWrongRow(const ResultListbox &list)
{
    for (int r = 0; r < list.ListCount(); ++r)
        for (int c = 0; c < kColumns; ++c)
            if (list.Cell(r, c) != QLatin1String(cellText(r, c)))
                return r;
    return -1;
}

struct Case {
    const char *name;
    bool onServer;
    std::function<void()> setUp;
    bool rowsLeaveTheProcess;
};

// In the case's own process: its exit code 0 when the result was held as the case says, with
// what was seen on the error stream otherwise.
[[noreturn]] void measure(const Case &which)
{
    Prefsmodule::resetsettings();
    Prefsmodule::numberofqueriestostore = 0;
    TempDir temp;
    Prefsmodule::setapplicationdataoverride(temp.root());
    ScriptedUI::instance().reset();
    which.setUp();
    CubeSQLTestServer server(temp.root(), kUser, kPassword);
    std::unique_ptr<TABLEBROWSER> window;
    if (which.onServer) {
        if (!server.start())
            std::_Exit(10);
        server.addDatabase(QStringLiteral("rows"));
        window = serverWindow(server);
    } else {
        const QString path = temp.path(QStringLiteral("rows.sqlite"));
        fillLocalTable(path);
        window = SqlFixture::openWindowOn(path);
    }
    // A first small result: the page has drawn rows before the measure.
    if (!window || !runQuery(*window, QStringLiteral("SELECT 1")))
        std::_Exit(11);
    if (which.onServer)
        server.setRawReply(serverReply(), true);
    const int64_t before = ProcessMemory::residentBytes();
    if (!runQuery(*window, QStringLiteral("SELECT * FROM t")))
        std::_Exit(12);
    const auto &list = window->ControlAs<ResultListbox>(QStringLiteral("ListBox2"));
    const int64_t inFile = int64_t(platform::SpilledBlocks::LiveBlocks()) * 2 * kMb;
    // Held in memory, the rows would take all of their 28 MB and their handles besides; once
    // they left, their handles and a few pages stay.
    const bool left = which.rowsLeaveTheProcess &&
                      eventually([&] { return ProcessMemory::residentBytes() - before < inFile; });
    const int64_t held = ProcessMemory::residentBytes() - before;
    const int wrong = firstWrongRow(list);
    std::fprintf(stderr, "%d rows shown, %lld MB of rows in the file, %lld MB resident for them, first wrong row %d\n",
                 list.ListCount(), static_cast<long long>(inFile / kMb), static_cast<long long>(held / kMb), wrong);
    const bool asSaid = which.rowsLeaveTheProcess ? inFile > 20 * kMb && left : inFile == 0;
    std::_Exit(list.ListCount() == kRows && wrong == -1 && asSaid ? 0 : 1);
}

} // namespace

TEST(QueryResultSpillDeathTest, AServersResultLeavesTheProcessAsALocalFilesDoes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<Case> cases{
        {"a local file", false, [] {}, true},
        {"a server logged into with a password", true, [] {}, true},
        {"a server, in a process holding a typed key", true, [] { platform::SecretMemory::KeepOutOfDumps(); }, false},
    };
    for (const Case &which : cases) {
        SCOPED_TRACE(which.name);
        EXPECT_EXIT(measure(which), testing::ExitedWithCode(0), "");
    }
}
