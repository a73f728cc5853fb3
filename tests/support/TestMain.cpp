// Entry point of every test program: Qt on the offscreen platform, the scripted UI service
// installed, the main window's page makers given, then GoogleTest.
#include "app/PageFactories.h"
#include "platform/ui/GuardedApplication.h"
#include "support/ScriptedUI.h"

#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
