/*
 * Runs real system programs through Shell in its two modes. Execute waits for the program and
 * leaves its outcome in the accessors. Start returns while the program still runs, and output and
 * exit then arrive through DataAvailable and Completed as the test's waits process events.
 */
#include "platform/system/Shell.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

using platform::Shell;

TEST(Shell, RunsProgramsAndReportsTheirOutcome)
{
    // ran tells whether the program could be run, not whether it succeeded: /bin/false gives true
    // with exit code 1, while a missing program gives false, -1 and an error message.
    struct Case {
        QString program;
        QStringList arguments;
        bool ran;
        int exitCode;
        QString result, errorOutput;
    } cases[] = {
        {"/bin/echo", {"hello", "world"}, true, 0, "hello world\n", ""},
        {"/bin/false", {}, true, 1, "", ""},
        {"sh", {"-c", "echo out; echo err >&2; exit 3"}, true, 3, "out\n", "err\n"},
        {"/no/such/program", {}, false, -1, "", ""},
    };
    for (const Case &c : cases) {
        Shell shell;
        EXPECT_EQ(shell.Execute(c.program, c.arguments), c.ran) << c.program.toStdString();
        EXPECT_EQ(shell.ExitCode(), c.exitCode) << c.program.toStdString();
        EXPECT_EQ(shell.Result(), c.result);
        EXPECT_EQ(shell.ErrorOutput(), c.errorOutput);
        EXPECT_EQ(shell.ErrorMessage().isEmpty(), c.ran) << shell.ErrorMessage().toStdString();
    }
}

TEST(Shell, ArgumentsArriveUnchanged)
{
    // printf repeats its format for each argument, so every one comes back followed by a bar, and
    // the empty one still shows as two bars in a row.
    const QStringList hostile = {
        "two words", "it's \"quoted\"", "$HOME", "a; rm -rf /tmp/x", "`id`", "*", "", "new\nline", "back\\slash",
    };
    Shell shell;
    ASSERT_TRUE(shell.Execute("/usr/bin/printf", QStringList{"%s|"} + hostile));
    EXPECT_EQ(shell.Result(), hostile.join('|') + '|');
}

TEST(Shell, FeedsInputAndStopsAProgramThatHangs)
{
    Shell shell;
    ASSERT_TRUE(shell.Execute("/bin/cat", {}, 5000, "line 1\nline 2\n"));
    EXPECT_EQ(shell.Result(), "line 1\nline 2\n");

    // Left alone, sleep would exit with 0, so false and -1 show that the time limit ended it.
    EXPECT_FALSE(shell.Execute("/bin/sleep", {"10"}, 200));
    EXPECT_EQ(shell.ExitCode(), -1);
    EXPECT_FALSE(shell.ErrorMessage().isEmpty());
}

TEST(Shell, InteractiveProgramTalksThroughItsEvents)
{
    Shell shell;
    QByteArray received;
    bool completed = false;
    shell.DataAvailable = [&] { received += shell.ReadAll(); };
    shell.Completed = [&] { completed = true; };
    ASSERT_TRUE(shell.Start("/bin/sh", {"-c", "echo ready; read line; echo \"got $line\"; echo oops >&2; exit 4"}));
    EXPECT_TRUE(shell.IsRunning());
    QTRY_COMPARE_WITH_TIMEOUT(received, QByteArray("ready\n"), 5000);
    shell.Write("a b\n");
    QTRY_VERIFY_WITH_TIMEOUT(completed, 5000);
    EXPECT_EQ(received, "ready\ngot a b\n");
    EXPECT_EQ(shell.ExitCode(), 4);
    EXPECT_EQ(shell.ErrorOutput(), "oops\n");
    EXPECT_FALSE(shell.IsRunning());

    // Reset, or the next wait would pass at once on the first program's end. The received bytes
    // are kept, so the later comparison holds both outputs.
    completed = false;
    ASSERT_TRUE(shell.Start("/bin/cat"));
    shell.Write("to the end");
    // cat exits only at the end of its input.
    shell.EndInput();
    QTRY_VERIFY_WITH_TIMEOUT(completed, 5000);
    EXPECT_EQ(received, "ready\ngot a b\nto the end");

    ASSERT_TRUE(shell.Start("/bin/sleep", {"10"}));
    shell.Close();
    EXPECT_FALSE(shell.IsRunning());
    EXPECT_FALSE(shell.Start("/no/such/program"));
    EXPECT_FALSE(shell.ErrorMessage().isEmpty());
}
