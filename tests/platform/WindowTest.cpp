// Windows: locks on resize, the control registry, pages, the open/close protocol, shared
// instances, modal use through the UI service and the default button.
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainWindowRole.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/ScriptedUI.h"
#include "support/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// One control's locks with its bounds before and after the window shrinks. Each axis follows its
// own pair of locks. With both edges locked the size changes, with only the far edge locked the
// position changes, and otherwise the control stays where it is.
struct LockCase {
    const char *name;
    bool l, t, r, b;
    QRect design;   // at content size 1070 x 710
    // For example, locked left and right, a width of 684 becomes 684 - 220 = 464. Locked at the
    // right only, a left of 1053 becomes 833 with the width kept. Locked at the bottom only, a top
    // of 610 becomes 610 - 238 = 372.
    QRect expected; // at 850 x 472
};

// 220 narrower and 238 lower, as the main window's minimum is.
const LockCase lockCases[] = {
    {"left top stays", true, true, false, false, {12, 9, 191, 18}, {12, 9, 191, 18}},
    {"left right stretches", true, true, true, false, {365, 11, 684, 20}, {365, 11, 464, 20}},
    {"all four stretch both", true, true, true, true, {0, 180, 1070, 421}, {0, 180, 850, 183}},
    {"right only moves", false, true, true, false, {1053, 112, 16, 17}, {833, 112, 16, 17}},
    {"bottom only moves", true, false, false, true, {8, 610, 413, 15}, {8, 372, 413, 15}},
    {"left right bottom", true, false, true, true, {173, 574, 898, 93}, {173, 336, 678, 93}},
    {"top bottom stretch", true, true, false, true, {-1, 0, 175, 667}, {-1, 0, 175, 429}},
    {"no locks stays", false, false, false, false, {600, 700, 10, 10}, {600, 700, 10, 10}},
};

// The labels form one control set named "L", with the caller's index as the set index, so a test
// can fetch each control again by that number.
Label &addLocked(Window &w, const LockCase &c, int index)
{
    auto &label = w.NewControl<Label>(QStringLiteral("L"), index);
    label.setBounds(c.design.x(), c.design.y(), c.design.width(), c.design.height());
    label.setLocks(c.l, c.t, c.r, c.b);
    return label;
}

} // namespace

TEST(WindowLocks, ControlsKeepTheirLockedDistancesWhenCodeResizes)
{
    Window w;
    // The design size has to stand before the controls are placed, because the distances to the
    // right and bottom edges are measured against it.
    w.setContentSize(1070, 710);
    for (int i = 0; i < int(std::size(lockCases)); ++i)
        addLocked(w, lockCases[i], i);
    w.setContentSize(850, 472);
    for (int i = 0; i < int(std::size(lockCases)); ++i) {
        auto &label = w.ControlAs<Label>(QStringLiteral("L"), i);
        EXPECT_EQ(QRect(label.Left(), label.Top(), label.Width(), label.Height()), lockCases[i].expected)
            << lockCases[i].name;
    }
    // Back to the design size restores every control exactly.
    w.setContentSize(1070, 710);
    for (int i = 0; i < int(std::size(lockCases)); ++i) {
        auto &label = w.ControlAs<Label>(QStringLiteral("L"), i);
        EXPECT_EQ(QRect(label.Left(), label.Top(), label.Width(), label.Height()), lockCases[i].design)
            << lockCases[i].name;
    }
}

