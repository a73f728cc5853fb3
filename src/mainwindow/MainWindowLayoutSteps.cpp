// The main window's last three creation steps: the remaining page controls, the window-level
// controls and the non-visual ones, each made from its table row and then bound to the
// window's handlers; the search-row sets' further members; the accessors of these controls.
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/SQLiteDumpShell.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/TABLEBROWSERWrappers.h"

#include "controls/FooterBarCanvas.h"
#include "controls/TabControlCanvas.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"
#include "prefs/Prefsmodule.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>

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

// ---- handler binding -----------------------------------------------------------------------

void TABLEBROWSER::bindThirdStepHandlers() {}

void TABLEBROWSER::bindFourthStepHandlers() {}

void TABLEBROWSER::bindFifthStepHandlers()
{
    StaticText20().Open = platform::Bind(this, &TABLEBROWSER::StaticText20_Open);
    timer1Control->Action = [this] { Timer1_Action(); };
    dumpShellControl->DataAvailable = [this] { DumpShell_DataAvailable(*dumpShellControl); };
    // The features' own handlers, once every control of the five steps exists.
    for (const auto &page : pageobjects)
        if (page)
            page->controlsCreated();
}

// A footer segment takes Tab and presses on Space when a press on it does something; some
// pages bind their segments' actions in the controls' Open events, so this runs after those.
void TABLEBROWSER::makeFooterButtonsKeyboardButtons()
{
    for (platform::Control *control : Controls())
        if (auto *segment = dynamic_cast<FooterBarCanvas *>(control); segment && segment->actsOnPress())
            segment->setKeyboardButton(true);
    applyTabOrder();
}

void TABLEBROWSER::addSearchValueKey()
{
    auto *key = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), this);
    connect(key, &QShortcut::activated, this, [this] {
        if (TabPanel1().Value() != MainWindowPage::Content)
            return;
        if (auto *value = dynamic_cast<platform::TextField *>(FindControl(QStringLiteral("EditField1"), 0))) {
            value->SetFocus();
            value->SelectAll();
        }
    });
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
    Type &MainWindowBase::name() const { return ControlAs<Type>(QStringLiteral(#name)); }
QS_LAYOUT_ACCESSOR(listboxcanvasClass, Contentlistbox)
QS_LAYOUT_ACCESSOR(listboxcanvasClass, Listbox4)
QS_LAYOUT_ACCESSOR(platform::Listbox, ListBox3)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, Canvas62)
QS_LAYOUT_ACCESSOR(FooterBarCanvas, SpecialQuerySplitter)
QS_LAYOUT_ACCESSOR(platform::Label, qstringstatic)
QS_LAYOUT_ACCESSOR(platform::TextArea, EditField5)
QS_LAYOUT_ACCESSOR(platform::TextArea, EditField2)
QS_LAYOUT_ACCESSOR(platform::Canvas, Canvas30)
QS_LAYOUT_ACCESSOR(platform::PopupMenu, PopupMenu7)
QS_LAYOUT_ACCESSOR(platform::PushButton, PushButton5)
QS_LAYOUT_ACCESSOR(platform::PushButton, PushButton3)
QS_LAYOUT_ACCESSOR(platform::PushButton, PushButton1)
QS_LAYOUT_ACCESSOR(platform::PushButton, PushButton7)
QS_LAYOUT_ACCESSOR(VaziScrollbarClass, ScrollBar1)
#undef QS_LAYOUT_ACCESSOR

platform::Label &TABLEBROWSER::Label5() const { return ControlAs<platform::Label>(QStringLiteral("Label5")); }

platform::Label &TABLEBROWSER::StaticText20() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText20"));
}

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

// Every dump of the window reports here when the program has ended (the File menu's and the
// dump options window's): "Done." and the file after a complete dump, otherwise why it failed.
void TABLEBROWSER::DumpShell_DataAvailable(SQLiteDumpShell &sender)
{
    if (!sender.Succeeded()) {
        tellDumpFailure(sender.DumpError());
    } else if (sender.DumpedEncryptedFile()) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("Done.  The dump holds the data of the encrypted file unencrypted: ") +
                              sender.targetpath);
    } else {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("Done.  The dump was written to ") + sender.targetpath);
    }
    sender.Close();
}

// ---- menu commands -------------------------------------------------------------------------

namespace {
TABLEBROWSER::MenuCommands &menuCommands()
{
    static TABLEBROWSER::MenuCommands commands;
    return commands;
}
} // namespace

void TABLEBROWSER::installMenuCommands(MenuCommands commands) { menuCommands() = std::move(commands); }

void TABLEBROWSER::AddMenuHandlers(platform::Window &window)
{
    if (menuCommands().bind)
        menuCommands().bind(static_cast<TABLEBROWSER &>(window));
}

void TABLEBROWSER::Event_EnableMenuItems()
{
    if (menuCommands().enableItems)
        menuCommands().enableItems(*this);
}
