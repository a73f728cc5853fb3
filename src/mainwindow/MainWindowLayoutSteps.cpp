// The main window's last three creation steps: the remaining page controls, the window-level
// controls and the non-visual ones, each made from its table row and then bound to the
// window's handlers; the search-row sets' further members; the accessors of these controls.
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/TABLEBROWSERWrappers.h"

#include "controls/FooterBarCanvas.h"
#include "controls/TabControlCanvas.h"
#include "controls/conjunctioncanvas.h"
#include "grid/VaziScrollbarClass.h"
#include "platform/Label.h"
#include "platform/PopupMenu.h"
#include "platform/ProgressWheel.h"
#include "platform/PushButton.h"
#include "platform/Rectangle.h"
#include "platform/TextArea.h"
#include "platform/TextField.h"
#include "prefs/Prefsmodule.h"

#include <stdexcept>

namespace {
using Step = std::span<const MainWindowControlSpec>;

// Where each search-row set's design state is kept: its member 0's row of the first two steps.
const MainWindowControlSpec *rowZeroSpec(const QString &setName)
{
    for (Step step : {MainWindowControls::firstStep(), MainWindowControls::secondStep()})
        for (const MainWindowControlSpec &spec : step)
            if (spec.index == 0 && setName == QLatin1String(spec.name))
                return &spec;
    return nullptr;
}

// Settings of a timer row: "mode=1;period=1000".
void applyTimerValues(platform::Timer &timer, const MainWindowControlSpec &spec)
{
    for (const auto &[key, value] : MainWindowControls::designValues(spec)) {
        if (key == QLatin1String("period"))
            timer.setPeriod(value.toInt());
        else if (key == QLatin1String("mode"))
            timer.setMode(value.toInt());
        else
            throw std::invalid_argument(std::string(spec.name) + ": no design value " + key.toStdString());
    }
}
} // namespace

// ---- creation steps ------------------------------------------------------------------------

void TABLEBROWSER::_CreateControls2()
{
    for (const MainWindowControlSpec &spec : MainWindowControls::thirdStep())
        createControl(spec);
    bindThirdStepHandlers();
}

void TABLEBROWSER::_CreateControls3()
{
    for (const MainWindowControlSpec &spec : MainWindowControls::fourthStep())
        createControl(spec);
    bindFourthStepHandlers();
}

void TABLEBROWSER::_CreateControls4()
{
    for (const MainWindowControlSpec &spec : MainWindowControls::fifthStep()) {
        if (!MainWindowControls::isNonVisual(spec.kind)) {
            createControl(spec);
            continue;
        }
        // The non-visual controls are linked to the window only weakly: it owns them.
        using K = MainWindowControlKind;
        if (spec.kind == K::Timer1) {
            timer1Control = std::make_unique<_wrapper_Timer1>();
            timer1Control->_SetWindow(this);
            applyTimerValues(*timer1Control, spec);
        } else if (spec.kind == K::Timer2) {
            timer2Control = std::make_unique<_wrapper_Timer2>();
            timer2Control->_SetWindow(this);
            applyTimerValues(*timer2Control, spec);
        } else {
            dumpShellControl = std::make_unique<_wrapper_DumpShell>();
            dumpShellControl->_SetWindow(this);
        }
    }
    bindFifthStepHandlers();
}

// ---- search-row sets -----------------------------------------------------------------------

platform::Control &TABLEBROWSER::NewSearchRowMember(const QString &setName)
{
    const MainWindowControlSpec *rowZero = rowZeroSpec(setName);
    if (!rowZero)
        throw platform::NilObjectException();
    const std::vector<int> indexes = SetIndexes(setName);
    MainWindowControlSpec spec = *rowZero;
    spec.index = indexes.empty() ? 0 : indexes.back() + 1;
    createControl(spec);
    return *FindControl(setName, spec.index);
}