TEST(WindowLocks, UserResizeOfAShownWindowAppliesLocksAndRaisesResized)
{
    // Counts the resize events through the overridable handler, as a real window class would
    // receive them.
    struct Counting : Window {
        int resized = 0;
        void Event_Resized() override { ++resized; }
    } w;
    w.setContentSize(1070, 710);
    // The minimum equals the size the test shrinks to, so the resize below is just allowed.
    w.setMinimumContentSize(850, 472);
    auto &stretch = addLocked(w, lockCases[2], 0);
    auto &mover = addLocked(w, lockCases[3], 1);
    w.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // height() is the whole widget and Height() its content, so the difference is what the window
    // adds around the content. It is added back below so that the content ends up exactly 472
    // high.
    const int chrome = w.height() - w.Height();
    w.resize(850, 472 + chrome); // as the window system would
    // Lets events posted by the resize run before anything is measured.
    QApplication::processEvents();
    EXPECT_EQ(w.Width(), 850);
    EXPECT_EQ(w.Height(), 472);
    EXPECT_EQ(stretch.Width(), 850);
    EXPECT_EQ(stretch.Height(), 183);
    EXPECT_EQ(mover.Left(), 833);
    // At least one and not exactly one, since showing the window may bring resize events of its
    // own.
    EXPECT_GE(w.resized, 1);
    // The minimum holds against code too.
    w.setContentSize(100, 100);
    // The request for 100 by 100 is raised to the minimum in both directions and is not refused.
    EXPECT_EQ(w.Width(), 850);
    EXPECT_EQ(w.Height(), 472);
    w.Close();
}

TEST(WindowRegistry, FindsSinglesAndSetMembersAndFailsByKind)
{
    Window w;
    // A control made without an index is a single one and reports -1; with an index it belongs to
    // a set, where name and index together identify it. Each of the two kinds of lookup finds only
    // its own.
    auto &title = w.NewControl<Label>(QStringLiteral("StaticText4"));
    auto &field0 = w.NewControl<TextField>(QStringLiteral("EditField1"), 0);
    auto &field1 = w.NewControl<TextField>(QStringLiteral("EditField1"), 1);
    EXPECT_EQ(&w.ControlAs<Label>(QStringLiteral("StaticText4")), &title);
    EXPECT_EQ(&w.ControlAs<TextField>(QStringLiteral("EditField1"), 1), &field1);
    EXPECT_EQ(field0.Index(), 0);
    EXPECT_EQ(title.Index(), -1);
    EXPECT_EQ(w.FindControl(QStringLiteral("statictext4")), nullptr) << "names are exact, case included";
    EXPECT_EQ(w.FindControl(QStringLiteral("EditField1")), nullptr) << "a set member is no single control";
    // The two failures are kept apart: a name that isn't there raises NilObjectException, while a
    // control that exists but has another class raises IllegalCastException.
    EXPECT_THROW(w.ControlAs<Label>(QStringLiteral("Nothing")), NilObjectException);
    EXPECT_THROW(w.ControlAs<Label>(QStringLiteral("EditField1"), 0), IllegalCastException);
    EXPECT_EQ(w.SetIndexes(QStringLiteral("EditField1")), (std::vector<int>{0, 1}));

    // Closing a control takes it out of the registry at once, so the lookup, the index list and
    // the count of three all shrink. The other member keeps its index 0 and is not renumbered.
    field1.Close();
    EXPECT_EQ(w.FindControl(QStringLiteral("EditField1"), 1), nullptr);
    EXPECT_EQ(w.SetIndexes(QStringLiteral("EditField1")), (std::vector<int>{0}));
    EXPECT_EQ(w.ControlCount(), 2);
}

TEST(WindowRegistry, BindHandsTheHandlerItsOwnControlClassOrFails)
{
    // The handlers take different control classes, so that Bind can be tried with one that fits
    // the sender and one that doesn't.
    struct Handlers : Window {
        QString seen;
        void Field_TextChange(TextField &sender) { seen = sender.Name() + QString::number(sender.Index()); }
        void Wrong_GotFocus(Label &) {}
    } w;
    auto &field = w.NewControl<TextField>(QStringLiteral("EditField1"), 3);
    // An event handler stored in a control receives the sender; Bind casts it to the class the
    // member function asks for.
    field.TextChange = Bind(&w, &Handlers::Field_TextChange);
    // Setting the text from code raises TextChange as well, without any typing.
    field.setText(QStringLiteral("x"));
    // The name "EditField1" followed by the set index 3.
    EXPECT_EQ(w.seen, QStringLiteral("EditField13"));
    // Binding a handler of the wrong class succeeds. The mismatch surfaces only when the event is
    // raised, which the next line does by calling the stored handler directly, so no real focus
    // change is needed.
    field.GotFocus = Bind(&w, &Handlers::Wrong_GotFocus);
    EXPECT_THROW(field.GotFocus(field), IllegalCastException);
}

