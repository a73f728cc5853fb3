// The footer segments driven by real mouse events in a shown window: what each kind raises,
// the popup menu, the splitter drags and the resize corner, the popup list and its index,
// and the looks of each kind and state (with screenshots).
#include "controls/FooterBarCanvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/QtUI.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/Window.h"
#include "resources/Pictures.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <gtest/gtest.h>

namespace {

// The popup of the main window's text encoding segment: 20 entries, four of them separators.
const QString encodingItems = QStringLiteral(
    "UTF8,UTF16,-,MacRoman,MacCyrillic,MacJapanese,-,WindowsLatin1,WindowsLatin2,WindowsCyrillic,-,ISOLatin1,"
    "ISOLatin2,ISOLatin5,-,KOI8R,ShiftJIS,Johab,ASCII,Big5");

// A shown window holding segments that log the events they raise.
struct FooterBar : ::testing::Test {
    platform::Window window;
    // The handlers append here through the fixture, as the segment's name, a space and what was
    // raised. Tests compare these strings exactly, including their order.
    QStringList events;

    void SetUp() override
    {
        // The scripted service is one shared instance. Without the reset, menus recorded by an
        // earlier test would still be listed and the check that no menu was shown would fail.
        ScriptedUI::instance().reset();
        window.setContentSize(1070, 710);
    }
    void TearDown() override { window.Close(); }

    // Creates a segment 24 pixels high in the fixture's window and connects all four events to the
    // log. The caller sets limits, items and text on the returned reference before showing the
    // window, because the popup items are split when the segment opens. A test may also replace a
    // handler.
    FooterBarCanvas &segment(const QString &name, int64_t type, int left, int top, int width)
    {
        auto &s = window.NewControl<FooterBarCanvas>(name);
        s.setBounds(left, top, width, 24);
        s.type = type;
        s.Action = [this](FooterBarCanvas &c) { events << c.Name() + QStringLiteral(" Action"); };
        s.ReceivedPopupSelection = [this](FooterBarCanvas &c, const QString &item) {
            events << c.Name() + QStringLiteral(" Popup ") + item;
        };
        s.MovedSplitter = [this](FooterBarCanvas &c, int64_t d) {
            events << c.Name() + QStringLiteral(" Moved %1").arg(d);
        };
        s.Open = [this](FooterBarCanvas &c) { events << c.Name() + QStringLiteral(" Open"); };
        return s;
    }
    void show()
    {
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Showing the window opens the segments, and each logs an Open. Clearing the log lets the
        // tests state exactly what the mouse caused.
        events.clear();
    }
    // Press at `from`, drag through `path`, release at the last point (segment coordinates
    // of the press; every later point is measured from the segment's place at the press).
    void drag(FooterBarCanvas &s, QPoint from, const std::vector<QPoint> &path)
    {
        // A splitter moves under the pointer while QTest takes positions relative to the widget.
        // The place at the press is kept so that each point can be corrected by the distance moved
        // since. For a press at y = 12 and a path of 42 and 72, the first step moves the splitter
        // by 30, so the second is sent as 42 and means another 30.
        const QPoint origin = s.pos();
        QTest::mousePress(&s, Qt::LeftButton, {}, from);
        for (const QPoint &p : path)
            QTest::mouseMove(&s, p - (s.pos() - origin));
        // The last point of the path is also the place of release, so the path must not be empty.
        QTest::mouseRelease(&s, Qt::LeftButton, {}, path.back() - (s.pos() - origin));
    }
};

uint32_t rgb(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// Looks for an exact match. Smoothed edge pixels, blended with the background, do not count, so at
// least one pixel must carry the full colour.
bool hasColour(const QImage &image, uint32_t colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (rgb(image, x, y) == colour)
                return true;
    return false;
}

} // namespace

TEST_F(FooterBar, PushButtonReleasedOutsideRaisesActionOnceAndLooksPressedMeanwhile)
{
    auto &button = segment(QStringLiteral("Canvas6"), FooterBarCanvas::PushButton, 100, 600, 33);
    bool pressedDuringAction = false;
    // Replaces the logging handler, which is why the expected entry has no segment name. It notes
    // the pressed flag while the event runs: the flag may drop only after Action has returned.
    button.Action = [&](FooterBarCanvas &c) {
        pressedDuringAction = c.pressed;
        events << QStringLiteral("Action");
    };
    show();
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(button.pressed);
    // The point lies outside the segment, which is 33 wide and 24 high. The look stays pressed and
    // the release still raises Action, so leaving the button does not cancel the click.
    QTest::mouseMove(&button, QPoint(200, -50));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, -50));
    EXPECT_EQ(events, QStringList{QStringLiteral("Action")});
    EXPECT_TRUE(pressedDuringAction);
    EXPECT_FALSE(button.pressed);
}

