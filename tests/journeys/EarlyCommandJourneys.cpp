// Commands given right after a start with a file, before the first window's start-up timer has
// run (a second after the start): the file's window keeps its file and asks nothing.
#include "journeys/Journey.h"

#include "app/App.h"
#include "mainwindow/TABLEBROWSER.h"
#include "support/SqlFixture.h"

namespace {

const QString kOpenPrompt = QStringLiteral("Select an SQLite database file");

// The File menu's item given right after the start.
class EarlyCommandJourney : public Journey, public ::testing::WithParamInterface<const char *> {};

} // namespace

// The command opens a window of its own, which offers the one open dialog; the file's window
// offers none over its open file.
TEST_P(EarlyCommandJourney, ACommandBeforeTheStartUpTimerLeavesTheFileWindowAlone)
{
    const QString file = path(QStringLiteral("shop.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(x);"));
    // Started as `quorsqlite FILE` starts it; the launch request opens the file into the first
    // window from the event loop.
    app = std::make_unique<App>();
    app->StartUp({file});
    ASSERT_TRUE(waitFor([&] { return !mainWindows().empty() && front().windowTitle() == file; }, 900));
    TABLEBROWSER &first = front();
    menu(first, {QStringLiteral("File"), QString::fromLatin1(GetParam())});
    settle(1500);
    EXPECT_EQ(ui().fileDialogs, QStringList({kOpenPrompt}));
    EXPECT_EQ(first.windowTitle(), file);
}

INSTANTIATE_TEST_SUITE_P(FileMenu, EarlyCommandJourney, ::testing::Values("New Window", "Open Database..."));