TEST(WindowPages, ControlsShowOnlyOnTheCurrentPageAndInsideShownContainers)
{
    Window w;
    auto &panel = w.NewControl<PagePanel>(QStringLiteral("TabPanel1"));
    // The pages are numbered from 0, so the five are 0 to 4.
    panel.setPanelCount(5);
    auto &content = w.NewControl<Label>(QStringLiteral("OnContent"));
    content.setContainer(&panel, 0);
    auto &query = w.NewControl<Label>(QStringLiteral("OnQuery"));
    query.setContainer(&panel, 2);
    auto &box = w.NewControl<Label>(QStringLiteral("Box"));
    box.setContainer(&panel, 0);
    auto &inBox = w.NewControl<Label>(QStringLiteral("InBox"));
    // No page is given here; the control lies on the page of its container, which the check of
    // Page() below confirms as 0.
    inBox.setContainer(&box);
    int changes = 0;
    panel.Change = [&](PagePanel &) { ++changes; };
    w.Show();

    EXPECT_TRUE(content.isVisible());
    EXPECT_FALSE(query.isVisible());
    // Visible() is the control's own wish and isVisible() what is really on screen. Keeping them
    // apart lets the control reappear when its page comes up, without anyone setting it again.
    EXPECT_TRUE(query.Visible()) << "its own flag stays set";
    EXPECT_EQ(inBox.Page(), 0);

    panel.setValue(2);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(content.isVisible());
    EXPECT_FALSE(inBox.isVisible());
    EXPECT_TRUE(query.isVisible());
    panel.setValue(2);
    EXPECT_EQ(changes, 1) << "no change, no event";

    // Back to page 0 first, because the box can show nothing while its page is hidden.
    panel.setValue(0);
    box.setVisible(false);
    EXPECT_FALSE(inBox.isVisible()) << "hidden with its container";
    box.setVisible(true);
    EXPECT_TRUE(inBox.isVisible());

    // Moving a container by code takes what lies in it along.
    box.setBounds(10, 10, 100, 50);
    // The inner control is placed after its container, so the move that follows is the only one
    // that shifts it: the box goes from 10 to 40, and the inner left edge from 20 to 50.
    inBox.setBounds(20, 20, 10, 10);
    box.setLeft(40);
    EXPECT_EQ(inBox.Left(), 50);
    w.Close();
}

namespace {

// A window that writes down the order of its events and can refuse to close. The tests compare the
// log as a whole or look at its ends, so a new entry here affects them.
struct ProtocolWindow : Window {
    std::vector<QString> log;
    bool refuse = false;
    bool sawQuitting = false;
    ProtocolWindow()
    {
        // Made in the constructor so that the control exists before the window opens and its own
        // open event can be logged.
        auto &label = NewControl<Label>(QStringLiteral("Label1"));
        label.Open = [this](Control &) { log.push_back(QStringLiteral("control open")); };
    }
    void Event_Open() override { log.push_back(QStringLiteral("open")); }
    bool Event_CancelClose(bool appQuitting) override
    {
        // Remembers only the latest call, so it tells how the window was last asked.
        sawQuitting = appQuitting;
        log.push_back(QStringLiteral("cancelclose"));
        // True means "do not close", the reverse of what Close() returns.
        return refuse;
    }
    void Event_Close() override { log.push_back(QStringLiteral("close")); }
};

} // namespace

TEST(WindowProtocol, OpenRunsControlsFirstAndOnce)
{
    ProtocolWindow w;
    w.Open();
    // Show would open the window by itself; after an explicit Open it must not raise the events a
    // second time.
    w.Show();
    EXPECT_EQ(w.log, (std::vector<QString>{QStringLiteral("control open"), QStringLiteral("open")}));
    w.Close();
}