TEST_F(FooterBar, EveryKindButThePopupRaisesActionOnRelease)
{
    struct Case {
        int64_t type;
        bool raisesAction;
    };
    // Type 7 has no named constant here and still raises Action. The rule is that the popup kind
    // is the exception, not that certain kinds are listed.
    const Case cases[] = {{FooterBarCanvas::PushButton, true},     {FooterBarCanvas::Filler, true},
                          {FooterBarCanvas::UpDownSplitter, true}, {FooterBarCanvas::LeftRightSplitter, true},
                          {FooterBarCanvas::Toggle, true},         {7, true},
                          {FooterBarCanvas::PopupButton, false}};
    int left = 0;
    std::vector<FooterBarCanvas *> segments;
    for (const Case &c : cases) {
        segments.push_back(&segment(QStringLiteral("Kind%1").arg(c.type), c.type, left, 100, 40));
        left += 40;
    }
    show();
    for (size_t i = 0; i < segments.size(); ++i) {
        events.clear();
        // Press and release at the same point, so the splitters raise Action without having moved.
        // The popup has no items and opens no menu.
        QTest::mouseClick(segments[i], Qt::LeftButton, {}, QPoint(20, 12));
        EXPECT_EQ(events.contains(segments[i]->Name() + QStringLiteral(" Action")), cases[i].raisesAction)
            << "type " << cases[i].type;
        EXPECT_FALSE(segments[i]->pressed);
    }
}

TEST_F(FooterBar, ToggleFlipsStateOnEveryPressAndIsBackAfterTwo)
{
    auto &toggle = segment(QStringLiteral("Toggle"), FooterBarCanvas::Toggle, 0, 0, 60);
    show();
    QTest::mousePress(&toggle, Qt::LeftButton, {}, QPoint(5, 5));
    // The state flips on the press, so an Action handler already sees the new value: 0 becomes 1
    // here and returns to 0 with the second click.
    EXPECT_EQ(toggle.state, 1); // before the release and its Action
    QTest::mouseRelease(&toggle, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(toggle.state, 0);
    EXPECT_EQ(events.count(QStringLiteral("Toggle Action")), 2);
}

TEST_F(FooterBar, PopupMenuShowsTheItemsChecksTheCurrentOneAndReportsTheChoice)
{
    auto &popup = segment(QStringLiteral("Canvas5311"), FooterBarCanvas::PopupButton, 265, 666, 179);
    popup.popupitems = encodingItems;
    popup.text = QStringLiteral("utf8"); // differs from the item only in letter case
    // Records each menu's check marks, then answers as the scripted service does.
    struct CheckRecordingUI : ScriptedUI {
        QList<QStringList> checked;
        // Reads the check marks before passing the menu on, then leaves the choice to the scripted
        // answers. The outer list gets one entry per menu, even an empty one when nothing is
        // marked, so its index matches that of popupMenus.
        platform::MenuItem *PopUpMenu(platform::MenuItem &menu, const QPoint &at) override
        {
            QStringList marks;
            for (int i = 0; i < menu.Count(); ++i)
                if (menu.Item(i).Checked())
                    marks << menu.Item(i).Text();
            checked << marks;
            return ScriptedUI::PopUpMenu(menu, at);
        }
    };
    // installUI hands back the service it replaces, which is kept to be put back later. The
    // reference taken next points into the recorder and is valid only as long as that object
    // lives.
    auto previous = platform::installUI(std::make_unique<CheckRecordingUI>());
    auto &ui = dynamic_cast<CheckRecordingUI &>(platform::ui());
    show(); // opening fills the popup list
    // Sixteen encodings and four separators: separators count as list entries and take up an
    // index.
    ASSERT_EQ(popup.listcount(), 20);
    // One answer is used for each of the three clicks, in this order. Three menus are shown but
    // only two events follow.
    ui.popupChoices = {QStringLiteral("KOI8R"), QString(), QStringLiteral("UTF8")};
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(50, 12));
    // The earlier service goes back before the checks below, so an ASSERT that ends the test there
    // cannot leave the recorder installed for the next one.
    const auto recorder = platform::installUI(std::move(previous)); // keeps `ui` alive

    ASSERT_EQ(ui.popupMenus.size(), 3);
    EXPECT_EQ(ui.popupMenus[0].size(), 20);
    EXPECT_EQ(ui.popupMenus[0].count(QStringLiteral("-")), 4);
    // The mark follows the segment's text, compared without regard to case: "utf8" marks the item
    // "UTF8", although the index is still -1.
    EXPECT_EQ(ui.checked[0], QStringList{QStringLiteral("UTF8")});
    // Dismissing raises nothing; the segment changes neither text nor index by itself, and the
    // marked item chosen again raises the event again. Never an Action.
    EXPECT_EQ(events, (QStringList{QStringLiteral("Canvas5311 Popup KOI8R"), QStringLiteral("Canvas5311 Popup UTF8")}));
    EXPECT_EQ(popup.text, QStringLiteral("utf8"));
    EXPECT_EQ(popup.listindex(), -1);
    EXPECT_FALSE(popup.pressed);
}

