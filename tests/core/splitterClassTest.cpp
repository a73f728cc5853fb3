// The splitter bar: dragged with real mouse events in an offscreen window.
#include "core/splitterClass.h"

#include "platform/ui/MouseCursor.h"
#include "platform/ui/Window.h"
#include "resources/Cursors.h"
#include "resources/Pictures.h"
#include "support/Screenshot.h"

#include <QtGui/QCursor>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

// A window holding one splitter, recording every movedsplitter distance.
struct SplitterWindow {
    // The handlers capture `this`, so the object has to stay where it was built; the tests keep it
    // as a local variable and never copy it.
    SplitterWindow(int windowHeight, int left, int top, int width, int height)
    {
        window.setContentSize(600, windowHeight);
        splitter = &window.NewControl<splitterClass>(QStringLiteral("Canvas3"));
        splitter->setBounds(left, top, width, height);
        splitter->movedsplitter = [this](splitterClass &, int64_t distance) { moves.push_back(distance); };
        // Counts how often the splitter opens, which is expected once, when the window is shown.
        splitter->Open = [this](splitterClass &) { ++opened; };
    }

    void show() { window.Show(); }

    // The button goes down at `grip` within the splitter.
    void press(QPoint grip) { QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, grip); }
    // The pointer moves to `pointer`, in window coordinates (the splitter gets it in its own).
    void moveTo(QPoint pointer) { QTest::mouseMove(splitter, pointer - QPoint(splitter->Left(), splitter->Top())); }

    platform::Window window;
    splitterClass *splitter = nullptr;
    std::vector<int64_t> moves;
    int opened = 0;
};

struct DragStep {
    const char *what;
    QPoint pointer;              // window coordinates
    int position;                // Left (left-right) or Top (up-down) afterwards
    // Empty means that the step must raise no event at all, which differs from a distance of 0.
    std::optional<int64_t> move; // the distance raised, if any
};

// The steps build on each other: each starts from the position the one before left. Pointers can
// be given in window coordinates because moveTo converts them with the splitter's position at that
// moment.
void runSteps(SplitterWindow &w, bool vertical, const std::vector<DragStep> &steps)
{
    for (const DragStep &step : steps) {
        // Cleared per step, so that the checks below see the events of this step alone.
        w.moves.clear();
        w.moveTo(step.pointer);
        EXPECT_EQ(vertical ? w.splitter->Top() : w.splitter->Left(), step.position) << step.what;
        if (step.move) {
            // Guards the access to moves[0]. It leaves this helper and skips the remaining steps,
            // whose starting position would be in doubt.
            ASSERT_EQ(w.moves.size(), 1u) << step.what;
            EXPECT_EQ(w.moves[0], *step.move) << step.what;
        } else {
            EXPECT_TRUE(w.moves.empty()) << step.what;
        }
    }
}

// The distance runs from the grip point, not from the last pointer position. Pressed at 210, a
// move to 260 gives 50 and puts the bar at 260 - 3 = 257. The move to 560 raises 560 - 260 = 300
// though the bar stops at 407. Its grip is then at 410, so 600 and 450 do nothing, and 380 gives
// -30.
TEST(splitterClass, LeftRightFollowsThePointerBetweenItsLimits)
{
    // The bar starts at its least limit, so the first step to the left has nowhere to go.
    SplitterWindow w(300, 207, 10, 6, 193);
    w.splitter->minleft = 207;
    w.splitter->maxleft = 407;
    w.show();
    EXPECT_EQ(w.opened, 1);
    EXPECT_EQ(w.splitter->cursor().shape(), resizerhor()->cursor().shape());

    w.press({3, 50}); // the pointer stands at window x 210
    runSteps(w, false,
             {
                 {"left of the least limit: stays", {190, 60}, 207, std::nullopt},
                 {"50 to the right", {260, 60}, 257, 50},
                 {"300 at once: cut at the limit, full distance raised", {560, 60}, 407, 300},
                 {"on beyond the limit", {600, 60}, 407, std::nullopt},
                 {"back, but not past the grip point", {450, 60}, 407, std::nullopt},
                 {"back past the grip point", {380, 60}, 377, -30},
                 {"vertical movement only", {380, 120}, 377, std::nullopt},
                 {"exactly the distance to the limit", {410, 120}, 407, 30},
             });
    saveScreenshot(&w.window, QStringLiteral("splitter-left-right"));
}

struct VerticalForm {
    const char *what;
    bool topsbyformula;
    bool topbyoutsideformula;
    int windowHeight;
    int least;
    int greatest;
};