void TABLEBROWSER::bindSearchRowHandlers(platform::Control &member)
{
    const QString set = member.Name();
    if (set == QLatin1String("PopupMenu2")) {
        auto &popup = platform::controlAs<platform::PopupMenu>(member);
        popup.MouseDown = platform::Bind(this, &TABLEBROWSER::PopupMenu2_MouseDown);
        popup.Change = platform::Bind(this, &TABLEBROWSER::PopupMenu2_Change);
    } else if (set == QLatin1String("PopupMenu3")) {
        auto &popup = platform::controlAs<platform::PopupMenu>(member);
        popup.Change = platform::Bind(this, &TABLEBROWSER::PopupMenu3_Change);
        popup.MouseDown = platform::Bind(this, &TABLEBROWSER::PopupMenu3_MouseDown);
    } else if (set == QLatin1String("EditField1")) {
        auto &field = platform::controlAs<platform::TextField>(member);
        field.TextChange = platform::Bind(this, &TABLEBROWSER::EditField1_TextChange);
        field.GotFocus = platform::Bind(this, &TABLEBROWSER::EditField1_GotFocus);
        field.LostFocus = platform::Bind(this, &TABLEBROWSER::EditField1_LostFocus);
        field.MouseEnter = platform::Bind(this, &TABLEBROWSER::EditField1_MouseEnter);
        field.MouseExit = platform::Bind(this, &TABLEBROWSER::EditField1_MouseExit);
        field.Open = platform::Bind(this, &TABLEBROWSER::EditField1_Open);
    } else if (set == QLatin1String("subtractparam")) {
        auto &button = platform::controlAs<platform::Canvas>(member);
        button.MouseDown = platform::Bind(this, &TABLEBROWSER::subtractparam_MouseDown);
        button.MouseUp = platform::Bind(this, &TABLEBROWSER::subtractparam_MouseUp);
    } else if (set == QLatin1String("addparam")) {
        auto &button = platform::controlAs<platform::Canvas>(member);
        button.MouseDown = platform::Bind(this, &TABLEBROWSER::addparam_MouseDown);
        button.MouseUp = platform::Bind(this, &TABLEBROWSER::addparam_MouseUp);
    } else if (set == QLatin1String("parampopup")) {
        auto &picker = platform::controlAs<platform::Canvas>(member);
        picker.Open = platform::Bind(this, &TABLEBROWSER::parampopup_Open);
        picker.MouseUp = platform::Bind(this, &TABLEBROWSER::parampopup_MouseUp);
        picker.MouseDown = platform::Bind(this, &TABLEBROWSER::parampopup_MouseDown);
        picker.Paint = platform::Bind(this, &TABLEBROWSER::parampopup_Paint);
        picker.Deactivate = platform::Bind(this, &TABLEBROWSER::parampopup_Deactivate);
        picker.Activate = platform::Bind(this, &TABLEBROWSER::parampopup_Activate);
    } else if (set == QLatin1String("conjunction")) {
        auto &toggle = platform::controlAs<conjunctioncanvas>(member);
        toggle.Paint = platform::Bind(this, &TABLEBROWSER::conjunction_Paint);
        toggle.MouseUp = platform::Bind(this, &TABLEBROWSER::conjunction_MouseUp);
        toggle.MouseDown = platform::Bind(this, &TABLEBROWSER::conjunction_MouseDown);
    }
}

// ---- handler binding -----------------------------------------------------------------------

void TABLEBROWSER::bindThirdStepHandlers()
{
    Canvas4().Action = platform::Bind(this, &TABLEBROWSER::Canvas4_Action);
    runquerybutton().Action = platform::Bind(this, &TABLEBROWSER::runquerybutton_Action);
    Canvas65().Action = platform::Bind(this, &TABLEBROWSER::Canvas65_Action);
    Canvas66().Action = platform::Bind(this, &TABLEBROWSER::Canvas66_Action);
    Canvas67().Action = platform::Bind(this, &TABLEBROWSER::Canvas67_Action);
    Canvas68().Action = platform::Bind(this, &TABLEBROWSER::Canvas68_Action);
    SpecialQuerySplitter().MovedSplitter = platform::Bind(this, &TABLEBROWSER::SpecialQuerySplitter_MovedSplitter);
    Canvas70().Action = platform::Bind(this, &TABLEBROWSER::Canvas70_Action);
    Canvas701().Action = platform::Bind(this, &TABLEBROWSER::Canvas701_Action);
}

