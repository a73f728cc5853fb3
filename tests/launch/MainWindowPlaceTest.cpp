// Where the main window opens on a real desktop (Xvfb with openbox), launch after launch of the
// built program in one home, as a user starts it day after day: each launch puts it in the same
// place, once (it is not seen to stand anywhere else on the way), with its frame inside the work
// area. Under a window manager rule that maximizes every window it opens maximized and stays so,
// the window manager's place kept. Close Database's fresh window takes the closed one's place.
#include "launch/WindowFrameFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>

namespace {

// openbox's defaults with one rule, as users write it for their windows: every normal window
// opens maximized.
constexpr char kMaximizingRule[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application class="*" type="normal"><maximized>yes</maximized></application>
  </applications>
</openbox_config>
)";

std::string text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// One launch's main window as it came to stand: its frame and every other frame it was seen at
// on the way, and whether the window manager has it maximized.
struct Opened {
    QRect frame;
    std::vector<QRect> seen;
    bool maximized = false;
    DrivenProgram::Shown window;
};

class MainWindowPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QStringList missing = Desktop::missingPrograms();
        if (!missing.isEmpty())
            GTEST_SKIP() << "no X desktop to test on: " << missing.join(QStringLiteral(", ")).toStdString()
                         << " missing (scripts/setup installs them)";
        file = temp.path(QStringLiteral("place.sqlite"));
        SqlFixture::run(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);"
                                             "INSERT INTO t VALUES (1, 'one');"));
    }

    void startDesktop(const QSize &screen, bool maximizingRule)
    {
        desktop.setScreen(screen);
        if (maximizingRule) {
            const QString config = temp.path(QStringLiteral("rc.xml"));
            QFile rc(config);
            ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
            rc.write(kMaximizingRule);
            rc.close();
            desktop.setWindowManagerConfig(config);
        }
        const QString started = desktop.start();
        ASSERT_TRUE(started.isEmpty()) << "Xvfb with openbox did not start: " << started.toStdString();
        area = desktop.workArea();
        ASSERT_EQ(area.size(), screen);
    }

    bool maximized(const QString &native) const
    {
        const QString states = desktop.xprop({QStringLiteral("-id"), native, QStringLiteral("_NET_WM_STATE")});
        return states.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")) &&
               states.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
    }

    // The main window of class `kMainWindow` not in `known`, read from its first frame until it
    // has stood still for two seconds (at most 30 s): a window placed again on the way, or taken
    // off its maximized state, is seen at more than one frame.
    Opened standing(const QStringList &known = {})
    {
        Opened opened;
        program->waitForOrTell(
            [&](const DrivenProgram::Windows &shown) {
                for (const DrivenProgram::Shown &window : shown)
                    if (window.className == kMainWindow && !known.contains(window.id)) {
                        opened.window = window;
                        return true;
                    }
                return false;
            },
            "a main window");
        if (opened.window.id.isEmpty())
            return opened;
        QElapsedTimer still;
        QElapsedTimer overall;
        overall.start();
        while (overall.elapsed() < 30000) {
            const std::optional<QRect> frame = desktop.frameOf(opened.window.native);
            if (frame && (opened.seen.empty() || opened.seen.back() != *frame)) {
                opened.seen.push_back(*frame);
                still.start();
            }
            if (!opened.seen.empty() && still.elapsed() > 2000)
                break;
            QTest::qWait(40);
        }
        if (!opened.seen.empty())
            opened.frame = opened.seen.back();
        opened.maximized = maximized(opened.window.native);
        return opened;
    }

    // Starts the program on the file and reads where its main window comes to stand.
    Opened launch()
    {
        program = std::make_unique<DrivenProgram>(QStringLiteral(QS_PROGRAM_PATH), QStringLiteral(QS_TEST_PLUGINS),
                                                  temp.root());
        program->setDisplay(desktop.display());
        if (!program->start(temp.root(), {file})) {
            ADD_FAILURE() << "the program did not start";
            return {};
        }
        return standing();
    }

    // Quits as a user does, so that what the program keeps of its window is kept.
    void quit()
    {
        program->act(QStringLiteral("key Ctrl+Q"));
        if (!program->process().waitForFinished(20000))
            ADD_FAILURE() << "the program did not quit on Ctrl+Q";
        program.reset();
    }

    // The window stood in one place once framed, inside the work area, maximized or not as told.
    void expectPlacedOnce(const Opened &opened, bool maximizedByRule, const std::string &what)
    {
        ASSERT_FALSE(opened.seen.empty()) << what << ": the window manager announced no frame";
        std::string frames;
        for (const QRect &frame : opened.seen)
            frames += " " + text(frame);
        EXPECT_EQ(opened.seen.size(), 1u) << what << " was seen at more than one place:" << frames;
        EXPECT_TRUE(area.contains(opened.frame))
            << what << " is not inside the work area " << text(area) << ": frame " << text(opened.frame);
        EXPECT_EQ(opened.maximized, maximizedByRule)
            << what << (maximizedByRule ? " is not maximized" : " is maximized") << ", frame " << text(opened.frame);
    }

    // Chooses File > Close Database in the window `window`, and reads the fresh window it opens.
    Opened closeDatabase(const Opened &window)
    {
        EXPECT_TRUE(program->act(QStringLiteral("activate ") + window.window.id));
        EXPECT_TRUE(program->act(QStringLiteral("click File")));
        EXPECT_TRUE(program->act(QStringLiteral("click Close Database")));
        Opened fresh = standing({window.window.id});
        program->waitForOrTell(
            [&](const DrivenProgram::Windows &shown) { return !DrivenProgram::withId(shown, window.window.id); },
            "the closed window gone");
        return fresh;
    }

    TempDir temp;
    Desktop desktop;
    QRect area;
    QString file;
    std::unique_ptr<DrivenProgram> program;
};

} // namespace

