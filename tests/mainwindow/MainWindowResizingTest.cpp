// Resizing a real main window: where the page splitters end up, what their
// pages are told to lay out again, where the row-limit label and the busy wheel
// stand, and how far the content grid's scroll bar reaches. Also the bare
// arithmetic behind it, at its boundaries.
#include "mainwindow/MainWindowResizing.h"
#include "controls/FooterBarCanvas.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/TextArea.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"

#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

#include <vector>

using namespace MainWindowResizing;

// Checks the resizing arithmetic on bare numbers first, then the same rules on a shown window
// whose splitters, label, wheel and scroll bar are read back after a resize. The fixture gives the
// grid a fixed row height and content, so the scroll maximum depends on the window's height alone.
// SplitterWatch records what the splitters report, and must be attached after the starting
// positions are set and before the resize.
TEST(MainWindowResizingRules, SplitterLimitFollowsTheFormulaFlags)
{
    const SplitterLimits views{319, 445, false, false};
    const SplitterLimits query{319, 200, false, true};
    const SplitterLimits field{558, 44, true, false};
    EXPECT_EQ(splitterLimit(views, 710), 319);
    EXPECT_EQ(splitterLimit(query, 710), 510);
    EXPECT_EQ(splitterLimit(query, 472), 272);
    EXPECT_EQ(splitterLimit(field, 710), 666);
}

TEST(MainWindowResizingRules, BoundariesAreStrictAndHalvesTruncate)
{
    // The lowest allowed top is 472 - 200 = 272, so 319 is brought up to it. At 510 the top equals
    // 710 - 200 and no move is reported.
    EXPECT_EQ(topKeptAboveBottom(319, 200, 472), std::optional<int64_t>(272));
    EXPECT_EQ(topKeptAboveBottom(510, 200, 710), std::nullopt) << "exactly the distance stays put";
    EXPECT_EQ(topPulledBackToLimit(3, 319, 330), std::optional<int64_t>(319));
    EXPECT_EQ(topPulledBackToLimit(3, 319, 319), std::nullopt);
    EXPECT_EQ(topPulledBackToLimit(0, 319, 330), std::nullopt) << "only an up-down splitter moves";
    // Two conditions must hold. The top must lie below the height less 445, here 119 against 560 -
    // 445 = 115, and the editor must be tall enough: 22, twice 11.0, passes and 21 does not. At a
    // height of 564 the difference is exactly 119, which is not enough.
    EXPECT_TRUE(viewsPageNeedsLayout(119, 445, 560, 22, 11.0));
    EXPECT_FALSE(viewsPageNeedsLayout(119, 445, 560, 21, 11.0));
    EXPECT_FALSE(viewsPageNeedsLayout(119, 445, 564, 56, 11.0));
    EXPECT_EQ(centredLeft(1070, 318), 376);
    // The spare width is 1071 - 318 = 753, and half of it, 376.5, is cut to 376.
    EXPECT_EQ(centredLeft(1071, 318), 376);
    EXPECT_EQ(centredLeft(851, 317), 267);
}

namespace {
// What a resize did to one splitter: its Top and every distance its page was
// told.
struct SplitterWatch {
    std::vector<int64_t> moves;
    // Takes the place of the splitter's current MovedSplitter handler. The lambda holds this, so
    // the watch must outlive any report from the splitter.
    void watch(FooterBarCanvas &splitter)
    {
        splitter.MovedSplitter = [this](FooterBarCanvas &, int64_t delta) { moves.push_back(delta); };
    }
};

class ResizedMainWindow : public ::testing::Test {
protected:
    // Also called by hand for each table case. The new window is built before the assignment
    // destroys the old one.
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        window = std::make_unique<TABLEBROWSER>();
        window->Show();
        listboxcanvasClass &grid = window->Contentlistbox();
        grid.defaultrowheight = 20;
        grid.cells.Redim(99, 1);
    }
    // May run twice for one window, by hand and then by the test framework. The IsClosed() check
    // makes the second call do nothing.
    void TearDown() override
    {
        if (window && !window->IsClosed())
            window->Close();
    }

    // Resizes through the toolkit, as a user's drag does, and lets the events
    // arrive.
    void resizeFrame(int contentWidth, int contentHeight)
    {
        // QWidget's height includes what lies outside the content area, while Height() counts the
        // content only. The difference is added so that the content ends up at the requested
        // height.
        const int chrome = window->QWidget::height() - window->Height();
        window->resize(contentWidth, contentHeight + chrome);
        for (int spin = 0; spin < 5 && window->Height() != contentHeight; ++spin)
            QCoreApplication::processEvents();
    }