TEST_F(FooterBar, PopupWithoutItemsShowsNoMenuAndRefusesThePress)
{
    auto &popup = segment(QStringLiteral("Empty"), FooterBarCanvas::PopupButton, 0, 0, 100);
    show();
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(50, 12));
    // The press is refused altogether: no menu, no event, no pressed look and no drag that would
    // go on sending moves.
    EXPECT_TRUE(ScriptedUI::instance().popupMenus.isEmpty());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(popup.pressed);
    EXPECT_FALSE(popup.isDragging());
}

// The real menu of this platform: separators are lines, the current item carries a check
// mark, and a click on an item chooses it.
TEST_F(FooterBar, RealContextualMenuHasSeparatorsAndACheckMark)
{
    auto &popup = segment(QStringLiteral("Canvas5311"), FooterBarCanvas::PopupButton, 265, 666, 179);
    // The blank before ASCII is kept through splitting, menu and event. That is why the item is
    // looked up with a leading blank and the expected event has two blanks in a row.
    popup.popupitems = QStringLiteral("UTF8,-,MacRoman, ASCII");
    popup.text = QStringLiteral("MacRoman");
    show();
    // Swapped in only for the click. The real menu runs its own event loop, so the mouse click
    // further down does not return until the menu has closed, and whatever operates the menu must
    // be scheduled before it.
    auto previous = platform::installUI(std::make_unique<platform::QtUI>());
    QStringList seen;
    QTimer::singleShot(100, [&] {
        // Gives null when no popup is open or when it is not a menu. The callback then leaves the
        // list empty and the comparison at the end fails.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *choice = nullptr;
        for (QAction *action : menu->actions()) {
            seen << (action->isSeparator() ? QStringLiteral("-")
                                           : action->text() + (action->isChecked() ? QStringLiteral("*") : QString()));
            if (action->text() == QStringLiteral(" ASCII"))
                choice = action;
        }
        // Both branches close the menu. If the item is missing, closing it by hand lets the
        // blocked click return, and the test fails on its expectations instead of hanging.
        if (choice)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(choice).center());
        else
            menu->close();
    });
    // This timer can fire after the test has ended, so its callback must not capture any of the
    // test's locals.
    QTimer::singleShot(3000, [] { // never leave a menu open when the first timer missed it
        if (QWidget *open = QApplication::activePopupWidget())
            open->close();
    });
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(50, 12));
    // Puts the scripted service back. The returned real one is not kept and is destroyed here.
    platform::installUI(std::move(previous));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("UTF8"), QStringLiteral("-"), QStringLiteral("MacRoman*"),
                                 QStringLiteral(" ASCII")}));
    EXPECT_EQ(events, QStringList{QStringLiteral("Canvas5311 Popup  ASCII")});
}

