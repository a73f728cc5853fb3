// The Structure page object: how the window makes it and reaches it, its hooks and its controls.
#include "controls/FooterBarCanvas.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Canvas.h"
#include "platform/Label.h"
#include "platform/Listbox.h"
#include "platform/PopupMenu.h"
#include "platform/Rectangle.h"
#include "structure/StructurePage.h"
#include "structure/StructurePageFactory.h"

std::unique_ptr<MainWindowPage> makeStructurePage(TABLEBROWSER &window)
{
    return std::make_unique<StructurePage>(window);
}

StructurePage &StructurePage::of(const TABLEBROWSER &window)
{
    return ownedBy<StructurePage>(window, MainWindowPage::Structure);
}

void StructurePage::controlsCreated()
{
    bindTableListHandlers();
    // The table list's rename in place (its editor reports only its closing; the opening is
    // taken by the double click).
    platform::Listbox &tables = window.ListBox3();
    tables.DoubleClick = platform::Bind(this, &StructurePage::ListBox3_DoubleClick);
    tables.CellAction = platform::Bind(this, &StructurePage::ListBox3_CellLostFocus);
    window.Listbox4().Open = platform::Bind(this, &StructurePage::Listbox4_Open);
    window.ControlAs<platform::Control>(QStringLiteral("rpeditcell1")).Open =
        platform::Bind(this, &StructurePage::rpeditcell1_Open);
    Canvas161().Action = platform::Bind(this, &StructurePage::Canvas161_Action);
    Canvas171().Action = platform::Bind(this, &StructurePage::Canvas171_Action);
    Canvas181().Action = platform::Bind(this, &StructurePage::Canvas181_Action);
    Canvas191().Action = platform::Bind(this, &StructurePage::Canvas191_Action);
    Canvas581().MovedSplitter = platform::Bind(this, &StructurePage::Canvas581_MovedSplitter);
    Canvas121().Action = platform::Bind(this, &StructurePage::Canvas121_Action);
    Canvas241().Action = platform::Bind(this, &StructurePage::Canvas241_Action);
    Canvas251().Action = platform::Bind(this, &StructurePage::Canvas251_Action);
    DeleteFieldButton().Action = platform::Bind(this, &StructurePage::DeleteFieldButton_Action);
    DupFieldButton().Action = platform::Bind(this, &StructurePage::DupFieldButton_Action);
    structuresplitter1().MovedSplitter = platform::Bind(this, &StructurePage::structuresplitter1_MovedSplitter);
    AddfieldButton().Action = platform::Bind(this, &StructurePage::AddfieldButton_Action);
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

#define QS_STRUCTURE_ACCESSOR(Type, name)                                                                              \
    Type &StructurePage::name() const { return window.ControlAs<Type>(QStringLiteral(#name)); }
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, Canvas161)
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, Canvas582)
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, Canvas171)
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, Canvas181)
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, Canvas191)
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, Canvas581)
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, Canvas121)
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, Canvas59)
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, Canvas241)
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, Canvas251)
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, DupFieldButton)
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, structuresplitter1)
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, AddfieldButton)
QS_STRUCTURE_ACCESSOR(platform::Rectangle, Rectangle3)
QS_STRUCTURE_ACCESSOR(platform::Rectangle, Rectangle4)
QS_STRUCTURE_ACCESSOR(platform::Label, StaticText15)
QS_STRUCTURE_ACCESSOR(platform::Label, StaticText14)
QS_STRUCTURE_ACCESSOR(platform::Canvas, Canvas48)
QS_STRUCTURE_ACCESSOR(platform::PopupMenu, PopupMenu9)
QS_STRUCTURE_ACCESSOR(VaziScrollbarClass, ScrollBar3)
QS_STRUCTURE_ACCESSOR(FooterBarCanvas, DeleteFieldButton)
QS_STRUCTURE_ACCESSOR(platform::Canvas, Canvas35)
#undef QS_STRUCTURE_ACCESSOR
