/*
 * Turns one row of the window's control tables into a configured widget, in two calls. newControl
 * picks the class from the row's kind; applyDesignValues then splits the row's key=value string,
 * finds the control's class by dynamic_cast and passes control, row and pairs to the apply
 * function for that class. The two grids are the exception: their settings come from gridDesigns,
 * looked up by the row's name. Values go through small converters that throw std::invalid_argument
 * on a malformed number, colour or scroll bar word. Nothing is remembered between calls.
 */
#include "mainwindow/MainWindowControlFactory.h"

#include "controls/FooterBarCanvas.h"
#include "controls/GreenCheckbox.h"
#include "controls/ResultListbox.h"
#include "controls/TabControlCanvas.h"
#include "controls/ViewEditorListbox.h"
#include "controls/conjunctioncanvas.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/sqlite/FieldTypeTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/Separator.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UpDownArrows.h"

#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

#include <stdexcept>

namespace MainWindowControls {
namespace {
using Pairs = std::vector<std::pair<QString, QString>>;

// Ends the apply functions' if chains. It names the control as well as the key, so a mistyped row
// can be found from the message alone: "hscrol" in the row of ListBox2 gives "ListBox2: no design
// value hscrol".
[[noreturn]] void refuse(const QString &key, const MainWindowControlSpec &spec)
{
    throw std::invalid_argument(std::string(spec.name) + ": no design value " + key.toStdString());
}

// Decimal whole numbers only. An empty value, as in "borderwidth=", fails the conversion too and
// throws.
int64_t integer(const QString &value)
{
    bool ok = false;
    const int64_t number = value.toLongLong(&ok);
    // toLongLong returns 0 on failure, which is also a valid design value, so only ok tells the
    // two apart.
    if (!ok)
        throw std::invalid_argument("not a number: " + value.toStdString());
    return number;
}

// Tables write flags as numbers: 0 is off and any other number is on. Words such as "true" are not
// numbers and throw.
bool flag(const QString &value) { return integer(value) != 0; }

// Sets the parts that come from the row's ordinary columns first, then the pairs. The position
// limits are stored as given; nothing here checks that a minimum lies below its maximum.
void applyFooter(FooterBarCanvas &footer, const MainWindowControlSpec &spec, const Pairs &pairs)
{
    footer.name = QString::fromLatin1(spec.name);
    footer.text = QString::fromUtf8(spec.text);
    // A text size of 0 in the row means none was given, and the segment keeps the size it was
    // constructed with.
    if (spec.textSize > 0)
        footer.textsize = int64_t(spec.textSize);
    // Reads the backdrop as it is at this moment, so the row's picture has to be on the control
    // before the design values are applied.
    footer.icon = footer.Backdrop();
    for (const auto &[key, value] : pairs) {
        // Keys are compared case-sensitively, here and in the other apply functions.
        if (key == QLatin1String("type"))
            footer.type = integer(value);
        else if (key == QLatin1String("textalignment"))
            footer.textalignment = integer(value);
        else if (key == QLatin1String("isrightend"))
            footer.isrightend = flag(value);
        else if (key == QLatin1String("mintop"))
            footer.mintop = integer(value);
        else if (key == QLatin1String("maxtop"))
            footer.maxtop = integer(value);
        else if (key == QLatin1String("minleft"))
            footer.minleft = integer(value);
        else if (key == QLatin1String("maxleft"))
            footer.maxleft = integer(value);
        else if (key == QLatin1String("mintopfromwintop"))
            footer.mintopfromwintop = integer(value);
        else if (key == QLatin1String("maxtopfromwinheight"))
            footer.maxtopfromwinheight = integer(value);
        else if (key == QLatin1String("topsbyformula"))
            footer.topsbyformula = flag(value);
        else if (key == QLatin1String("topbyoutsideformula"))
            footer.topbyoutsideformula = flag(value);
        else
            refuse(key, spec);
    }
}

// Colours are written as six hex digits and the border width as a number.
void applyRectangle(platform::Rectangle &box, const MainWindowControlSpec &spec, const Pairs &pairs)
{
    for (const auto &[key, value] : pairs) {
        if (key == QLatin1String("fill"))
            box.FillColor = hexColor(value);
        else if (key == QLatin1String("borderwidth"))
            box.BorderWidth = int(integer(value));
        else if (key == QLatin1String("topleft"))
            box.TopLeftColor = hexColor(value);
        else if (key == QLatin1String("bottomright"))
            box.BottomRightColor = hexColor(value);
        else
            refuse(key, spec);
    }
    // One repaint request after the loop covers all the assignments above. A refused key throws
    // before reaching it.
    box.update();
}

// Only the keys present in the row are set; for the others the label keeps what its constructor
// gave it.
void applyLabel(platform::Label &label, const MainWindowControlSpec &spec, const Pairs &pairs)
{
    for (const auto &[key, value] : pairs) {
        if (key == QLatin1String("align"))
            label.setTextAlign(int(integer(value)));
        else if (key == QLatin1String("textcolor"))
            label.setTextColor(hexColor(value));
        else if (key == QLatin1String("bold"))
            label.setBold(flag(value));
        else if (key == QLatin1String("multiline"))
            label.setMultiline(flag(value));
        else
            refuse(key, spec);
    }
}

// Multi-line, a vertical scroll bar only, and Tab moves the focus on.
void applyTextArea(platform::TextArea &area, const MainWindowControlSpec &spec, const Pairs &pairs)
{
    // These three settings have no key in the tables, so a row cannot change them; a text area
    // that needs others must be set up elsewhere.
    area.setAcceptTabs(false);
    area.textEdit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.textEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (const auto &[key, value] : pairs) {
        if (key == QLatin1String("readonly"))
            area.setReadOnly(flag(value));
        else if (key == QLatin1String("textcolor"))
            area.setTextColor(hexColor(value));
        else if (key == QLatin1String("backcolor"))
            area.setBackColor(hexColor(value));
        else
            refuse(key, spec);
    }
}

// Shared by both scroll bar keys of applyListbox. The three words must match exactly, and anything
// else throws rather than falling back to a default mode.
platform::Listbox::ScrollBarMode scrollBarMode(const QString &value)
{
    using Mode = platform::Listbox::ScrollBarMode;
    if (value == QLatin1String("always"))
        return Mode::Always;
    if (value == QLatin1String("needed"))
        return Mode::AsNeeded;
    if (value == QLatin1String("never"))
        return Mode::Never;
    throw std::invalid_argument("not a scroll bar mode: " + value.toStdString());
}

// Scroll bars ("always", "needed", "never") and grid lines ("both", "vertical", "none"), of the
// platform list box and of the query page's result list alike.
template <class List> void applyListbox(List &list, const MainWindowControlSpec &spec, const Pairs &pairs)
{
    // A template because the two list classes are reached through separate casts in
    // applyDesignValues; a class used here needs the four setters called below, with these names.
    for (const auto &[key, value] : pairs) {
        if (key == QLatin1String("hscroll"))
            list.setScrollBarHorizontal(scrollBarMode(value));
        else if (key == QLatin1String("vscroll"))
            list.setScrollBarVertical(scrollBarMode(value));
        else if (key == QLatin1String("gridlines")) {
            // Both directions are set each time: "both" gives true and true, "vertical" gives
            // false and true. Any other word, "none" among them, turns both off.
            list.setGridLinesHorizontal(value == QLatin1String("both"));
            list.setGridLinesVertical(value == QLatin1String("both") || value == QLatin1String("vertical"));
        } else
            refuse(key, spec);
    }
}

void applyScrollBar(platform::ScrollBar &bar, const MainWindowControlSpec &spec, const Pairs &pairs)
{
    // Starting state for each bar before its row is read: range 0 to 100, line step 1, page step
    // 20. The range is set ahead of the value because a Qt scroll bar holds its value inside its
    // range.
    bar.setMinimum(0);
    bar.setMaximum(100);
    bar.setValue(0);
    bar.setLineStep(1);
    bar.setPageStep(20);
    // The two keys below act on the inner Qt scroll bar, not on the wrapping control.
    for (const auto &[key, value] : pairs) {
        // Not live: the value changes (and ValueChanged comes) only when the thumb is released.
        if (key == QLatin1String("live"))
            bar.scrollBar()->setTracking(flag(value));
        else if (key == QLatin1String("focus"))
            // A bar that takes the focus takes it from a click (its arrow keys then scroll);
            // Tab passes it by, as it draws no focus.
            bar.scrollBar()->setFocusPolicy(flag(value) ? Qt::ClickFocus : Qt::NoFocus);
        else
            refuse(key, spec);
    }
}

// Font name and titles are stored as they stand in the row. The titles may contain commas but no
// semicolon, since designValues has already cut the string at each semicolon.
void applyTabStrip(TabControlCanvas &tabs, const MainWindowControlSpec &spec, const Pairs &pairs)
{
    for (const auto &[key, value] : pairs) {
        if (key == QLatin1String("textfont"))
            tabs.textfont = value;
        else if (key == QLatin1String("textsize"))
            tabs.textsize = integer(value);
        else if (key == QLatin1String("CSVTitles"))
            tabs.CSVTitles = value;
        else if (key == QLatin1String("tabheight"))
            tabs.tabheight = integer(value);
        else if (key == QLatin1String("InitialTab"))
            tabs.InitialTab = integer(value);
        else if (key == QLatin1String("totaltabswidth"))
            tabs.totaltabswidth = integer(value);
        else
            refuse(key, spec);
    }
}

// The design-time settings of the two grids (the content grid and the Structure page's field
// grid); their place, headings and widths come from the control table.
struct GridDesign {
    // Must equal the name in the control table, as applyGrid finds the entry by it.
    const char *name;
    // The entries of gridDesigns are filled by position, so a member added or moved here has to be
    // added or moved in each of them; neighbouring members of the same type would otherwise swap
    // without a compile error.
    int64_t rowHeight;
    int64_t textSize;
    bool enableDragReorder, enableDrag, enableDragToSelect;
    int64_t selectionType;
    bool useSortArrow, loadColumnsFromProperties, showClickOff, showNullAsGraphic;
    // Comma-separated column numbers, counted from 0. With Listbox4's headings, "3,5,6,7" marks
    // Not Null, FK, Prim and A_INC as checkboxes, "5" makes FK read-only, "1" gives Type a popup
    // and "2" makes Length numeric.
    const char *checkboxCols, *checkboxColsReadOnly, *popupCols, *numericCols;
    bool fieldTypePopup; // the popup column offers the field types
    const char *clickOffMessage;
};
// One entry for each grid row of the control tables. A further grid needs its own entry, since
// applyGrid sets nothing on a grid it does not find here.
constexpr GridDesign gridDesigns[] = {
    {"Contentlistbox", 18, 12, false, true, true, 1, true, false, false, true, "", "", "", "", false, ""},
    {"Listbox4", 20, 11, true, false, false, 0, false, true, true, false, "3,5,6,7", "5", "1", "2", true,
     "Click off edit row to render the changes to the database..."},
};

// Takes no pairs: a grid's settings are split between its table row (widths and headings) and its
// entry in gridDesigns.
void applyGrid(listboxcanvasClass &grid, const MainWindowControlSpec &spec)
{
    for (const GridDesign &design : gridDesigns) {
        // Compares the characters, not the pointers, as the two names are separate literals. Case
        // counts: "Listbox4" is the grid, while "ListBox5" is an ordinary list.
        if (qstrcmp(design.name, spec.name) != 0)
            continue;
        grid.hasheading = true;
        // Widths and headings must describe the same number of columns: Listbox4 has eight
        // tab-separated headings and the eight widths "3*,2*,*,*,3*,42,42,42".
        grid.columnwidths = QString::fromLatin1(spec.columnWidths);
        grid.initialvalue = QString::fromUtf8(spec.text);
        grid.defaultrowheight = design.rowHeight;
        grid.textfont = QStringLiteral("system");
        grid.textsize = design.textSize;
        grid.columnsresizable = true;
        grid.enabledragreorder = design.enableDragReorder;
        grid.enabledrag = design.enableDrag;
        grid.enabledragtoselect = design.enableDragToSelect;
        grid.selectiontype = design.selectionType;
        grid.greenbarcolor = QColor(237, 243, 254);
        grid.elipsiswidth = 15;
        grid.usesortarrow = design.useSortArrow;
        grid.loadcolsfrompopertypane = design.loadColumnsFromProperties;
        grid.checkboxcols = QString::fromLatin1(design.checkboxCols);
        grid.checkboxcolsreadonly = QString::fromLatin1(design.checkboxColsReadOnly);
        grid.popupcols = QString::fromLatin1(design.popupCols);
        grid.numericcols = QString::fromLatin1(design.numericCols);
        using platform::FieldTypeTable::Popup;
        // Asked of FieldTypeTable each time a grid is made, so the popup follows that table
        // instead of repeating the type names here. The content grid gets an empty string.
        grid.valuelists = design.fieldTypePopup ? platform::FieldTypeTable::popupItems(Popup::FieldGrid).join(u',')
                                                : QString();
        grid.showclickofftorendermess = design.showClickOff;
        grid.showclickoffmessage = QString::fromLatin1(design.clickOffMessage);
        grid.shownullasgraphic = design.showNullAsGraphic;
        grid.reordercolumn = 0;
    }
}

// Takes whatever control no earlier branch of applyDesignValues claimed.
void applyOther(platform::Control &control, const MainWindowControlSpec &spec, const Pairs &pairs)
{
    for (const auto &[key, value] : pairs) {
        // The class is tested together with the key "value", because mValue belongs to
        // GreenCheckbox alone: the row of LimitRowsCheckmark, "value=1", leaves its mValue true.
        if (key == QLatin1String("font"))
            control.setTextFont(value);
        else if (key == QLatin1String("value") && dynamic_cast<GreenCheckbox *>(&control))
            static_cast<GreenCheckbox &>(control).mValue = flag(value);
        else if (key == QLatin1String("focus"))
            // A control that stands off the window takes no Tab stop: nobody sees it take the focus.
            for (QWidget *taker : {static_cast<QWidget *>(&control), control.focusProxy()})
                if (taker)
                    taker->setFocusPolicy(flag(value) ? Qt::StrongFocus : Qt::NoFocus);
                else
                    refuse(key, spec);
    }
}
} // namespace

// The control is made with plain new and given no parent, so the caller owns it until it is placed
// in a parent widget.
platform::Control *newControl(MainWindowControlKind kind)
{
    using K = MainWindowControlKind;
    // There is no default label, which lets a compiler warn when a new kind has no case. At run
    // time such a kind would leave the switch and reach the throw.
    switch (kind) {
    case K::PagePanel: return new platform::PagePanel;
    case K::PopupMenu: return new platform::PopupMenu;
    case K::TextField: return new platform::TextField;
    case K::GridEditCell: return new listboxcanvaseditcell;
    case K::Label: return new platform::Label;
    case K::Listbox: return new platform::Listbox;
    case K::ViewEditorListbox: return new ViewEditorListbox;
    case K::ResultListbox: return new ResultListbox;
    case K::ProgressWheel: return new platform::ProgressWheel;
    case K::Rectangle: return new platform::Rectangle;
    case K::UpDownArrows: return new platform::UpDownArrows;
    case K::PushButton: return new platform::PushButton;
    case K::Separator: return new platform::Separator;
    case K::Canvas: return new platform::Canvas;
    case K::GreenCheckbox: return new GreenCheckbox;
    case K::FooterBarCanvas: return new FooterBarCanvas;
    case K::GridCanvas: return new listboxcanvasClass;
    case K::TextArea: return new platform::TextArea;
    case K::ScrollBar: return new VaziScrollbarClass;
    case K::TabControlCanvas: return new TabControlCanvas;
    case K::Conjunction: return new conjunctioncanvas;
    // These kinds are listed so that the switch covers them, and break leads to the throw: they
    // are not widgets and are made elsewhere.
    case K::Timer1:
    case K::Timer2:
    case K::DumpShell: break;
    }
    throw std::invalid_argument(std::string("not a visual control kind"));
}

void applyDesignValues(platform::Control &control, const MainWindowControlSpec &spec)
{
    // Split before the control is touched, so a pair without a key throws while the control is
    // still as constructed.
    const Pairs pairs = designValues(spec);
    // The first class that matches wins. A class that derives from another one tested here must
    // therefore stand above it, or the base class's function would take its controls. The kind is
    // compared as well for text areas, so a control of another kind that is also a TextArea goes
    // on down the chain and does not get the multi-line settings.
    if (auto *footer = dynamic_cast<FooterBarCanvas *>(&control))
        applyFooter(*footer, spec, pairs);
    else if (auto *box = dynamic_cast<platform::Rectangle *>(&control))
        applyRectangle(*box, spec, pairs);
    else if (auto *label = dynamic_cast<platform::Label *>(&control))
        applyLabel(*label, spec, pairs);
    else if (auto *area = dynamic_cast<platform::TextArea *>(&control);
             area && spec.kind == MainWindowControlKind::TextArea)
        applyTextArea(*area, spec, pairs);
    else if (auto *bar = dynamic_cast<platform::ScrollBar *>(&control))
        applyScrollBar(*bar, spec, pairs);
    else if (auto *tabs = dynamic_cast<TabControlCanvas *>(&control))
        applyTabStrip(*tabs, spec, pairs);
    else if (auto *grid = dynamic_cast<listboxcanvasClass *>(&control))
        applyGrid(*grid, spec);
    else if (auto *list = dynamic_cast<platform::Listbox *>(&control))
        applyListbox(*list, spec, pairs);
    else if (auto *results = dynamic_cast<ResultListbox *>(&control))
        applyListbox(*results, spec, pairs);
    else
        applyOther(control, spec, pairs);
}
} // namespace MainWindowControls