TEST(WindowProtocol, CancelCloseTrueKeepsTheWindowOpen)
{
    ProtocolWindow w;
    w.refuse = true;
    w.Show();
    // Drops the entries from opening, so that only the closing steps are left to count.
    w.log.clear();
    EXPECT_FALSE(w.Close());
    QTest::keyClick(&w, Qt::Key_Escape); // Escape is no way around the question
    // The lower-case close() is QWidget's, the way the close box takes, while Close() is the
    // window's own method. Both have to ask Event_CancelClose.
    w.close();                           // nor is the close box
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.IsClosed());
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), QStringLiteral("close")), 0);

    w.refuse = false;
    int closedSignals = 0;
    // Connected only now, so the count covers the closing that succeeds and the repeated Close
    // after it.
    QObject::connect(&w, &Window::closed, [&] { ++closedSignals; });
    EXPECT_TRUE(w.Close());
    EXPECT_TRUE(w.IsClosed());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.log.back(), QStringLiteral("close"));
    EXPECT_EQ(closedSignals, 1);
    // A closed window still answers true, but neither asks again nor logs a second "close".
    EXPECT_TRUE(w.Close()) << "closing again does nothing";
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), QStringLiteral("close")), 1);
}

TEST(WindowProtocol, QuittingAsksEveryWindowWithTheQuitFlagAndStopsAtARefusal)
{
    // After the refusal only b is checked, because whether a has already closed by then depends on
    // the order in which the windows are asked.
    ProtocolWindow a, b;
    a.Show();
    b.Show();
    b.refuse = true;
    EXPECT_FALSE(Window::CloseAllWindows());
    EXPECT_TRUE(b.sawQuitting);
    EXPECT_FALSE(b.IsClosed());
    b.refuse = false;
    EXPECT_TRUE(Window::CloseAllWindows());
    EXPECT_TRUE(a.IsClosed());
    EXPECT_TRUE(b.IsClosed());
}

namespace {
// Counts its constructions, which shows whether SharedInstance made a new object or handed out the
// old one.
struct SharedThing : Window {
    static int made;
    SharedThing() { ++made; }
};
int SharedThing::made = 0;
} // namespace