void TABLEBROWSER::bindFourthStepHandlers()
{
    TabControlCanvas1().Change = platform::Bind(this, &TABLEBROWSER::TabControlCanvas1_Change);
    platform::TextArea &queryText = EditField2();
    queryText.GotFocus = platform::Bind(this, &TABLEBROWSER::EditField2_GotFocus);
    queryText.TextChange = platform::Bind(this, &TABLEBROWSER::EditField2_TextChange);
    queryText.Open = platform::Bind(this, &TABLEBROWSER::EditField2_Open);
    queryText.MouseEnter = platform::Bind(this, &TABLEBROWSER::EditField2_MouseEnter);
    queryText.MouseExit = platform::Bind(this, &TABLEBROWSER::EditField2_MouseExit);
    queryText.KeyDown = platform::Bind(this, &TABLEBROWSER::EditField2_KeyDown);
    Canvas39().Action = platform::Bind(this, &TABLEBROWSER::Canvas39_Action);
    Canvas391().Action = platform::Bind(this, &TABLEBROWSER::Canvas391_Action);
    PushButton5().Action = platform::Bind(this, &TABLEBROWSER::PushButton5_Action);
    PushButton3().Action = platform::Bind(this, &TABLEBROWSER::PushButton3_Action);
    PushButton1().Action = platform::Bind(this, &TABLEBROWSER::PushButton1_Action);
}

void TABLEBROWSER::bindFifthStepHandlers()
{
    ScrollBar1().ValueChanged = platform::Bind(this, &TABLEBROWSER::ScrollBar1_ValueChanged);
    ScrollBar2().ValueChanged = platform::Bind(this, &TABLEBROWSER::ScrollBar2_ValueChanged);
    StaticText20().Open = platform::Bind(this, &TABLEBROWSER::StaticText20_Open);
    timer1Control->Action = [this] { Timer1_Action(); };
    PushButton7().Open = platform::Bind(this, &TABLEBROWSER::PushButton7_Open);
    PushButton7().Action = platform::Bind(this, &TABLEBROWSER::PushButton7_Action);
    PopupMenu7().Change = platform::Bind(this, &TABLEBROWSER::PopupMenu7_Change);
    Canvas30().MouseDown = platform::Bind(this, &TABLEBROWSER::Canvas30_MouseDown);
    Canvas30().MouseUp = platform::Bind(this, &TABLEBROWSER::Canvas30_MouseUp);
    timer2Control->Action = [this] { Timer2_Action(*timer2Control); };
    dumpShellControl->DataAvailable = [this] { DumpShell_DataAvailable(*dumpShellControl); };
    // The features' own handlers, once every control of the five steps exists.
    bindSearchCommandHandlers();
    bindQueryPageHandlers();
    bindContentToolHandlers();
    for (const auto &page : pageobjects)
        if (page)
            page->controlsCreated();
}

// ---- values set when the window opens ------------------------------------------------------

void TABLEBROWSER::applyLayoutOpenValues()
{
    const int button = MainWindowControls::defaultContentButton(Prefsmodule::defaultcontentbutton);
    if (button == 1)
        PushButton1().setDefault(true);
    else if (button == 3)
        PushButton3().setDefault(true);
    else if (button == 5)
        PushButton5().setDefault(true);
    PushButton5().setCaption(MainWindowControls::lastRowsCaption(Prefsmodule::querylimit));
    PopupMenu7().update();
    EditField2().setTextSize(double(Prefsmodule::customquerytextsize));
}

void TABLEBROWSER::StaticText20_Open(platform::Label &sender)
{
    sender.setText(MainWindowControls::versionLabelText(QStringLiteral(QS_VERSION)));
}

// ---- accessors -----------------------------------------------------------------------------

