// The Structure page object: how the window makes it and reaches it, its hooks and its controls.
#include "controls/FooterBarCanvas.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Rectangle.h"
#include "structure/StructurePage.h"
#include "structure/StructurePageFactory.h"

// Gives a window its Structure page and wires that page to its controls. The factory hands the
// page back as a MainWindowPage, and StructurePage::of later recovers the full type from the
// window, which is how callbacks that receive only a window reach the page. The controls must
// already exist when controlsCreated runs, because it writes handlers straight into them. It
// reaches most of them through the accessors listed at the end with QS_PAGE_CONTROL, and the rest
// through the window.
std::unique_ptr<MainWindowPage> makeStructurePage(MainWindowBase &window)
{
    return std::make_unique<StructurePage>(window);
}

// The template type and the MainWindowPage::Structure key have to name the same page, since the
// key picks the object and the type says what it is taken for. A const window still gives a page
// that can be changed.
StructurePage &StructurePage::of(const MainWindowBase &window)
{
    return ownedBy<StructurePage>(window, MainWindowPage::Structure);
}

void StructurePage::controlsCreated()
{
    bindTableListHandlers();
    // The table list's rename in place (its editor reports only its closing; the opening is
    // taken by the double click).
    platform::Listbox &tables = window.ListBox3();
    // The hook and its handler differ in name here: CellAction, which reports the closing of the
    // editor, runs ListBox3_CellLostFocus.
    tables.DoubleClick = platform::Bind(this, &StructurePage::ListBox3_DoubleClick);
    tables.CellAction = platform::Bind(this, &StructurePage::ListBox3_CellLostFocus);
    window.Listbox4().Open = platform::Bind(this, &StructurePage::Listbox4_Open);
    // This control is found by its name at run time, so renaming it elsewhere gives no compile
    // error here. The plain Control type is enough because only Open is set.
    window.ControlAs<platform::Control>(QStringLiteral("rpeditcell1")).Open =
        platform::Bind(this, &StructurePage::rpeditcell1_Open);
    // Each hook holds a bare pointer to this page, so the page has to stay alive, and at the same
    // address, for as long as a control can fire.
    Canvas161().Action = platform::Bind(this, &StructurePage::Canvas161_Action);
    Canvas171().Action = platform::Bind(this, &StructurePage::Canvas171_Action);
    Canvas181().Action = platform::Bind(this, &StructurePage::Canvas181_Action);
    Canvas191().Action = platform::Bind(this, &StructurePage::Canvas191_Action);
    // A splitter reports a drag through MovedSplitter, not Action, although it is a
    // FooterBarCanvas like the buttons around it.
    Canvas581().MovedSplitter = platform::Bind(this, &StructurePage::Canvas581_MovedSplitter);
    Canvas121().Action = platform::Bind(this, &StructurePage::Canvas121_Action);
    Canvas241().Action = platform::Bind(this, &StructurePage::Canvas241_Action);
    Canvas251().Action = platform::Bind(this, &StructurePage::Canvas251_Action);
    DeleteFieldButton().Action = platform::Bind(this, &StructurePage::DeleteFieldButton_Action);
    DupFieldButton().Action = platform::Bind(this, &StructurePage::DupFieldButton_Action);
    structuresplitter1().MovedSplitter = platform::Bind(this, &StructurePage::structuresplitter1_MovedSplitter);
    AddfieldButton().Action = platform::Bind(this, &StructurePage::AddfieldButton_Action);
    // A plain Canvas is hooked for its mouse and paint events one by one, where a FooterBarCanvas
    // button needs just its Action.
    platform::Canvas &reservedWords = Canvas48();
    reservedWords.MouseUp = platform::Bind(this, &StructurePage::Canvas48_MouseUp);
    reservedWords.MouseDown = platform::Bind(this, &StructurePage::Canvas48_MouseDown);
    reservedWords.Paint = platform::Bind(this, &StructurePage::Canvas48_Paint);
    platform::Canvas &createTable = Canvas35();
    createTable.MouseDown = platform::Bind(this, &StructurePage::Canvas35_MouseDown);
    createTable.Paint = platform::Bind(this, &StructurePage::Canvas35_Paint);
    createTable.MouseUp = platform::Bind(this, &StructurePage::Canvas35_MouseUp);
    PopupMenu9().Change = platform::Bind(this, &StructurePage::PopupMenu9_Change);
    ScrollBar3().ValueChanged = platform::Bind(this, &StructurePage::ScrollBar3_ValueChanged);
}

QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, Canvas161)
QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, Canvas582)
QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, Canvas171)
QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, Canvas181)
QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, Canvas191)
QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, Canvas581)
QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, Canvas121)
QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, Canvas59)
QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, Canvas241)
QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, Canvas251)
QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, DupFieldButton)
QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, structuresplitter1)
QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, AddfieldButton)
QS_PAGE_CONTROL(StructurePage, platform::Rectangle, Rectangle3)
QS_PAGE_CONTROL(StructurePage, platform::Rectangle, Rectangle4)
QS_PAGE_CONTROL(StructurePage, platform::Label, StaticText15)
QS_PAGE_CONTROL(StructurePage, platform::Label, StaticText14)
QS_PAGE_CONTROL(StructurePage, platform::Canvas, Canvas48)
QS_PAGE_CONTROL(StructurePage, platform::PopupMenu, PopupMenu9)
QS_PAGE_CONTROL(StructurePage, VaziScrollbarClass, ScrollBar3)
QS_PAGE_CONTROL(StructurePage, FooterBarCanvas, DeleteFieldButton)
QS_PAGE_CONTROL(StructurePage, platform::Canvas, Canvas35)