TEST_F(FooterBar, OpenSplitsThePopupItemsAsTheyStandThenRaisesOpen)
{
    auto &popup = segment(QStringLiteral("P"), FooterBarCanvas::PopupButton, 0, 0, 100);
    // Splitting is literal: blanks stay, two commas in a row give an empty entry, and the
    // separator is an ordinary entry. Four entries result.
    popup.popupitems = QStringLiteral("a, b,,-");
    auto &button = segment(QStringLiteral("B"), FooterBarCanvas::PushButton, 100, 0, 100);
    // Items on another kind are ignored: the push button's list stays empty after opening.
    button.popupitems = QStringLiteral("x,y");
    // Opens without showing, and the log is not cleared, so the Open events themselves can be
    // checked.
    window.Open();
    EXPECT_EQ(popup.popuplist,
              (QStringList{QStringLiteral("a"), QStringLiteral(" b"), QString(), QStringLiteral("-")}));
    EXPECT_EQ(button.listcount(), 0);
    EXPECT_TRUE(events.contains(QStringLiteral("P Open")));
    EXPECT_TRUE(events.contains(QStringLiteral("B Open")));
}

TEST_F(FooterBar, ListIndexSetsTheTextOnlyForAnItemOrNone)
{
    FooterBarCanvas s;
    // This segment is never opened, so the list is filled directly instead of through popupitems.
    s.popuplist = QStringList{QStringLiteral("UTF8"), QStringLiteral("ASCII")};
    s.text = QStringLiteral("before");
    s.listindex(1);
    EXPECT_EQ(s.text, QStringLiteral("ASCII"));
    // For a list of two, 0 and 1 set the text, 2 is accepted but leaves the text alone, and -1
    // clears it.
    s.listindex(2); // = listcount: only the index is stored
    EXPECT_EQ(s.listindex(), 2);
    EXPECT_EQ(s.text, QStringLiteral("ASCII"));
    s.listindex(-1);
    EXPECT_EQ(s.text, QString());
    // The index is stored before the range check throws, so a caller that catches the exception
    // finds -2 in place, as the next line shows.
    EXPECT_THROW(s.listindex(-2), platform::OutOfBoundsException);
    EXPECT_EQ(s.listindex(), -2);
    // Reading an item is stricter than setting the index: the list count and -1 are both refused
    // here.
    EXPECT_THROW(s.list(2), platform::OutOfBoundsException);
    EXPECT_THROW(s.list(-1), platform::OutOfBoundsException);
    EXPECT_EQ(s.list(0), QStringLiteral("UTF8"));
}

TEST_F(FooterBar, PushAndMovedTheSplitterRaiseTheirEventsEvenWhenDisabled)
{
    auto &s = segment(QStringLiteral("runquerybutton"), FooterBarCanvas::PushButton, 0, 0, 118);
    // Being disabled does not matter to direct calls. push and movedthesplitter raise their events
    // in either state.
    s.setEnabled(false);
    s.push();
    // Only reports a distance. The segment itself stays where it is, as the check of Top shows.
    s.movedthesplitter(-12);
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("runquerybutton Action"), QStringLiteral("runquerybutton Moved -12")}));
    EXPECT_FALSE(s.pressed);
    EXPECT_EQ(s.Top(), 0);
}

