// The help window's frame and controls; what the handlers do is in HelpWindowBehaviour.cpp
// and HelpTopicEdits.cpp.
#include "help/HelpWindow.h"

#include "mainwindow/TableBrowserMenu.h"
#include "controls/FooterBarCanvas.h"
#include "controls/WindowbottomRail36.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/Toolbar.h"
#include "resources/Pictures.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QToolBar>

namespace {
struct FooterRow {
    const char *name;
    int left, width;
    int64_t type;
    bool lockRight;
    int tabindex;
};
const FooterRow footerRows[] = {
    {"Canvas5", 0, 224, FooterBarCanvas::Filler, false, 4},
    {"Canvas51", 224, 16, FooterBarCanvas::LeftRightSplitter, false, 5},
    {"Canvas52", 240, 334, FooterBarCanvas::Filler, true, 6},
};

struct ButtonRow {
    const char *name;
    const char *caption;
    int left;
    bool visible;
    int tabindex;
};
const ButtonRow buttonRows[] = {
    {"PushButton4", "New", 22, false, 6},
    {"PushButton3", "New Sub", 122, false, 7},
    {"PushButton1", "Save", 258, false, 8},
    {"PushButton2", "Close", 460, true, 9},
};

void addFooter(platform::Window &window, const FooterRow &row)
{
    auto &segment = window.NewControl<FooterBarCanvas>(QString::fromLatin1(row.name));
    segment.setBounds(row.left, 385, row.width, 24);
    segment.setLocks(true, false, row.lockRight, true);
    segment.type = row.type;
    segment.textsize = 11;
    segment.mlistindex = -1;
    if (row.type == FooterBarCanvas::LeftRightSplitter) {
        segment.minleft = 224;
        segment.maxleft = 324;
    }
    segment.parentwindow = &window;
    segment.setAcceptFocus(false);
    segment.TabIndex = row.tabindex;
}
} // namespace

HelpWindow::HelpWindow() : savefolder(QCoreApplication::applicationDirPath())
{
    Layout();
    CreateControls();
}

HelpWindow::~HelpWindow() = default;

HelpWindow &HelpWindow::Shared() { return platform::SharedInstance<HelpWindow>(); }

QString HelpWindow::authorWord() { return QStringLiteral("quorhelp"); }

void HelpWindow::Layout()
{
    setMenuBar(&TableBrowserMenu::Shared()); // its shortcuts (Ctrl+Q) work here too
    setTitle(QStringLiteral("Help"));
    setContentSize(574, 445);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizeable(false);
    setBackColor(Qt::white);
}

void HelpWindow::CreateControls() { _CreateControls0(); }

void HelpWindow::_CreateControls0()
{
    for (const FooterRow &row : footerRows)
        addFooter(*this, row);
    Canvas51().MovedSplitter = [this](FooterBarCanvas &splitter, int64_t shift) {
        Canvas51_MovedSplitter(splitter, shift);
    };

    auto &list = NewControl<platform::Listbox>(QStringLiteral("ListBox1"));
    list.setBounds(0, 51, 240, 335);
    list.setLocks(true, true, false, true);
    list.setColumnCount(1);
    list.setTextSize(12);
    list.setBold(true);
    list.setRowHeight(20);
    list.setScrollBarVertical(platform::Listbox::ScrollBarMode::Always);
    list.setEnableDragReorder(false);
    list.TabIndex = 2;
    bindListEvents(list);

    auto &banner = NewControl<platform::Canvas>(QStringLiteral("Canvas1"));
    banner.setBackdrop(helpbanner());
    banner.setBounds(345, 2, 100, 47);
    banner.setLocks(true, true, false, false);
    banner.setAcceptFocus(false);
    banner.TabIndex = 1;

    auto &text = NewControl<platform::TextArea>(QStringLiteral("EditField1"));
    text.setBounds(239, 51, 335, 335);
    text.setLocks(true, true, true, true);
    text.setReadOnly(true);
    text.setTextSize(11);
    text.setTextColor(Qt::black);
    text.setBackColor(Qt::white);
    text.setAcceptTabs(false);
    text.TabIndex = 3;
    text.TextChange = [this](platform::TextArea &field) { EditField1_TextChange(field); };

    auto &title = NewControl<platform::Label>(QStringLiteral("StaticText1"));
    title.setBounds(32, 0, 269, 50);
    title.setLocks(true, true, false, false);
    title.setText(QStringLiteral("QuorSQLite"));
    title.setTextSize(36);
    title.setBold(true);
    title.setItalic(true);
    title.setTextColor(QColor(0x66, 0x66, 0x66));
    title.setMultiline(false);
    title.TabIndex = 0;

    // An empty toolbar: the window carries one, with no items. It takes the window's own white,
    // not the palette's, which on a dark desktop is a black strip across the window.
    auto &bar = NewControl<platform::Toolbar>(QStringLiteral("Toolbar21"));
    platform::setFixedSurface(&bar, QPalette::Window, QPalette::WindowText, Qt::white);
    platform::setFixedSurface(&bar, QPalette::Button, QPalette::ButtonText, Qt::white);
    bar.setAutoFillBackground(true);

    auto &rail = NewControl<WindowbottomRail36>(QStringLiteral("Canvas3"));
    rail.setBounds(0, 409, 574, 36);
    rail.setLocks(true, false, true, true);
    rail.drawdivider = false;
    rail.includeresizer = false;
    rail.setAcceptFocus(false);
    rail.TabIndex = 7;

    auto &grip = NewControl<platform::Canvas>(QStringLiteral("Canvas6"));
    grip.setBackdrop(resizer());
    grip.setBounds(560, 431, 14, 14);
    grip.setContainer(&rail);
    grip.setLocks(false, false, true, true);
    grip.setAcceptFocus(false);
    grip.TabIndex = 5;
    grip.MouseDown = [this](platform::Canvas &canvas, int x, int y) { return Canvas6_MouseDown(canvas, x, y); };
    grip.MouseDrag = [this](platform::Canvas &canvas, int x, int y) { Canvas6_MouseDrag(canvas, x, y); };

    for (const ButtonRow &row : buttonRows) {
        auto &button = NewControl<platform::PushButton>(QString::fromLatin1(row.name));
        button.setCaption(QString::fromLatin1(row.caption));
        button.setBounds(row.left, 417, 88, 20);
        button.setContainer(&rail);
        // They belong to the rail: they stay on it, at the window's bottom, as the window grows.
        button.setLocks(true, false, false, true);
        button.setVisible(row.visible);
        button.TabIndex = row.tabindex;
    }
    PushButton4().Action = [this](platform::PushButton &button) { PushButton4_Action(button); };
    PushButton3().Action = [this](platform::PushButton &button) { PushButton3_Action(button); };
    PushButton1().Action = [this](platform::PushButton &button) { PushButton1_Action(button); };
    PushButton2().Action = [this](platform::PushButton &button) { PushButton2_Action(button); };
}