    std::unique_ptr<TABLEBROWSER> window;
};
} // namespace

TEST_F(ResizedMainWindow, SplittersAndDependentControlsFollowTheWindow)
{
    struct Case {
        const char *what;
        bool throughToolkit; // window.resize rather than setContentSize
        int width, height;
        int queryTopBefore, viewsTopBefore, viewsEditorHeight;
        int queryTopAfter, viewsTopAfter;
        // An empty list means that the page was not told to lay out again. A 0 asks for a new
        // layout without reporting a distance.
        std::vector<int64_t> queryMoves, viewsMoves;
        int labelLeft, wheelLeft;
        int scrollMaximum;
    };
    // At 850 by 472 the query splitter goes from 319 to 472 - 200 = 272, yet its page is told 0,
    // not -47. With the views splitter at 330, the layout request 0 comes first and then 319 - 330
    // = -11. The wheel stands 324 right of the label's left throughout. Rows are 20 high, so 100
    // more pixels show five more rows and lower the scroll maximum from 76 to 71.
    const Case cases[] = {
        {"one pixel wider", true, 1071, 710, 157, 119, 75, 157, 119, {}, {}, 376, 700, 76},
        {"query pulled up at the minimum height", false, 850, 472, 319, 119, 75, 272, 119, {0}, {0}, 266, 590, 88},
        {"query exactly 200 above the bottom", false, 1070, 711, 511, 119, 75, 511, 119, {}, {}, 376, 700, 76},
        {"views pulled back to its limit", true, 1070, 700, 157, 330, 75, 157, 319, {}, {0, -11}, 376, 700, 76},
        {"views close to the bottom", false, 1070, 560, 157, 119, 56, 157, 119, {}, {0}, 376, 700, 83},
        {"views editor too short to lay out", false, 1070, 560, 157, 119, 21, 157, 119, {}, {}, 376, 700, 83},
        {"taller: the grid shows more rows", true, 1200, 810, 157, 119, 75, 157, 119, {}, {}, 441, 765, 71},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new window, as splitter positions left by the previous one would alter
        // the result.
        SetUp();
        FooterBarCanvas &query = window->SpecialQuerySplitter();
        FooterBarCanvas &views = window->Canvas62();
        query.setTop(c.queryTopBefore);
        views.setTop(c.viewsTopBefore);
        window->EditField5().setHeight(c.viewsEditorHeight);
        SplitterWatch queryWatch, viewsWatch;
        queryWatch.watch(query);
        viewsWatch.watch(views);

        if (c.throughToolkit)
            resizeFrame(c.width, c.height);
        else
            window->setContentSize(c.width, c.height);

        ASSERT_EQ(window->Height(), c.height);
        EXPECT_EQ(query.Top(), c.queryTopAfter);
        EXPECT_EQ(views.Top(), c.viewsTopAfter);
        EXPECT_EQ(queryWatch.moves, c.queryMoves);
        EXPECT_EQ(viewsWatch.moves, c.viewsMoves);
        EXPECT_EQ(window->ControlAs<platform::Label>(QStringLiteral("StaticText24")).Left(), c.labelLeft);
        EXPECT_EQ(window->ControlAs<platform::Control>(QStringLiteral("ProgressWheel1")).Left(), c.wheelLeft);
        EXPECT_EQ(window->ScrollBar1().Maximum(), c.scrollMaximum);
        TearDown();
    }
}

TEST_F(ResizedMainWindow, ShrinkingStepByStepKeepsTheQuerySplitterInReach)
{
    window->ShowPage(2);
    FooterBarCanvas &query = window->SpecialQuerySplitter();
    query.setTop(319);
    // A live drag: many small steps down to the minimum height, then up again.
    for (int height = 710; height >= 472; height -= 17) {
        window->setContentSize(1070, height);
        EXPECT_LE(query.Top(), window->Height() - 200) << "at height " << height;
    }
    window->setContentSize(1070, 472);
    EXPECT_EQ(query.Top(), 272);
    // The limit rises again to 710 - 200 = 510, but it is only an upper bound, so the splitter
    // stays at 272.
    window->setContentSize(1070, 710);
    EXPECT_EQ(query.Top(), 272) << "growing never pushes a splitter down";
    saveScreenshot(window.get(), QStringLiteral("mainwindow_query_page_resized"));
}