TEST_F(FooterBar, UpDownSplitterFollowsTheDragWithinItsLimits)
{
    auto &splitter = segment(QStringLiteral("SpecialQuerySplitter"), FooterBarCanvas::UpDownSplitter, 0, 181, 643);
    splitter.mintop = 176;
    splitter.maxtop = 319;
    show();
    // The first step asks for 181 - 10 = 171 and is held at 176, a move of -5. The second asks for
    // more in the same direction, changes nothing and raises no event, which leaves a single
    // Moved. The release still raises Action last.
    drag(splitter, QPoint(300, 12), {QPoint(300, 2), QPoint(300, -8)}); // up 20 from 5 below mintop
    EXPECT_EQ(splitter.Top(), 176);
    EXPECT_EQ(events.filter(QStringLiteral("Moved")).size(), 1);
    EXPECT_EQ(events.last(), QStringLiteral("SpecialQuerySplitter Action"));

    events.clear();
    drag(splitter, QPoint(300, 12), {QPoint(300, 0)}); // at mintop, upward
    EXPECT_EQ(splitter.Top(), 176);
    EXPECT_TRUE(events.filter(QStringLiteral("Moved")).isEmpty());

    events.clear();
    // Two steps of 30 take the top from 176 to 206 and then 236, well under maxtop. Each Moved
    // carries the distance of its own step, not the total since the press.
    drag(splitter, QPoint(300, 12), {QPoint(300, 42), QPoint(300, 72)});
    EXPECT_EQ(splitter.Top(), 236);
    EXPECT_EQ(events.filter(QStringLiteral("Moved")), (QStringList{QStringLiteral("SpecialQuerySplitter Moved 30"),
                                                                   QStringLiteral("SpecialQuerySplitter Moved 30")}));
}

// The button held still keeps sending drags; a splitter that moved itself must not move on.
TEST_F(FooterBar, HeldStillAfterADragTheSplitterKeepsItsGripPoint)
{
    auto &splitter = segment(QStringLiteral("Canvas62"), FooterBarCanvas::UpDownSplitter, 0, 200, 886);
    splitter.mintop = 137;
    splitter.maxtop = 319;
    show();
    QTest::mousePress(&splitter, Qt::LeftButton, {}, QPoint(400, 10));
    // Moves the splitter from 200 to 220, which puts the pointer back at 10 within it, where it
    // was gripped.
    QTest::mouseMove(&splitter, QPoint(400, 30));
    // Long enough for several repeated drags. If these reused the old position of 30, each would
    // add another 20 and the top would run on towards maxtop.
    QTest::qWait(4 * platform::Canvas::dragRepeatMs);
    QTest::mouseRelease(&splitter, Qt::LeftButton, {}, QPoint(400, 10));
    EXPECT_EQ(splitter.Top(), 220);
}

TEST_F(FooterBar, SplitterByFormulaStaysWithinTheWindowHeightLimits)
{
    auto &splitter = segment(QStringLiteral("structuresplitter1"), FooterBarCanvas::UpDownSplitter, 0, 516, 768);
    splitter.topsbyformula = true;
    // Despite its name this is subtracted from the window height, just like the other limit. At a
    // height of 710 the top may lie between 710 - 400 = 310 and 710 - 44 = 666.
    splitter.mintopfromwintop = 400;
    splitter.maxtopfromwinheight = 44;
    show();
    // Both expected positions are worked out from this height, so the test stops here if the
    // window came out at another size.
    ASSERT_EQ(window.Height(), 710);
    // Asks for 516 + 388 = 904 and is held at 666. The next drag asks for 666 - 512 = 154 and is
    // held at 310.
    drag(splitter, QPoint(300, 12), {QPoint(300, 400)});
    EXPECT_EQ(splitter.Top(), 666);
    drag(splitter, QPoint(300, 12), {QPoint(300, -500)});
    EXPECT_EQ(splitter.Top(), 310);
}

TEST_F(FooterBar, LeftRightSplitterOutsideItsMinimumMovesOnlyInward)
{
    auto &splitter = segment(QStringLiteral("Canvas581"), FooterBarCanvas::LeftRightSplitter, 159, 600, 15);
    // The splitter starts at 159, three pixels outside its minimum. Dragging further out must
    // neither move it nor snap it to 162, while dragging inward works at once and goes the full
    // distance.
    splitter.minleft = 162;
    splitter.maxleft = 262;
    show();
    drag(splitter, QPoint(7, 12), {QPoint(-20, 12)});
    EXPECT_EQ(splitter.Left(), 159);
    EXPECT_TRUE(events.filter(QStringLiteral("Moved")).isEmpty());
    drag(splitter, QPoint(7, 12), {QPoint(57, 12)});
    EXPECT_EQ(splitter.Left(), 209);
    EXPECT_TRUE(events.contains(QStringLiteral("Canvas581 Moved 50")));
    // Now inside its range at 209, it is asked to go to 2 and stops at the minimum, 162.
    drag(splitter, QPoint(7, 12), {QPoint(-200, 12)});
    EXPECT_EQ(splitter.Left(), 162);
}