void HelpWindow::bindListEvents(platform::Listbox &list)
{
    list.CellTextPaint = [this](platform::Listbox &l, platform::Graphics &g, int row, int column, int x, int y) {
        return ListBox1_CellTextPaint(l, g, row, column, x, y);
    };
    list.CellClick = [this](platform::Listbox &l, int row, int column, int x, int y) {
        return ListBox1_CellClick(l, row, column, x, y);
    };
    list.DragReorderRows = [this](platform::Listbox &l, int position, int parent) {
        return ListBox1_DragReorderRows(l, position, parent);
    };
    list.CellBackgroundPaint = [this](platform::Listbox &l, platform::Graphics &g, int row, int column) {
        return ListBox1_CellBackgroundPaint(l, g, row, column);
    };
    platform::useFixedListColours(&list);
    list.DoubleClick = [this](platform::Listbox &l) { ListBox1_DoubleClick(l); };
    // The arrow keys move the selection without a click: the text follows the selected topic.
    list.Change = [this](platform::Listbox &l) {
        if (l.ListIndex() >= 0 && l.ListIndex() != clickedrow)
            ListBox1_CellClick(l, l.ListIndex(), 0, 0, 0);
    };
    // The list reports a finished cell edit when the editor closes, which is when it loses focus.
    list.CellAction = [this](platform::Listbox &l, int row, int column) { ListBox1_CellLostFocus(l, row, column); };
}

FooterBarCanvas &HelpWindow::Canvas5() const { return ControlAs<FooterBarCanvas>(QStringLiteral("Canvas5")); }
FooterBarCanvas &HelpWindow::Canvas51() const { return ControlAs<FooterBarCanvas>(QStringLiteral("Canvas51")); }
FooterBarCanvas &HelpWindow::Canvas52() const { return ControlAs<FooterBarCanvas>(QStringLiteral("Canvas52")); }
platform::Listbox &HelpWindow::ListBox1() const { return ControlAs<platform::Listbox>(QStringLiteral("ListBox1")); }
platform::Canvas &HelpWindow::Canvas1() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas1")); }
platform::TextArea &HelpWindow::EditField1() const
{
    return ControlAs<platform::TextArea>(QStringLiteral("EditField1"));
}
platform::Label &HelpWindow::StaticText1() const { return ControlAs<platform::Label>(QStringLiteral("StaticText1")); }
platform::Toolbar &HelpWindow::Toolbar21() const { return ControlAs<platform::Toolbar>(QStringLiteral("Toolbar21")); }
WindowbottomRail36 &HelpWindow::Canvas3() const { return ControlAs<WindowbottomRail36>(QStringLiteral("Canvas3")); }
platform::Canvas &HelpWindow::Canvas6() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas6")); }
platform::PushButton &HelpWindow::PushButton4() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton4"));
}
platform::PushButton &HelpWindow::PushButton3() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton3"));
}
platform::PushButton &HelpWindow::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}
platform::PushButton &HelpWindow::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}
