// The built program runs as its own process (driven through a test input device, which tells
// which window is active and which windows show) and is started a second time as a desktop
// starts it: the second start hands its request to the running program and ends at once.
#include "support/DrivenProgram.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

const QString kMainWindow = QStringLiteral("TABLEBROWSER");

class SecondStartJourney : public ::testing::Test {
protected:
    QString database(const QString &relative)
    {
        const QString file = temp.path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        SqlFixture::run(file, QStringLiteral("CREATE TABLE t(x);"));
        return file;
    }

    // Waits until `shows` holds for the windows shown; tells what was shown when it does not.
    bool waitFor(const std::function<bool(const DrivenProgram::Windows &)> &shows, const char *what)
    {
        return program.waitForOrTell(shows, what);
    }

    // The running program's one main window, once it or the open dialog over it is active: the
    // window's id.
    QString runningWindow()
    {
        QString id;
        waitFor(
            [&](const DrivenProgram::Windows &shown) {
                const DrivenProgram::Shown *front = DrivenProgram::active(shown);
                if (DrivenProgram::count(shown, kMainWindow) != 1 || !front)
                    return false;
                if (front->className == kMainWindow)
                    id = front->id;
                else if (front->className == QLatin1String("QFileDialog"))
                    id = front->parent;
                return !id.isEmpty();
            },
            "the running program's window, active");
        return id;
    }

    // The second start, in `folder` with `arguments`: it ends by itself, as a normal end does.
    void expectTheSecondStartEnds(const QString &folder, const QStringList &arguments)
    {
        QDir().mkpath(folder);
        std::unique_ptr<QProcess> again = program.startAgain(folder, arguments);
        // The running program answers the hand-over from its own event loop meanwhile.
        ASSERT_TRUE(again->waitForFinished(20000)) << "the second start did not end";
        EXPECT_EQ(again->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(again->exitCode(), 0);
        EXPECT_EQ(program.process().state(), QProcess::Running);
    }

    TempDir temp;
    DrivenProgram program{QStringLiteral(QS_PROGRAM_PATH), QStringLiteral(QS_TEST_PLUGINS), temp.root()};
};

} // namespace

// The running program started with a file, or without one and its open dialog still up; another
// program's window in front. A start without files ends at once, and the running program's
// window (or the dialog over it) comes forward, active, with no second main window beside it.
TEST_F(SecondStartJourney, ASecondStartWithoutFilesBringsTheRunningWindowForward)
{
    const QString file = database(QStringLiteral("work/first.sqlite"));
    const struct {
        const char *name;
        QStringList arguments;
    } cases[] = {{"started with a file", {file}}, {"started without files", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(program.start(temp.path(QStringLiteral("work")), c.arguments));
        const QString window = runningWindow();
        ASSERT_FALSE(window.isEmpty());
        ASSERT_TRUE(program.act(QStringLiteral("cover"))) << program.lastAnswer.toStdString();
        ASSERT_TRUE(waitFor(
            [](const DrivenProgram::Windows &shown) {
                const DrivenProgram::Shown *front = DrivenProgram::active(shown);
                return front && front->title == QLatin1String("Another program");
            },
            "the other program's window in front"));

        expectTheSecondStartEnds(temp.path(QStringLiteral("elsewhere")), {});
        EXPECT_EQ(runningWindow(), window);
        // The device is asked once more: the window stays the only one, nothing opened late.
        QTest::qWait(500);
        EXPECT_EQ(DrivenProgram::count(program.windows(), kMainWindow), 1)
            << DrivenProgram::describe(program.windows()).toStdString();

        program.process().terminate();
        ASSERT_TRUE(program.process().waitForFinished(20000));
    }
}

// A second start with a file named relative to its own folder: it ends at once, and the running
// program opens the file by its full path in a window of its own beside the first.
TEST_F(SecondStartJourney, ASecondStartWithAFileOpensItInTheRunningProgram)
{
    const QString first = database(QStringLiteral("work/first.sqlite"));
    const QString handed = database(QStringLiteral("elsewhere/handed.sqlite"));
    ASSERT_TRUE(program.start(temp.path(QStringLiteral("work")), {first}));
    ASSERT_FALSE(runningWindow().isEmpty());

    expectTheSecondStartEnds(temp.path(QStringLiteral("elsewhere")), {QStringLiteral("handed.sqlite")});
    EXPECT_TRUE(waitFor(
        [&](const DrivenProgram::Windows &shown) {
            return DrivenProgram::count(shown, kMainWindow) == 2 && DrivenProgram::titled(shown, first) &&
                   DrivenProgram::titled(shown, handed);
        },
        "the handed file's window beside the first"));
}