TEST(WindowProtocol, SharedInstanceIsMadeOnFirstUseAndForgottenWhenClosed)
{
    SharedThing &first = SharedInstance<SharedThing>();
    EXPECT_EQ(&SharedInstance<SharedThing>(), &first);
    EXPECT_EQ(SharedThing::made, 1);
    first.Show();
    // The reference to first must not be used after this, as the next request gives a new
    // instance.
    first.Close();
    SharedThing &second = SharedInstance<SharedThing>();
    EXPECT_EQ(SharedThing::made, 2);
    EXPECT_FALSE(second.IsClosed());
    second.Close();
    // Deletions put off with deleteLater otherwise wait for an event loop, so they are carried out
    // here instead of spilling into a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WindowModal, ShowModalBlocksUntilTheDialogClosesThroughItsOwnButton)
{
    auto &ui = ScriptedUI::instance();
    // The scripted UI is one object shared by the tests, so actions and titles left by an earlier
    // one have to be cleared first.
    ui.reset();
    ProtocolWindow dialog;
    dialog.setTitle(QStringLiteral("Save Changes"));
    auto &ok = dialog.NewControl<PushButton>(QStringLiteral("OkayButton"));
    ok.setBounds(10, 10, 80, 24);
    ok.setCaption(QStringLiteral("OK"));
    bool pressed = false;
    ok.Action = [&](PushButton &) {
        pressed = true;
        dialog.Close();
    };
    // Queued before ShowModal, because that call doesn't return until the dialog has closed. The
    // action receives the dialog while it is up and plays the user. The cast requires that the
    // dialog shown is a Window.
    ui.dialogActions.push_back([](QDialog *d) {
        auto *w = static_cast<Window *>(d);
        // Clicks the real button widget, so the press travels the whole way to the Action handler
        // that closes the dialog.
        QTest::mouseClick(w->ControlAs<PushButton>(QStringLiteral("OkayButton")).button(), Qt::LeftButton);
    });
    dialog.ShowModal();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(dialog.IsClosed());
    EXPECT_EQ(ui.modalTitles, QStringList{QStringLiteral("Save Changes")});
    // Nobody called Open or Show beforehand, so the first log entry proves that ShowModal did the
    // opening.
    EXPECT_EQ(dialog.log.front(), QStringLiteral("control open")) << "ShowModal opens the window first";
}

TEST(WindowModal, UnansweredDialogClosesAsByItsCloseBox)
{
    // With no action queued, the scripted UI has to end the dialog itself, or ShowModal would
    // never return. The window still goes through its normal closing, as the last log entry shows.
    ScriptedUI::instance().reset();
    ProtocolWindow dialog;
    dialog.ShowModal();
    EXPECT_TRUE(dialog.IsClosed());
    EXPECT_EQ(dialog.log.back(), QStringLiteral("close"));
}

TEST(WindowModal, SheetIsWindowModalOnItsParent)
{
    ScriptedUI::instance().reset();
    Window parent;
    parent.Show();
    auto *sheet = new ProtocolWindow;
    // Both start with values that would fail the checks below, so an action that never ran can't
    // pass unnoticed. They are read while the sheet is up, the time for which its modality and
    // parent matter.
    Qt::WindowModality seen = Qt::NonModal;
    QWidget *seenParent = nullptr;
    ScriptedUI::instance().dialogActions.push_back([&](QDialog *d) {
        seen = d->windowModality();
        seenParent = d->parentWidget();
        d->close();
    });
    sheet->ShowModalWithin(&parent);
    EXPECT_EQ(seen, Qt::WindowModal);
    EXPECT_EQ(seenParent, &parent);
    EXPECT_TRUE(sheet->IsClosed());
    // Deleted while the parent still exists. A Qt child takes itself off its parent's list when
    // deleted, so it is not destroyed twice.
    delete sheet;
    parent.Close();
}

TEST(WindowKeys, ReturnPushesTheDefaultButtonAndEscapeTheCancelButton)
{
    struct Keys : Window {
        QStringList keys;
        bool Event_KeyDown(const QString &key) override
        {
            keys << key;
            // True marks the key as dealt with. The false given for the others lets Return, Enter
            // and Escape go on to the buttons.
            return key == QStringLiteral("x");
        }
    } w;
    auto &search = w.NewControl<PushButton>(QStringLiteral("PushButton1"));
    auto &cancel = w.NewControl<PushButton>(QStringLiteral("Cancel"));
    search.setDefault(true);
    cancel.setCancel(true);
    int searches = 0, cancels = 0;
    search.Action = [&](PushButton &) { ++searches; };
    cancel.Action = [&](PushButton &) { ++cancels; };
    w.Show();
    QTest::keyClick(&w, Qt::Key_Return);
    QTest::keyClick(&w, Qt::Key_Enter);
    QTest::keyClick(&w, Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_X);
    // Return and the keypad's Enter both press the default button, hence two presses.
    EXPECT_EQ(searches, 2);
    EXPECT_EQ(cancels, 1);
    // Escape pressed the cancel button, whose action only counts, so the window itself stays open.
    EXPECT_FALSE(w.IsClosed());
    // The window's handler saw each key, even those that pressed a button, and the two enter keys
    // stay distinct: 13 for Return, 3 for Enter and 27 for Escape.
    EXPECT_EQ(w.keys, (QStringList{QString(QChar(13)), QString(QChar(3)), QString(QChar(27)), QStringLiteral("x")}));
    search.setEnabled(false);
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(searches, 2) << "a disabled default button is not pushed";
    saveScreenshot(&w, QStringLiteral("platform-window-keys"));
    w.Close();
}

// Escape and Return where the window marks no button: Escape presses the button captioned
// "Cancel", else closes the window as its close box does (never a main window); Return presses
// the only button that is not the cancel button, and nothing when there are several.
TEST(WindowKeys, UnmarkedButtonsFollowThePlatformsDefaultAndCancel)
{
    // The expected captions carry no ampersand although some buttons are given one, so "&Cancel"
    // has to be recognised as "Cancel". In the row with "Add" and "Update" Return has two
    // candidates and presses neither, while Escape still finds its button.
    const struct {
        const char *name;
        bool main;
        QStringList buttons;
        QString byReturn; // the button Return presses ("" none)
        QString byEscape; // the button Escape presses ("" none)
        bool escapeCloses;
    } cases[] = {
        {"confirm and cancel", false, {"OK", "Cancel"}, "OK", "Cancel", false},
        {"cancel with a mnemonic", false, {"&Save", "&Cancel"}, "Save", "Cancel", false},
        {"one button", false, {"Close"}, "Close", "", true},
        {"no buttons", false, {}, "", "", true},
        {"two that confirm", false, {"Add", "Update", "Cancel"}, "", "Cancel", false},
        {"a main window", true, {"Search", "Cancel"}, "", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        // The role is set on each new window before it is shown, so both keys are tried with it
        // already in place.
        platform::setMainWindow(w, c.main);
        QString pressed;
        for (int i = 0; i < c.buttons.size(); ++i) {
            auto &button = w.NewControl<PushButton>(QStringLiteral("PushButton"), i);
            button.setBounds(10 + 90 * i, 10, 80, 20);
            button.setCaption(c.buttons[i]);
            // The actions only note the caption and never close the window, so a closed window at
            // the end can only be the work of Escape.
            button.Action = [&pressed](PushButton &b) { pressed = b.Caption(); };
        }
        w.Show();
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_EQ(pressed, c.byReturn);
        // Otherwise the button pressed by Return would still stand here when Escape presses none.
        pressed.clear();
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(pressed, c.byEscape);
        EXPECT_EQ(w.IsClosed(), c.escapeCloses);
        // Closes the windows that Escape left open; for those already closed it does nothing.
        w.Close();
    }
}

// Tab follows the places of the controls, whatever order they were made or numbered in: rows
// top to bottom (a field beside a taller popup is on its row), each row left to right.
TEST(WindowKeys, TabMovesInReadingOrder)
{
    Window w;
    w.setContentSize(400, 200);
    // The tops within a row differ slightly on purpose. topLeft starts at 12 and topRight at 10,
    // so sorting by the top edge alone would visit the right one first; their heights of 22
    // overlap, which makes them one row.
    const struct {
        const char *name;
        QRect place;
    } fields[] = {{"bottom", {10, 150, 100, 22}},
                  {"middleRight", {200, 82, 100, 22}},
                  {"middleLeft", {10, 80, 100, 26}},
                  {"topRight", {200, 10, 100, 22}},
                  {"topLeft", {10, 12, 100, 22}}};
    int tabIndex = 0;
    for (const auto &f : fields) {
        auto &field = w.NewControl<TextField>(QString::fromLatin1(f.name));
        field.setBounds(f.place.x(), f.place.y(), f.place.width(), f.place.height());
        field.TabIndex = tabIndex++; // numbered bottom first, as a layout may number them
    }
    w.Show();
    // Keyboard focus exists only in the active window, and without it focusWidget() below could be
    // null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.ControlAs<TextField>(QStringLiteral("topLeft")).SetFocus();
    QStringList order;
    for (int i = 0; i < 5; ++i) {
        // The focus may sit on a widget inside the control and not on the control itself, so both
        // cases are accepted. The name is noted before Tab is pressed, which makes the starting
        // field the first entry.
        for (Control *control : w.Controls())
            if (control->isAncestorOf(QApplication::focusWidget()) || control == QApplication::focusWidget())
                order << control->Name();
        // Sent to whatever has the focus now, as a real key press would be, so each step starts
        // from where the last one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{"topLeft", "topRight", "middleLeft", "middleRight", "bottom"}));
    w.Close();
}
