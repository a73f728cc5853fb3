// The main window's last three creation steps: every control of their tables with its class,
// place and page, the places after a resize to the least size, the footer segments' kinds and
// limits, the window-level controls, the values the window's Open sets, and the screenshots of
// the five pages.
#include "controls/FooterBarCanvas.h"
#include "controls/TabControlCanvas.h"
#include "grid/VaziScrollbarClass.h"
#include "journeys/ControlRoles.h"
#include "mainwindow/MainWindowControlFactory.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/SQLiteDumpShell.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/TextArea.h"
#include "platform/system/Timer.h"
#include "prefs/Prefsmodule.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

namespace {
class MainWindowLastSteps : public ::testing::Test {
protected:
    void SetUp() override { ScriptedUI::instance().reset(); }

    // Opens the window without its start-up timer: these tests look at the layout, not at the
    // opening of a database that the timer starts a second later.
    static void openWindow(TABLEBROWSER &window)
    {
        // Done before any events are processed: the timer is made in single mode with a period of
        // 1000 ms and could otherwise fire in the middle of a test.
        window.Timer1().setMode(platform::Timer::ModeOff);
        window.Show();
        // Delivers the pending show, resize and layout events, so that the places read afterwards
        // are the settled ones.
        QApplication::processEvents();
    }
};

// The rows of the three tables in creation order, as one list. Non-visual rows are left out
// because they have no place, page or visibility to compare.
std::vector<MainWindowControlSpec> lastStepRows()
{
    std::vector<MainWindowControlSpec> rows;
    for (auto step :
         {MainWindowControls::thirdStep(), MainWindowControls::fourthStep(), MainWindowControls::fifthStep()})
        for (const MainWindowControlSpec &row : step)
            if (!MainWindowControls::isNonVisual(row.kind))
                rows.push_back(row);
    return rows;
}

// The place as the control itself reports it, in the same left, top, width, height order as the
// rows of the tables, so the two can be compared as QRects.
QRect placeOf(const platform::Control &control)
{
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

// Whether a control is an instance of the class its row names.
bool isOfKind(platform::Control &control, MainWindowControlKind kind)
{
    using K = MainWindowControlKind;
    // Each case turns the cast's pointer into true or false. A dynamic_cast also accepts derived
    // classes, so a row of the general kind Canvas would pass with a more special canvas too; rows
    // that name a special kind are checked strictly.
    switch (kind) {
    case K::FooterBarCanvas: return dynamic_cast<FooterBarCanvas *>(&control);
    case K::TabControlCanvas: return dynamic_cast<TabControlCanvas *>(&control);
    case K::ScrollBar: return dynamic_cast<VaziScrollbarClass *>(&control);
    case K::TextArea: return dynamic_cast<platform::TextArea *>(&control);
    case K::Label: return dynamic_cast<platform::Label *>(&control);
    case K::Rectangle: return dynamic_cast<platform::Rectangle *>(&control);
    case K::PopupMenu: return dynamic_cast<platform::PopupMenu *>(&control);
    case K::PushButton: return dynamic_cast<platform::PushButton *>(&control);
    case K::ProgressWheel: return dynamic_cast<platform::ProgressWheel *>(&control);
    case K::Canvas: return dynamic_cast<platform::Canvas *>(&control);
    // A kind without a case counts as a mismatch, so a new kind of visual control in these tables
    // fails the test until it gets a case here.
    default: return false;
    }
}
} // namespace

TEST(MainWindowLastStepTables, HoldSeventyOneControlsInTheirSteps)
{
    // 30 + 30 + 11 make the 71 of the test's name. These are the sizes of the whole tables, before
    // lastStepRows drops the non-visual rows. The first and last names below pin where each step
    // begins and ends, so a row moved across a boundary is noticed even if the counts still agree.
    EXPECT_EQ(MainWindowControls::thirdStep().size(), 30u);
    EXPECT_EQ(MainWindowControls::fourthStep().size(), 30u);
    EXPECT_EQ(MainWindowControls::fifthStep().size(), 11u);
    EXPECT_STREQ(MainWindowControls::thirdStep().front().name, "Canvas61");
    EXPECT_STREQ(MainWindowControls::thirdStep().back().name, "Canvas59");
    EXPECT_STREQ(MainWindowControls::fourthStep().front().name, "Canvas241");
    EXPECT_STREQ(MainWindowControls::fourthStep().back().name, "PushButton1");
    EXPECT_STREQ(MainWindowControls::fifthStep().front().name, "ScrollBar1");
    EXPECT_STREQ(MainWindowControls::fifthStep().back().name, "DumpShell");
}

TEST_F(MainWindowLastSteps, EveryControlHasItsClassPlacePageAndVisibility)
{
    // The window is only constructed, neither opened nor resized, so every control must still be
    // exactly where its row puts it.
    TABLEBROWSER window;
    for (const MainWindowControlSpec &row : lastStepRows()) {
        SCOPED_TRACE(row.name);
        platform::Control *control = window.FindControl(QString::fromLatin1(row.name));
        // Ends the test at a missing control, since the lines below dereference the pointer.
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(isOfKind(*control, row.kind));
        EXPECT_EQ(placeOf(*control), QRect(row.left, row.top, row.width, row.height));
        EXPECT_EQ(control->Page(), row.page);
        EXPECT_EQ(control->Visible(), row.visible);
        EXPECT_EQ(control->HelpTag(), QString::fromUtf8(row.helpTag));
    }
    // A few places as the layout figures give them, independent of the tables.
    struct Place {
        const char *name;
        QRect place;
        int page;
    };
    // The loop above compares the window with the tables, so a wrong number in a table would pass
    // it; these figures are written out a second time to catch that. Page -1 stands for a control
    // that is on none of the pages, such as StaticText20, which has no container either.
    const Place places[] = {
        {"Canvas62", {99, 119, 886, 24}, 1},          {"qstringstatic", {5, 642, 1056, 24}, 0},
        {"Canvas59", {206, 666, 779, 24}, 3},         {"structuresplitter1", {175, 516, 768, 24}, 3},
        {"TabControlCanvas1", {-1, 41, 1070, 30}, 2}, {"PushButton1", {646, 52, 80, 20}, 0},
        {"Canvas372", {987, 666, 42, 24}, 4},         {"ScrollBar1", {1053, 130, 16, 493}, 0},
        {"StaticText20", {9, 693, 102, 13}, -1},      {"PopupMenu7", {255, 784, 138, 18}, -1},
    };
    for (const Place &place : places) {
        const platform::Control &control = *window.FindControl(QString::fromLatin1(place.name));
        EXPECT_EQ(placeOf(control), place.place) << place.name;
        EXPECT_EQ(control.Page(), place.page) << place.name;
    }
    EXPECT_EQ(window.qstringstatic().Container(),
              &window.ControlAs<platform::Rectangle>(ControlRoles::lastQueryStrip()));
    EXPECT_EQ(window.ControlAs<platform::Label>(QStringLiteral("StaticText15")).Container(),
              &window.ControlAs<platform::Rectangle>(QStringLiteral("Rectangle4")));
    EXPECT_EQ(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu9")).Container(),
              &window.ControlAs<platform::Rectangle>(QStringLiteral("Rectangle3")));
    EXPECT_EQ(window.StaticText20().Container(), nullptr);
}

TEST_F(MainWindowLastSteps, ResizingToTheLeastSizeFollowsEveryLock)
{
    TABLEBROWSER window;
    openWindow(window);
    // The deltas passed to lockedBounds below follow from this size: the design is 1070 by 710, so
    // 850 - 1070 = -220 and 472 - 710 = -238. Change the size and both deltas, and the places
    // worked out by hand, must change with it.
    window.setContentSize(850, 472);
    QApplication::processEvents();
    for (const MainWindowControlSpec &row : lastStepRows()) {
        SCOPED_TRACE(row.name);
        // The views splitter lays its SQL editor out itself while the window is resized.
        if (qstrcmp(row.name, "EditField5") == 0)
            continue;
        // lockedBounds is the program's own calculation, so this loop shows that each control ends
        // up where that function says. Whether the function itself is right is left to the figures
        // written out below.
        const QRect expected = MainWindowControls::lockedBounds(QRect(row.left, row.top, row.width, row.height),
                                                                QString::fromLatin1(row.locks), -220, -238);
        EXPECT_EQ(placeOf(*window.FindControl(QString::fromLatin1(row.name))), expected);
    }
    // Worked out by hand from the design places and locks.
    struct Place {
        const char *name;
        QRect place;
    };
    // ScrollBar1 starts at {1053, 130, 16, 493}: it follows the right edge, 1053 - 220 = 833, and
    // stretches with the height, 493 - 238 = 255. The label qstringstatic starts at {5, 642, 1056,
    // 24}: it follows the bottom edge, 642 - 238 = 404, and stretches with the width, 1056 - 220 =
    // 836. EditField5, left out of the loop, is covered only here: its height of 119 - 63 = 56 is
    // reckoned from 119, the top of Canvas62.
    const Place places[] = {
        {"Canvas62", {99, 119, 666, 24}},
        {"EditField5", {0, 45, 850, 119 - 63}},
        {"Canvas61", {807, 119, 43, 24}},
        {"Rectangle2", {-2, 401, 852, 28}},
        {"qstringstatic", {5, 404, 836, 24}},
        {"Canvas64", {-1, 428, 598, 24}},
        {"structuresplitter1", {175, 278, 548, 24}},
        {"Canvas171", {63, 428, 32, 24}},
        {"PopupMenu9", {621, 14, 197, 16}},
        {"StaticText15", {187, 310, 100, 23}},
        {"TabControlCanvas1", {-1, 41, 850, 30}},
        {"runquerybutton", {732, 157, 118, 24}},
        {"ScrollBar1", {833, 130, 16, 255}},
        {"ScrollBar2", {-1, 385, 834, 16}},
        {"Label5", {665, 81, 32, 20}},
        {"StaticText20", {9, 455, 102, 13}},
        {"PushButton7", {916, -215, 80, 20}},
        {"PopupMenu7", {255, 546, 138, 18}},
        {"PushButton3", {753, 52, 80, 20}},
    };
    for (const Place &place : places)
        EXPECT_EQ(placeOf(*window.FindControl(QString::fromLatin1(place.name))), place.place) << place.name;
    // The off-window controls stay off the window at every size.
    EXPECT_GE(window.PushButton7().Left(), window.Width());
    // This popup follows the bottom edge, from 784 to 546, and that is still below a window 472
    // high. A top equal to the height would already be out of sight, hence "greater or equal".
    EXPECT_GE(window.PopupMenu7().Top(), window.Height());
    EXPECT_GE(window.Canvas30().Top(), window.Height());
}

TEST_F(MainWindowLastSteps, FooterSegmentsHaveTheirKindsLimitsAndIcons)
{
    TABLEBROWSER window;
    struct Segment {
        const char *name;
        int64_t type, mintop, maxtop, minleft, maxleft, mintopfromwintop, maxtopfromwinheight;
        bool topsbyformula, topbyoutsideformula;
    };
    // The type 3 rows carry limits for the top and the type 4 row limits for the left; the other
    // limits are expected to be zero. So a limit that lands on the wrong segment, or in the wrong
    // field of the right one, shows up as well as a missing one.
    const Segment segments[] = {
        {"Canvas62", 3, 137, 319, 0, 0, 173, 445, false, false},
        {"SpecialQuerySplitter", 3, 176, 319, 0, 0, 173, 200, false, true},
        {"structuresplitter1", 3, 300, 558, 0, 0, 400, 44, true, false},
        {"Canvas581", 4, 0, 0, 162, 262, 0, 0, false, false},
        {"Canvas633", 2, 0, 0, 0, 0, 0, 0, false, false},
        {"Canvas373", 2, 0, 0, 0, 0, 0, 0, false, false},
        {"Canvas4", 0, 0, 0, 0, 0, 0, 0, false, false},
    };
    for (const Segment &s : segments) {
        SCOPED_TRACE(s.name);
        const auto &footer = window.ControlAs<FooterBarCanvas>(QString::fromLatin1(s.name));
        EXPECT_EQ(footer.type, s.type);
        EXPECT_EQ(footer.mintop, s.mintop);
        EXPECT_EQ(footer.maxtop, s.maxtop);
        EXPECT_EQ(footer.minleft, s.minleft);
        EXPECT_EQ(footer.maxleft, s.maxleft);
        EXPECT_EQ(footer.mintopfromwintop, s.mintopfromwintop);
        EXPECT_EQ(footer.maxtopfromwinheight, s.maxtopfromwinheight);
        EXPECT_EQ(footer.topsbyformula, s.topsbyformula);
        EXPECT_EQ(footer.topbyoutsideformula, s.topbyoutsideformula);
    }
    struct Caption {
        const char *name;
        const char *text;
        int64_t size, alignment;
    };
    // The captions cover two text sizes, 16 and 11, and end with a segment without text, whose
    // size and alignment are checked all the same.
    const Caption captions[] = {{"Canvas61", "A", 16, 2},          {"Canvas65", "A", 16, 2},
                                {"Canvas66", "A", 11, 2},          {"runquerybutton", "Run Query", 11, 2},
                                {"Canvas391", "Clear All", 11, 2}, {"Canvas63", "", 11, 0}};
    for (const Caption &c : captions) {
        const auto &footer = window.ControlAs<FooterBarCanvas>(QString::fromLatin1(c.name));
        EXPECT_EQ(footer.text, QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(footer.textsize, c.size) << c.name;
        EXPECT_EQ(footer.textalignment, c.alignment) << c.name;
    }
    EXPECT_TRUE(window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas251")).isrightend);
    EXPECT_FALSE(window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas241")).isrightend);
    // A footer button's icon is its backdrop picture; a filler has neither.
    auto &duplicate = window.ControlAs<FooterBarCanvas>(ControlRoles::duplicateButton());
    // Must hold before the lines below, which reach through the icon to its width.
    ASSERT_TRUE(duplicate.Backdrop());
    EXPECT_EQ(duplicate.icon, duplicate.Backdrop());
    EXPECT_EQ(duplicate.icon->Width(), window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas632")).icon->Width())
        << "both footerduplicate";
    EXPECT_FALSE(window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas64")).icon);
}

TEST_F(MainWindowLastSteps, OtherControlsCarryTheirDesignValues)
{
    // Never opened here, so these are the values that creation alone gives: the counts in the
    // captions are still 0 and no table has filled the sort popup. What opening changes is tested
    // separately below.
    TABLEBROWSER window;
    auto &strip = window.ControlAs<platform::Rectangle>(ControlRoles::lastQueryStrip());
    EXPECT_EQ(strip.FillColor, QColor(0xDE, 0xDE, 0xDE));
    EXPECT_EQ(strip.TopLeftColor, QColor(0xA2, 0xA2, 0xA2));
    EXPECT_EQ(strip.BorderWidth, 1);
    EXPECT_EQ(window.ControlAs<platform::Rectangle>(QStringLiteral("Rectangle3")).FillColor, QColor(0xDA, 0xDE, 0xE8));
    EXPECT_EQ(window.ControlAs<platform::Rectangle>(QStringLiteral("Rectangle4")).BorderWidth, 0);
    EXPECT_EQ(window.ControlAs<platform::Label>(QStringLiteral("StaticText14")).Text(), QStringLiteral("FIELDS (0)"));
    EXPECT_EQ(window.ControlAs<platform::Label>(QStringLiteral("StaticText15")).Text(), QStringLiteral("INDEXES (0)"));
    EXPECT_EQ(window.ControlAs<platform::Label>(QStringLiteral("StaticText15")).TextColor(), QColor(0x3F, 0x3F, 0x3F));
    EXPECT_EQ(window.ControlAs<platform::Label>(ControlRoles::orderByLabel()).Text(), QStringLiteral("ORDER BY"));
    EXPECT_EQ(window.ControlAs<platform::Label>(ControlRoles::orderByLabel()).TextAlign(), 2);
    EXPECT_EQ(window.Label5().TextColor(), QColor(0x43, 0x43, 0x43));
    EXPECT_EQ(window.ControlAs<platform::Label>(ControlRoles::untitledLabel()).Text(), QStringLiteral("Untitled"));
    EXPECT_FALSE(window.ControlAs<platform::Label>(ControlRoles::untitledLabel()).Visible());
    EXPECT_TRUE(window.EditField5().ReadOnly());
    EXPECT_FALSE(window.EditField2().ReadOnly());
    EXPECT_EQ(window.ControlAs<platform::PopupMenu>(ControlRoles::sortColumnPopup()).ListCount(), 0);
    // -1 means that no entry is chosen, the only possible answer for a list without entries.
    EXPECT_EQ(window.ControlAs<platform::PopupMenu>(ControlRoles::sortColumnPopup()).ListIndex(), -1);
    EXPECT_EQ(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu9")).ListCount(), 5);
    EXPECT_EQ(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu9")).Text(),
              QStringLiteral("Select Default Value"));
    EXPECT_FALSE(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu9")).Visible());
    EXPECT_EQ(window.PopupMenu7().ListCount(), 20);
    EXPECT_EQ(window.PopupMenu7().List(10), QStringLiteral("K018-R"));
    EXPECT_EQ(window.PopupMenu7().Text(), QStringLiteral("UTF8"));
    EXPECT_EQ(window.PushButton7().Caption(), QStringLiteral("10K"));
    EXPECT_FALSE(window.PushButton7().Visible());
    EXPECT_EQ(window.PushButton1().Caption(), QStringLiteral("Search"));
    EXPECT_EQ(window.PushButton3().Caption(), QStringLiteral("Show All"));
    auto &tabs = window.ControlAs<TabControlCanvas>(QStringLiteral("TabControlCanvas1"));
    // The titles are one comma-separated string. The commas survive the reading of the design
    // values because pairs are separated by semicolons there.
    EXPECT_EQ(tabs.CSVTitles, QStringLiteral("Tab 1,Tab 2,Tab 3"));
    EXPECT_EQ(tabs.tabheight, 20);
    EXPECT_FALSE(window.ControlAs<platform::ProgressWheel>(QStringLiteral("ChasingArrows2")).Visible());
    EXPECT_FALSE(window.ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel2")).Visible());
    // The content grid's bars follow a dragged thumb; the field grid's moves on release.
    EXPECT_TRUE(window.ScrollBar1().scrollBar()->hasTracking());
    EXPECT_TRUE(
        window.ControlAs<VaziScrollbarClass>(ControlRoles::gridHorizontalScrollBar()).scrollBar()->hasTracking());
    // With tracking off, Qt's scroll bar reports a new value only when the thumb is let go, not at
    // each step of the drag.
    EXPECT_FALSE(window.ControlAs<VaziScrollbarClass>(QStringLiteral("ScrollBar3")).scrollBar()->hasTracking());
    EXPECT_EQ(window.ControlAs<VaziScrollbarClass>(QStringLiteral("ScrollBar3")).PageStep(), 20);
    EXPECT_EQ(window.ScrollBar1().Maximum(), 100);
}

TEST_F(MainWindowLastSteps, TimersStartAsTheirSettingsSay)
{
    // No events are processed in this test, so Timer1 cannot fire and is seen in the mode it was
    // made with.
    TABLEBROWSER window;
    EXPECT_EQ(window.Timer1().Mode(), platform::Timer::ModeSingle);
    EXPECT_EQ(window.Timer1().Period(), 1000);
    EXPECT_EQ(window.Timer2().Mode(), platform::Timer::ModeOff);
    EXPECT_EQ(window.Timer2().Period(), 50);
    EXPECT_FALSE(window.DumpShell().sentthedumpcommand);
    EXPECT_TRUE(window.DumpShell().filepath.isEmpty());
    EXPECT_FALSE(window.DumpShell().IsRunning());
}

TEST_F(MainWindowLastSteps, OpeningSetsVersionLastCaptionDefaultButtonAndEditorSize)
{
    // These settings are static and shared by all tests in the process, so they are kept here and
    // put back at the end. The checks in the loop are EXPECTs for that reason: an ASSERT would
    // leave the test before the settings are restored.
    const QString keptButton = Prefsmodule::defaultcontentbutton;
    const int64_t keptLimit = Prefsmodule::querylimit;
    const int64_t keptSize = Prefsmodule::customquerytextsize;
    struct Case {
        const char *setting;
        int64_t limit;
        bool search, showAll, last;
    };
    // "Show All" and "showall" choose the same button, and "LAST XXX" matches in capitals, so
    // neither case nor the space matters. An unknown word such as "get", or an empty setting,
    // leaves all three buttons without the default. The number in the last button's caption comes
    // from the limit, not from the setting: "LAST XXX" with 1000 gives "Last 1000".
    const Case cases[] = {{"Search", 500, true, false, false},  {"Show All", 250, false, true, false},
                          {"showall", 500, false, true, false}, {"LAST XXX", 1000, false, false, true},
                          {"get", 500, false, false, false},    {"", 500, false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        Prefsmodule::defaultcontentbutton = QString::fromLatin1(c.setting);
        Prefsmodule::querylimit = c.limit;
        Prefsmodule::customquerytextsize = 14;
        // Made after the settings are changed, and anew for each case, so no default button is
        // carried over from the case before.
        TABLEBROWSER window;
        EXPECT_EQ(window.PushButton5().Caption(), QStringLiteral("Last XXX")) << "set only when the window opens";
        openWindow(window);
        EXPECT_EQ(window.PushButton5().Caption(), QStringLiteral("Last ") + QString::number(c.limit));
        EXPECT_EQ(window.PushButton1().Default(), c.search);
        EXPECT_EQ(window.PushButton3().Default(), c.showAll);
        EXPECT_EQ(window.PushButton5().Default(), c.last);
        EXPECT_EQ(window.EditField2().TextSize(), 14);
        // The expected text comes from the function that makes such labels, so the build's version
        // need not be repeated here; the next line checks the fixed start of the text on its own.
        EXPECT_EQ(window.StaticText20().Text(), MainWindowControls::versionLabelText(QStringLiteral(QS_VERSION)));
        EXPECT_TRUE(window.StaticText20().Text().startsWith(QStringLiteral("Version: ")));
        window.Close();
    }
    Prefsmodule::defaultcontentbutton = keptButton;
    Prefsmodule::querylimit = keptLimit;
    Prefsmodule::customquerytextsize = keptSize;
}

TEST(MainWindowLastStepTexts, VersionLabelAndLastCaption)
{
    struct Case {
        const char *version, *label;
    };
    // A version of two parts is filled up to three, "4.3" to "4.3.0", while a zero already there
    // is kept. "4.10.2" shows that a part may have two digits.
    const Case cases[] = {{"4.3.1", "Version: 4.3.1"},
                          {"4.3.0", "Version: 4.3.0"},
                          {"4.10.2", "Version: 4.10.2"},
                          {"4.3", "Version: 4.3.0"}};
    for (const Case &c : cases)
        EXPECT_EQ(MainWindowControls::versionLabelText(QString::fromLatin1(c.version)), QString::fromLatin1(c.label));
    EXPECT_EQ(MainWindowControls::lastRowsCaption(500), QStringLiteral("Last 500"));
    // A large limit is written as plain digits, without a thousands separator.
    EXPECT_EQ(MainWindowControls::lastRowsCaption(12000), QStringLiteral("Last 12000"));
}

TEST(MainWindowLastStepTexts, DesignValuesParseAndRefuseMistakes)
{
    // A copy of the row, so giving it other values leaves the table as it is for the other tests.
    MainWindowControlSpec row = MainWindowControls::thirdStep().front();
    // Semicolons separate the pairs and an equals sign parts name from value, which gives three
    // pairs here; the comma and the spaces stay inside the last value.
    row.values = "type=3;mintop=137;CSVTitles=Tab 1,Tab 2";
    const auto pairs = MainWindowControls::designValues(row);
    // An ASSERT, because pairs[2] below would be read out of range if fewer came back.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0], std::make_pair(QStringLiteral("type"), QStringLiteral("3")));
    EXPECT_EQ(pairs[2], std::make_pair(QStringLiteral("CSVTitles"), QStringLiteral("Tab 1,Tab 2")));
    // A name without an equals sign is refused rather than taken as an empty value.
    row.values = "type";
    EXPECT_THROW(MainWindowControls::designValues(row), std::invalid_argument);
    EXPECT_EQ(MainWindowControls::hexColor(QStringLiteral("DADEE8")), QColor(0xDA, 0xDE, 0xE8));
    // Refused for its length, four digits instead of six; the next one has six characters, but
    // they are not hexadecimal digits.
    EXPECT_THROW(MainWindowControls::hexColor(QStringLiteral("DADE")), std::invalid_argument);
    EXPECT_THROW(MainWindowControls::hexColor(QStringLiteral("GGGGGG")), std::invalid_argument);
}

// Two kinds of mistake: a name the control does not know ("mintopp") and a known name whose value
// is not a number ("type=x"). Both must throw, since a value skipped silently would leave a
// control with the wrong limits and nothing to show for it.
TEST_F(MainWindowLastSteps, AMistypedDesignValueStopsTheControlsCreation)
{
    MainWindowControlSpec row = MainWindowControls::thirdStep().front(); // a footer segment
    row.values = "mintopp=3";
    // The control is made without a window, so the test owns it and the unique_ptr deletes it.
    std::unique_ptr<platform::Control> footer(MainWindowControls::newControl(row.kind));
    EXPECT_THROW(MainWindowControls::applyDesignValues(*footer, row), std::invalid_argument);
    row.values = "type=x";
    EXPECT_THROW(MainWindowControls::applyDesignValues(*footer, row), std::invalid_argument);
}

TEST_F(MainWindowLastSteps, ScreenshotsOfTheFivePages)
{
    TABLEBROWSER window;
    openWindow(window);
    // The order matters: a name's index is the number of its page, used both for ShowPage and for
    // the screenshot's file name. The loop's 5 has to match the number of names.
    const char *pages[] = {"content", "views", "query", "structure", "triggers"};
    for (int page = 0; page < 5; ++page) {
        window.ShowPage(page);
        // Lets the page change take effect before the panel is read and the picture is taken.
        QApplication::processEvents();
        EXPECT_EQ(window.TabPanel1().Value(), page);
        // The version label lies on the window, below the panel: seen with every page.
        EXPECT_TRUE(window.StaticText20().ShownInWindow()) << pages[page];
        saveScreenshot(&window, QStringLiteral("mainwindow_page_") + QString::fromLatin1(pages[page]));
    }
    window.ShowPage(1);
    EXPECT_TRUE(window.EditField5().ShownInWindow());
    // ShownInWindow depends on the page in front, not just on the control's own visibility: the
    // views page shows EditField5 and hides EditField2.
    EXPECT_FALSE(window.EditField2().ShownInWindow());
    window.ShowPage(3);
    EXPECT_TRUE(window.ControlAs<platform::Label>(QStringLiteral("StaticText14")).ShownInWindow())
        << "inside Rectangle3 on the structure page";
    EXPECT_FALSE(window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas37")).ShownInWindow());
}
