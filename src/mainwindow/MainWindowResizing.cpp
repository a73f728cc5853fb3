// What the main window does beyond its controls' locks when it is resized or
// moved: the two page splitters stay within reach of the bottom edge, the
// content page's row-limit label stays centred with the busy wheel beside it,
// and the grids repaint at their new size.
#include "mainwindow/MainWindowResizing.h"

#include "controls/FooterBarCanvas.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"

namespace MainWindowResizing {

int64_t splitterLimit(const SplitterLimits &limits, int64_t windowHeight)
{
    if (limits.topsbyformula || limits.topbyoutsideformula)
        return windowHeight - limits.maxtopfromwinheight;
    return limits.maxtop;
}

std::optional<int64_t> topKeptAboveBottom(int64_t top, int64_t fromBottom, int64_t windowHeight)
{
    if (windowHeight - top < fromBottom)
        return windowHeight - fromBottom;
    return std::nullopt;
}

bool viewsPageNeedsLayout(int64_t splitterTop, int64_t fromBottom, int64_t windowHeight, int editorHeight,
                          double editorTextSize)
{
    return windowHeight - splitterTop < fromBottom && editorHeight >= 2.0 * editorTextSize;
}

std::optional<int64_t> topPulledBackToLimit(int64_t type, int64_t limit, int64_t top)
{
    if (type == FooterBarCanvas::UpDownSplitter && limit < top)
        return limit;
    return std::nullopt;
}

int centredLeft(int windowWidth, int ownWidth) { return int(windowWidth / 2.0 - ownWidth / 2.0); }

} // namespace MainWindowResizing

namespace {
MainWindowResizing::SplitterLimits limitsOf(const FooterBarCanvas &splitter)
{
    return {splitter.maxtop, splitter.maxtopfromwinheight, splitter.topsbyformula, splitter.topbyoutsideformula};
}

// Moves a splitter back up to its limit after a resize and lets its page
// follow.
void pullBackToLimit(FooterBarCanvas &splitter, int64_t windowHeight)
{
    const int64_t limit = MainWindowResizing::splitterLimit(limitsOf(splitter), windowHeight);
    const int64_t oldTop = splitter.Top();
    if (const auto top = MainWindowResizing::topPulledBackToLimit(splitter.type, limit, oldTop)) {
        splitter.setTop(int(*top));
        splitter.movedthesplitter(*top - oldTop);
    }
}
} // namespace

// Runs at every step of a live resize, whichever page is shown.
void TABLEBROWSER::Event_Resizing()
{
    using namespace MainWindowResizing;
    const int64_t height = Height();

    // The query splitter never comes closer to the bottom than its distance,
    // whatever its flags.
    FooterBarCanvas &query = SpecialQuerySplitter();
    if (const auto top = topKeptAboveBottom(query.Top(), query.maxtopfromwinheight, height)) {
        query.setTop(int(*top));
        query.movedthesplitter(0);
    }

    auto &limitLabel = ControlAs<platform::Label>(QStringLiteral("StaticText24"));
    limitLabel.setLeft(centredLeft(Width(), limitLabel.Width()));
    ControlAs<platform::Control>(QStringLiteral("ProgressWheel1")).setLeft(limitLabel.Left() + kWheelOffsetFromLabel);

    // The views splitter keeps its place; its page is laid out again around it.
    FooterBarCanvas &views = Canvas62();
    const platform::TextArea &viewsEditor = EditField5();
    if (viewsPageNeedsLayout(views.Top(), views.maxtopfromwinheight, height, viewsEditor.Height(),
                             viewsEditor.TextSize()))
        views.movedthesplitter(0);

    repaintContentPage();
}

// The content grid and the fields beside it repaint at once during a live
// resize; the search rows' fields only while the content page is the one shown.
void TABLEBROWSER::repaintContentPage()
{
    Contentlistbox().Refresh();
    ControlAs<platform::TextField>(QStringLiteral("EditField3")).Refresh();
    ControlAs<platform::TextField>(QStringLiteral("EditField4")).Refresh();
    if (TabPanel1().Value() != 0)
        return;
    // The search rows can be added and removed meanwhile: each row is looked up
    // anew.
    for (int row = 0; platform::Control *field = FindControl(QStringLiteral("EditField1"), row); ++row)
        field->Refresh();
}

// Runs once the size has changed: both splitters come back within their limits,
// and the content grid's scroll bar fits the rows its new height shows.
void TABLEBROWSER::Event_Resized()
{
    const int64_t height = Height();
    pullBackToLimit(Canvas62(), height);
    pullBackToLimit(SpecialQuerySplitter(), height);
    Contentlistbox().Refresh();
    ScrollBar1().CalibrateFromListboxCanvas(Contentlistbox());
}

// The cell text editor is a sheet of this window here, so it moves with it: no
// other window needs docking after a move.
void TABLEBROWSER::Event_Moved() {}
