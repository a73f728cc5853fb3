// What every test program does for its failures, checked on this one: a QString or QStringList
// in a failure reads as its text (this file includes no printer of its own), and a test that has
// failed and then waits for ever ends the program soon with the test's name.
#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

#include <sys/select.h>

namespace {

TEST(TestProgram, AFailureShowsTextsAsText)
{
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("0")), "\"0\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("a b"), QString()}), "{\"a b\", \"\"}");
}

// Run only by the test below, in a program of its own: a failure, then a select with no deadline,
// as a client waiting for a server that never answers.
TEST(TestProgram, DISABLED_FailsThenWaitsForEver)
{
    ADD_FAILURE() << "a failure on purpose";
    ::select(0, nullptr, nullptr, nullptr, nullptr);
}

TEST(TestProgram, ATestThatFailedAndWaitsForEverEndsTheProgram)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QS_STUCK_AFTER_FAILURE_S"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"),
                   QStringLiteral("--gtest_filter=TestProgram.DISABLED_FailsThenWaitsForEver")});
    ASSERT_TRUE(program.waitForStarted(10000));
    // A second after the failure, with room for a busy machine to start the program.
    const bool ended = program.waitForFinished(60000);
    if (!ended)
        program.kill(), program.waitForFinished(5000);
    ASSERT_TRUE(ended) << "the program waits on after its failure";
    EXPECT_NE(program.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("TestProgram.DISABLED_FailsThenWaitsForEver: the test failed")))
        << said.toStdString();
}

} // namespace