TEST_F(FooterBar, RightEndSegmentDoesNotMoveWhateverItsKind)
{
    auto &splitter = segment(QStringLiteral("End"), FooterBarCanvas::LeftRightSplitter, 300, 600, 15);
    // The limits that follow would allow the drag of 57 pixels. This flag alone keeps the segment
    // in place.
    splitter.isrightend = true;
    splitter.minleft = 0;
    splitter.maxleft = 900;
    show();
    drag(splitter, QPoint(3, 3), {QPoint(60, 3)});
    EXPECT_EQ(splitter.Left(), 300);
    EXPECT_TRUE(events.filter(QStringLiteral("Moved")).isEmpty());
}

TEST_F(FooterBar, RightEndCornerResizesTheWindowWithoutAnAction)
{
    // The resize corner exists only where the platform's windows lack one, so elsewhere there is
    // nothing to test.
    if (!FooterBarCanvas::hasResizeGrip())
        GTEST_SKIP() << "windows here have a resize corner of their own";
    // Left 1037 plus 33 and top 686 plus 24 give 1070 by 710, so the segment ends exactly in the
    // window's lower right corner.
    auto &end = segment(QStringLiteral("Canvas251"), FooterBarCanvas::PushButton, 1037, 686, 33);
    end.isrightend = true;
    // The corner resizes the window named here, so the segment has to be given it explicitly.
    end.parentwindow = &window;
    show();
    // The press falls in the corner. Dragging 20 right and 20 down enlarges the window by the same
    // amounts, and the release raises no Action, unlike a press elsewhere on the segment.
    drag(end, QPoint(30, 20), {QPoint(50, 40)});
    EXPECT_EQ(window.Width(), 1090);
    EXPECT_EQ(window.Height(), 730);
    EXPECT_TRUE(events.isEmpty()) << events.join(QLatin1Char('|')).toStdString();
    // Elsewhere on the segment it is a button as usual.
    QTest::mouseClick(&end, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(events, QStringList{QStringLiteral("Canvas251 Action")});
}

// ---- looks -------------------------------------------------------------------------------

TEST_F(FooterBar, SplitterGripLinesAreDrawnWhereTheBarsPutThem)
{
    auto &upDown = segment(QStringLiteral("Canvas62"), FooterBarCanvas::UpDownSplitter, 0, 0, 886);
    auto &leftRight = segment(QStringLiteral("Canvas581"), FooterBarCanvas::LeftRightSplitter, 0, 30, 15);
    // renderFrame draws without a shown window, so the tests of looks need neither show() nor a
    // paint event.
    const QImage &a = upDown.renderFrame();
    // Three lines, eleven pixels long, centred on the middle of the width: 886 / 2 = 443, from 438
    // to 448. Pixel 449 must be clear again.
    for (int y : {9, 12, 15}) {
        EXPECT_EQ(rgb(a, 438, y), 0x5E5E5Eu) << y;
        EXPECT_EQ(rgb(a, 448, y), 0x5E5E5Eu) << y;
        EXPECT_NE(rgb(a, 449, y), 0x5E5E5Eu) << y;
    }
    EXPECT_NE(rgb(a, 443, 10), 0x5E5E5Eu);
    const QImage &b = leftRight.renderFrame();
    // Two upright lines, two pixels to either side of the middle of a 15 pixel wide bar, running
    // from y = 7 to 17.
    for (int x : {5, 9}) {
        EXPECT_EQ(rgb(b, x, 7), 0x5E5E5Eu) << x;
        EXPECT_EQ(rgb(b, x, 17), 0x5E5E5Eu) << x;
        EXPECT_NE(rgb(b, x, 18), 0x5E5E5Eu) << x;
    }
}

TEST_F(FooterBar, DisabledCaptionsTakeTheGreyOfTheirKind)
{
    struct Case {
        int64_t type;
        uint32_t grey;
    };
    for (const Case &c : {Case{FooterBarCanvas::PushButton, 0x949494u}, Case{FooterBarCanvas::Filler, 0x767676u},
                          Case{FooterBarCanvas::Toggle, 0x767676u}}) {
        FooterBarCanvas s;
        s.setBounds(0, 0, 200, 24);
        s.type = c.type;
        // Upright strokes at this size give pixels in the undiluted text colour, which the exact
        // search needs.
        s.text = QStringLiteral("MMMM IIII");
        s.textsize = 16;
        s.textcolor = QColor(0xFF, 0x00, 0x00);
        // Finding red first proves that the caption is drawn at all. Its absence afterwards then
        // shows that the disabled grey replaces the chosen colour completely.
        EXPECT_TRUE(hasColour(s.renderFrame(), 0xFF0000u)) << "enabled, type " << c.type;
        s.setEnabled(false);
        const QImage &disabled = s.renderFrame();
        EXPECT_TRUE(hasColour(disabled, c.grey)) << "type " << c.type;
        EXPECT_FALSE(hasColour(disabled, 0xFF0000u)) << "type " << c.type;
    }
}

TEST_F(FooterBar, PressedPushButtonLiesUnderTheShadeAndOtherTypesDrawNothing)
{
    FooterBarCanvas s;
    s.setBounds(0, 0, 40, 24);
    // renderFrame returns a reference, so a picture that is to be compared with a later one is
    // copied before the next call.
    const QImage normal = s.renderFrame().copy();
    s.pressed = true;
    const QImage pressed = s.renderFrame().copy();
    // Black at 97/255 over the background: about 62 % of each component is left.
    const QColor before = normal.pixelColor(20, 3);
    const QColor after = pressed.pixelColor(20, 3);
    // 158 is 255 - 97, the share the shade lets through: a component of 200 becomes about 123. The
    // tolerance of 2 covers rounding in the blending.
    EXPECT_NEAR(after.red(), before.red() * 158 / 255, 2);
    EXPECT_NEAR(after.green(), before.green() * 158 / 255, 2);
    // The segment is still marked as pressed, so this also shows that an unknown type gets no
    // shade. The frame stays fully transparent.
    s.type = 6;
    const QImage &none = s.renderFrame();
    EXPECT_EQ(qAlpha(none.pixel(20, 12)), 0);
}

TEST_F(FooterBar, RightEndLeavesOutOnlyTheRightDivider)
{
    FooterBarCanvas s;
    s.setBounds(0, 0, 40, 24);
    const QImage withDivider = s.renderFrame().copy();
    s.isrightend = true;
    // The left edge is compared as well, and its divider column stays the same with this flag set.
    s.isleftend = true; // changes nothing
    const QImage without = s.renderFrame().copy();
    EXPECT_NE(withDivider.pixel(39, 12), without.pixel(39, 12));
    EXPECT_EQ(withDivider.pixel(20, 12), without.pixel(20, 12));
    EXPECT_EQ(withDivider.pixel(0, 12), without.pixel(0, 12));
}

TEST_F(FooterBar, PressedPopupDarkensOnlyItsCapsule)
{
    FooterBarCanvas s;
    s.setBounds(0, 0, 179, 24);
    s.type = FooterBarCanvas::PopupButton;
    s.popuplist = QStringList{QStringLiteral("UTF8")};
    const QImage normal = s.renderFrame().copy();
    s.pressed = true;
    const QImage pressed = s.renderFrame().copy();
    // The pressed shade must not spill over: the row above the capsule and the last column at its
    // right keep their colours.
    EXPECT_EQ(normal.pixel(100, 1), pressed.pixel(100, 1)); // above the capsule
    EXPECT_EQ(normal.pixel(178, 12), pressed.pixel(178, 12));
    EXPECT_LT(qGray(pressed.pixel(100, 12)), qGray(normal.pixel(100, 12))); // in it
}

TEST_F(FooterBar, PopupShowsTheChosenItemOnlyWhenItFits)
{
    FooterBarCanvas s;
    s.setBounds(0, 0, 179, 24);
    s.type = FooterBarCanvas::PopupButton;
    s.popuplist = QStringList{QStringLiteral("UTF8"), QString(60, QLatin1Char('W'))};
    const QImage empty = s.renderFrame().copy();
    s.listindex(0);
    const QImage item = s.renderFrame().copy();
    s.listindex(1);
    const QImage tooWide = s.renderFrame().copy();
    EXPECT_NE(empty, item);
    // An item too wide for its 179 pixels is left out entirely, neither cut nor shortened: the
    // picture equals the one with nothing chosen.
    EXPECT_EQ(empty, tooWide);
}

TEST_F(FooterBar, ToggleOnStateFramesAndShadesUnlessPressedOrIconToggled)
{
    FooterBarCanvas s;
    s.setBounds(0, 0, 60, 24);
    s.type = FooterBarCanvas::Toggle;
    s.state = 1;
    const QImage on = s.renderFrame().copy();
    // The frame lines under a shade that leaves 195/255 of them.
    EXPECT_NEAR(qRed(on.pixel(10, 0)), 0x75 * 195 / 255, 2);
    EXPECT_NEAR(qRed(on.pixel(0, 10)), 0x75 * 195 / 255, 2);
    EXPECT_NEAR(qRed(on.pixel(10, 23)), 0xA2 * 195 / 255, 2);
    s.pressed = true;
    const QImage pressed = s.renderFrame().copy();
    EXPECT_NE(qRed(pressed.pixel(10, 23)), qRed(on.pixel(10, 23)));
    // Pressing suppresses the on-state frame too, so it has to be cleared before the effect of the
    // toggled icon can be tested on its own.
    s.pressed = false;
    // With a toggled icon set, the segment no longer marks the on state with frame and shade, and
    // both states give the same picture here.
    s.icontoggled = footerrefresh();
    s.state = 0;
    const QImage off = s.renderFrame().copy();
    s.state = 1;
    EXPECT_EQ(s.renderFrame(), off);
}

TEST_F(FooterBar, ScreenshotsOfEveryKindAndState)
{
    window.setContentSize(760, 24 * 3);
    struct Look {
        const char *name;
        int64_t type;
        int width;
        bool pressed, enabled;
        int64_t state;
        const char *text;
        int64_t alignment;
    };
    const Look looks[] = {
        {"push", 0, 42, false, true, 0, "", 0},
        {"pushPressed", 0, 42, true, true, 0, "", 0},
        {"caption", 0, 80, false, true, 0, "Run Query", 2},
        {"captionOff", 0, 80, false, false, 0, "Run Query", 2},
        {"popup", 1, 179, false, true, 0, "", 0},
        {"popupPressed", 1, 179, true, true, 0, "", 0},
        {"filler", 2, 150, false, true, 0, "12 records", 1},
        {"updown", 3, 60, false, true, 0, "", 0},
        {"leftright", 4, 15, false, true, 0, "", 0},
        {"toggle", 5, 50, false, true, 0, "A", 2},
        {"toggleOn", 5, 50, false, true, 1, "A", 2},
        {"right", 0, 40, false, true, 0, "X", 3},
    };
    int left = 0, row = 0;
    for (const Look &l : looks) {
        // Wraps before placing a segment that would cross the right edge. The first seven looks
        // take 752 of the 760 pixels, so the up and down splitter, 60 wide, starts the second row.
        if (left + l.width > 760) {
            left = 0;
            ++row;
        }
        auto &s = segment(QString::fromLatin1(l.name), l.type, left, row * 24, l.width);
        left += l.width;
        // Set directly, without a mouse press. Opening and showing the window must not clear it,
        // which the last check confirms.
        s.pressed = l.pressed;
        s.setEnabled(l.enabled);
        s.state = l.state;
        s.text = QString::fromLatin1(l.text);
        s.textalignment = l.alignment;
        if (l.type == 0 && !*l.text)
            s.icon = footerrefresh();
        if (l.type == 1) {
            s.popupitems = QStringLiteral("UTF8,-,ASCII");
        }
    }
    show();
    // Possible only after show(), which opens the segment and fills its list. On an empty list
    // index 0 would equal the count, and the text would stay unset.
    window.ControlAs<FooterBarCanvas>(QStringLiteral("popup")).listindex(0);
    // Asks for a redraw so that the screenshot shows the item just chosen.
    window.ControlAs<FooterBarCanvas>(QStringLiteral("popup")).Refresh();
    saveScreenshot(&window, QStringLiteral("controls_footer_bar"));
    EXPECT_TRUE(window.ControlAs<FooterBarCanvas>(QStringLiteral("pushPressed")).pressed);
}