#define QS_LAYOUT_ACCESSOR(Type, name)                                                                                 \
    Type &TABLEBROWSER::name() const { return ControlAs<Type>(QStringLiteral(#name)); }
QS_LAYOUT_ACCESSOR(FooterBarCanvas, Canvas62)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, Canvas4)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, runquerybutton)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, Canvas65)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, Canvas66)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, Canvas67)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, Canvas68)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, SpecialQuerySplitter)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, Canvas69)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, Canvas70)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, Canvas701)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, DeleteFieldButton)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, Canvas39)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, Canvas391)
QS_LAYOUT_ACCESSOR(platform::Rectangle, Rectangle2)
QS_LAYOUT_ACCESSOR(platform::Label, qstringstatic)
QS_LAYOUT_ACCESSOR(platform::Label, statictext23)
QS_LAYOUT_ACCESSOR(platform::Label, ORDERLabel)
QS_LAYOUT_ACCESSOR(platform::Label, Label5)
QS_LAYOUT_ACCESSOR(platform::Label, StaticText20)
QS_LAYOUT_ACCESSOR(platform::TextArea, EditField5)
QS_LAYOUT_ACCESSOR(platform::TextArea, EditField2)
QS_LAYOUT_ACCESSOR(platform::Canvas, Canvas35)
QS_LAYOUT_ACCESSOR(platform::Canvas, Canvas71)
QS_LAYOUT_ACCESSOR(platform::Canvas, Canvas30)
QS_LAYOUT_ACCESSOR(platform::PopupMenu, ORDERPopup)
QS_LAYOUT_ACCESSOR(platform::PopupMenu, PopupMenu7)
QS_LAYOUT_ACCESSOR(platform::ProgressWheel, ProgressWheel2)
QS_LAYOUT_ACCESSOR(platform::ProgressWheel, ChasingArrows2)
QS_LAYOUT_ACCESSOR(TabControlCanvas, TabControlCanvas1)
QS_LAYOUT_ACCESSOR(platform::PushButton, PushButton5)
QS_LAYOUT_ACCESSOR(platform::PushButton, PushButton3)
QS_LAYOUT_ACCESSOR(platform::PushButton, PushButton1)
QS_LAYOUT_ACCESSOR(platform::PushButton, PushButton7)
QS_LAYOUT_ACCESSOR(VaziScrollbarClass, ScrollBar1)
QS_LAYOUT_ACCESSOR(VaziScrollbarClass, ScrollBar2)
#undef QS_LAYOUT_ACCESSOR

// A set member of that index as the set's class; null when the set has no such member.
#define QS_SET_ACCESSOR(Type, name)                                                                                    \
    Type *TABLEBROWSER::name(int index) const                                                                          \
    {                                                                                                                  \
        platform::Control *member = FindControl(QStringLiteral(#name), index);                                         \
        return member ? &platform::controlAs<Type>(*member) : nullptr;                                                 \
    }
QS_SET_ACCESSOR(platform::PopupMenu, PopupMenu2)
QS_SET_ACCESSOR(platform::PopupMenu, PopupMenu3)
QS_SET_ACCESSOR(platform::TextField, EditField1)
QS_SET_ACCESSOR(platform::Canvas, subtractparam)
QS_SET_ACCESSOR(platform::Canvas, addparam)
QS_SET_ACCESSOR(platform::Canvas, parampopup)
QS_SET_ACCESSOR(conjunctioncanvas, conjunction)
#undef QS_SET_ACCESSOR

platform::Timer &TABLEBROWSER::Timer1() const
{
    if (!timer1Control)
        throw platform::NilObjectException();
    return *timer1Control;
}

platform::Timer &TABLEBROWSER::Timer2() const
{
    if (!timer2Control)
        throw platform::NilObjectException();
    return *timer2Control;
}

SQLiteDumpShell &TABLEBROWSER::DumpShell() const
{
    if (!dumpShellControl)
        throw platform::NilObjectException();
    return *dumpShellControl;
}