// Under a rule that maximizes every window (a 1600x1000 screen): each of eight launches opens the
// main window maximized, once, within the work area, where the first launch opened it; so does
// the fresh window Close Database opens.
TEST_F(MainWindowPlace, UnderAMaximizingRuleEveryLaunchOpensMaximizedInOnePlace)
{
    startDesktop(QSize(1600, 1000), true);
    std::optional<QRect> first;
    Opened last;
    for (int n = 1; n <= 8; ++n) {
        const std::string what = "the main window of launch " + std::to_string(n);
        last = launch();
        expectPlacedOnce(last, true, what);
        if (!first)
            first = last.frame;
        EXPECT_EQ(text(last.frame), text(*first)) << what << " is not where the first launch opened it";
        if (n < 8)
            quit();
    }
    const Opened fresh = closeDatabase(last);
    expectPlacedOnce(fresh, true, "the window Close Database opens");
    EXPECT_EQ(text(fresh.frame), text(*first)) << "the window Close Database opens stands elsewhere";
}

// Without such a rule (a 1280x720 screen): each launch opens the main window in one place, once,
// within the work area; Close Database's fresh window stands where the closed one stood, moved
// there by the user.
TEST_F(MainWindowPlace, EveryLaunchOpensInOnePlaceAndCloseDatabaseKeepsIt)
{
    startDesktop(QSize(1280, 720), false);
    std::optional<QRect> first;
    Opened last;
    for (int n = 1; n <= 4; ++n) {
        const std::string what = "the main window of launch " + std::to_string(n);
        last = launch();
        expectPlacedOnce(last, false, what);
        if (!first)
            first = last.frame;
        EXPECT_EQ(text(last.frame), text(*first)) << what << " is not where the first launch opened it";
        if (n < 4)
            quit();
    }
    // Moved by the user first: the fresh window stands where the user put the closed one.
    const QRect inside = desktop.insideOf(last.window.native);
    ASSERT_TRUE(desktop.moveWindow(last.window.native, QRect(inside.topLeft() + QPoint(-40, 0), inside.size())));
    std::optional<QRect> moved;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            moved = desktop.frameOf(last.window.native);
            return moved && moved->topLeft() != last.frame.topLeft();
        },
        10000))
        << "the window manager did not move the window";
    QTest::qWait(500);
    moved = desktop.frameOf(last.window.native);
    const Opened fresh = closeDatabase(last);
    expectPlacedOnce(fresh, false, "the window Close Database opens");
    EXPECT_EQ(text(fresh.frame), text(*moved)) << "the window Close Database opens does not stand where the "
                                                  "closed one stood";
}