// The window-height form subtracts both values from the height: 500 - 300 = 200 and 500 - 100 =
// 400. The other form takes the least limit directly, 120, and subtracts for the greatest, 400 -
// 50 = 350. When both are set, a least limit of 200 and not 120 shows which one applies.
TEST(splitterClass, UpDownLimitsFollowTheWindowHeightForm)
{
    const VerticalForm forms[] = {
        {"fixed limits", false, false, 500, 150, 250},
        {"from the window height", true, false, 500, 200, 400},
        {"from the window top and height", false, true, 400, 120, 350},
        {"both forms: the window-height form applies", true, true, 500, 200, 400},
    };
    for (const VerticalForm &form : forms) {
        SplitterWindow w(form.windowHeight, 0, 250, 300, 7);
        splitterClass &s = *w.splitter;
        s.isvert = true;
        s.mintop = 150;
        s.maxtop = 250;
        s.topsbyformula = form.topsbyformula;
        s.topbyoutsideformula = form.topbyoutsideformula;
        s.mintopfromwinheight = 300;
        s.maxtopfromwinheight = form.topsbyformula ? 100 : 50;
        s.mintopfromwintop = 120;
        s.parentwindow = &w.window;
        w.show();
        EXPECT_EQ(s.cursor().shape(), resizervert()->cursor().shape()) << form.what;

        w.press({150, 3}); // window y 253
        // Both targets, -247 and 753, lie far outside each form's limits, so the bar must be cut
        // at them. The distances stay uncut: -247 - 253 = -500 upward, and for a least limit of
        // 200, 753 - 203 = 550 downward.
        const int up = 253 - 500, down = 253 + 500;
        runSteps(w, true,
                 {
                     {form.what, {150, up}, form.least, up - 253},
                     {form.what, {150, up + 10}, form.least, std::nullopt},
                     {form.what, {400, form.least + 3}, form.least, std::nullopt}, // sideways only
                     {form.what, {400, down}, form.greatest, down - form.least - 3},
                 });
    }
}

// The height changes while the button is down. Limits kept from the press would be 200 to 400 and
// hold the bar at 400. Read afresh they are 300 to 500: from the grip at 403 a move to 600 raises
// 197 and stops at 500, then from 503 to 0 raises -503.
TEST(splitterClass, WindowHeightLimitsAreReadAtEveryDrag)
{
    SplitterWindow w(500, 0, 400, 300, 7);
    w.splitter->isvert = true;
    w.splitter->topsbyformula = true;
    w.splitter->mintopfromwinheight = 300;
    w.splitter->maxtopfromwinheight = 100;
    w.splitter->parentwindow = &w.window;
    w.show();
    w.press({150, 3});
    w.window.setHeight(600); // limits now 300 .. 500
    runSteps(w, true,
             {
                 {"down to the new greatest limit", {150, 600}, 500, 197},
                 {"up to the new least limit", {150, 0}, 300, -503},
             });
}

// The grip is drawn at the middle less 2, and an up-down bar gets a grey line with a gap.
TEST(splitterClass, PaintsTheGripAndTheLines)
{
    const QColor grey(0x90, 0x90, 0x90);
    const platform::PicturePtr grip = dimple();
    // The pixel comparison below reads from this picture, so a missing one has to end the test.
    ASSERT_TRUE(grip);
    struct PaintCase {
        bool vertical;
        QSize size;
        // Half the size, rounded down, less 2: for 6 by 193 that is 3 - 2 = 1 and 96 - 2 = 94.
        QPoint gripAt;
    } cases[] = {{false, {6, 193}, {1, 94}}, {true, {300, 7}, {148, 1}}};
    for (const PaintCase &c : cases) {
        SplitterWindow w(300, 0, 0, c.size.width(), c.size.height());
        w.splitter->isvert = c.vertical;
        const QImage frame = w.splitter->renderFrame();
        const QImage gripPixels = grip->Image();
        for (int y = 0; y < gripPixels.height(); ++y) {
            for (int x = 0; x < gripPixels.width(); ++x) {
                // Pixels that are not fully opaque mix with the bar behind them, so they have no
                // fixed colour to compare.
                if (qAlpha(gripPixels.pixel(x, y)) == 255) {
                    EXPECT_EQ(frame.pixel(c.gripAt + QPoint(x, y)), gripPixels.pixel(x, y)) << x << "," << y;
                }
            }
        }
        int greyPixels = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                greyPixels += QColor::fromRgba(frame.pixel(x, y)) == grey;
        // A left-right bar must show no grey line at all, and the checks on row 3 don't apply to
        // it.
        if (!c.vertical) {
            EXPECT_EQ(greyPixels, 0);
            continue;
        }
        for (int x : {0, 140, 160, 299})
            EXPECT_EQ(QColor::fromRgba(frame.pixel(x, 3)), grey) << x;
        // The gap covers columns 141 to 159; its two outer columns are tested because an error of
        // one would show there.
        for (int x : {141, 146, 153, 159})
            EXPECT_NE(QColor::fromRgba(frame.pixel(x, 3)), grey) << x;
        // The total covers the whole frame, so a thicker line or a grey pixel elsewhere would
        // raise it above 281.
        EXPECT_EQ(greyPixels, 141 + 140); // 0..140 and 160..299 on row 3
    }
}

} // namespace
