// Where a window opens on a screen whose free area is smaller than the window or than the
// place the program chose for it.
#include "platform/ScreenFit.h"

#include <gtest/gtest.h>

namespace {

const QRect kArea(0, 27, 1280, 693); // a 1280x720 screen under a 27-pixel top panel

TEST(ScreenFitTest, AWindowIsMovedInAndShrunkDownToItsMinimum)
{
    struct Case {
        const char *what;
        QRect frame;
        QSize minimum;
        QRect fitted;
    };
    const Case cases[] = {
        {"inside stays", {100, 100, 400, 300}, {100, 100}, {100, 100, 400, 300}},
        {"over the right and bottom edges", {1000, 600, 400, 300}, {100, 100}, {880, 420, 400, 300}},
        {"under the panel", {50, 0, 400, 300}, {100, 100}, {50, 27, 400, 300}},
        {"off the left edge", {-80, 200, 400, 300}, {100, 100}, {0, 200, 400, 300}},
        {"taller than the area", {100, 40, 500, 800}, {300, 400}, {100, 27, 500, 693}},
        {"its minimum holds", {100, 40, 500, 800}, {300, 750}, {100, 27, 500, 750}},
        {"wider and taller", {0, 0, 1400, 900}, {200, 200}, {0, 27, 1280, 693}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScreenFit::fitted(c.frame, c.minimum, kArea), c.fitted);
    }
}

} // namespace
