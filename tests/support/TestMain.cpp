// Entry point of every test program: Qt on the offscreen platform, the scripted UI service
// installed, the main window's page makers given, then GoogleTest.
#include "app/PageFactories.h"
#include "platform/ui/GuardedApplication.h"
#include "support/ScriptedUI.h"
#include "support/StuckTestWatch.h"

#include <gtest/gtest.h>

namespace {

// Every test of every program is watched: one that has run on far too long, or has failed and
// does not end, ends the program with its name instead of holding the run to ctest's limit.
class WatchEachTest : public ::testing::EmptyTestEventListener {
    static constexpr int kCaseSeconds = 600;
    void OnTestStart(const ::testing::TestInfo &) override { StuckTestWatch::begin(0, kCaseSeconds); }
    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        if (result.failed())
            StuckTestWatch::failed();
    }
    void OnTestEnd(const ::testing::TestInfo &) override { StuckTestWatch::end(); }
};

} // namespace

int main(int argc, char **argv)
{
    // A program may ask for screens of its own (a small one, a HiDPI one) through
    // QS_TEST_PLATFORM, set by its static initialisers before main runs.
    const QByteArray requested = qgetenv("QS_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", requested.startsWith("offscreen") ? requested : QByteArray("offscreen"));
    platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QuorSQLite"));
    platform::installUI(std::make_unique<ScriptedUI>());
    ScriptedUI::instance().failures = [] {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        int failed = 0;
        for (int i = 0; info && i < info->result()->total_part_count(); ++i)
            failed += info->result()->GetTestPartResult(i).failed() ? 1 : 0;
        return failed;
    };
    ScriptedUI::instance().fail = [](const QString &what) { ADD_FAILURE() << what.toStdString(); };
    installPageFactories();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new WatchEachTest);
    return RUN_ALL_TESTS();
}
