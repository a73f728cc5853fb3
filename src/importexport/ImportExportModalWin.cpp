/*
 * Runs an export or a dump import behind a small progress window that stands in for the hidden
 * main windows. Opening copies the job's label and bar values from ImportExportModule and arms a
 * timer, whose single tick runs the writer inherited from the sheet; an import is instead started
 * by a direct call. Both paths move the inherited jobState_ from Running to Over, which decides
 * whether a close request is obeyed or only cancels the job.
 */
#include "importexport/ImportExportModalWin.h"

#include "controls/CrossplatProgressBar.h"
#include "core/ImportExportModule.h"
#include "core/Module1.h"
#include "importexport/SqlDumpImportRun.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Label.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

namespace {
// The frame a captioned, fixed-size window has on the platform this window was drawn for: the
// window sits that far below its main window's top.
constexpr int kFixedFrame = 3;

struct LabelSpec {
    const char *name;
    int left, top, width, height;
    const char *text;
    int size;
    QColor color;
    int align; // 0 left, 3 right
    bool visible;
};

// _CreateControls0 picks these rows by index, so their order matters.
const LabelSpec kLabels[] = {
    {"StaticText1", 23, 58, 318, 12, "Description...", 9, QColor(0x66, 0x66, 0x66), 0, true},
    {"StaticText2", 23, 19, 318, 20, "...", 11, QColor(0, 0, 0), 0, true},
    {"StaticText3", 176, 98, 165, 13, "There are errors      Esc to cancel", 9, QColor(0x66, 0x66, 0x66), 3, false},
};

void createLabel(platform::Window &window, const LabelSpec &spec)
{
    auto &label = window.NewControl<platform::Label>(QLatin1String(spec.name));
    label.setBounds(spec.left, spec.top, spec.width, spec.height);
    label.setText(QLatin1String(spec.text));
    label.setTextFont(QStringLiteral("System"));
    label.setTextSize(spec.size);
    label.setTextColor(spec.color);
    label.setTextAlign(spec.align);
    label.setVisible(spec.visible);
}
} // namespace

// The sheet's default constructor would lay out and open the sheet's own controls, so the Unbuilt
// one is used. Open comes last because Event_Open looks up the label and the bar by name.
ImportExportModalWin::ImportExportModalWin() : ImportExportSheet(Unbuilt{})
{
    Layout();
    CreateControls();
    Open();
}

ImportExportModalWin &ImportExportModalWin::Shared()
{
    ImportExportModalWin &window = platform::SharedInstance<ImportExportModalWin>();
    window.Open();
    return window;
}

void ImportExportModalWin::Layout()
{
    setTitle(QStringLiteral("Import - Export"));
    setContentSize(361, 115);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizeable(false);
    // With CustomizeWindowHint only the hints named here apply, so the title bar asks for no close
    // box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void ImportExportModalWin::CreateControls() { _CreateControls0(); }

void ImportExportModalWin::_CreateControls0()
{
    createLabel(*this, kLabels[0]);
    auto &bar = NewControl<CrossplatProgressBar>(QStringLiteral("Progressbar1"));
    bar.setBounds(23, 74, 318, 20);
    bar.maximum = 0;
    bar.value = 0;
    createLabel(*this, kLabels[1]);
    timer1_.setPeriod(500);
    // Off until Event_Open has filled the controls and arms it.
    timer1_.setMode(platform::Timer::ModeOff);
    timer1_.Action = [this] { Timer1_Action(); };
    createLabel(*this, kLabels[2]);
}

platform::Label &ImportExportModalWin::StaticText3() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText3"));
}

int ImportExportModalWin::centredLeft(int parentLeft, int parentWidth, int ownWidth)
{
    // Dividing by 2.0 keeps the halves until the end: a parent at -500, 800 wide, and a window of
    // 361 give -280.5, which becomes -280.
    return int(parentLeft + parentWidth / 2.0 - ownWidth / 2.0);
}

void ImportExportModalWin::setMainWindowsVisible(bool visible)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Walks the list from its end. Main windows not yet opened or already closed are passed over,
    // so showing them again does not bring up one that was not in use.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (auto *main = qobject_cast<MainWindowBase *>(*it); main && main->IsOpen() && !main->IsClosed()) {
            main->setVisible(visible);
            if (visible)
                main->repaint();
        }
}

void ImportExportModalWin::Event_Open()
{
    setMainWindowsVisible(false);
    parentwindow = Module1::pwindow;
    // Without a parent window the position is left alone.
    if (parentwindow)
        move(centredLeft(parentwindow->Left(), parentwindow->Width(), Width()), parentwindow->Top() + kFixedFrame);
    StaticText1().setText(ImportExportModule::ImpExLabel);
    Progressbar1().maximum = ImportExportModule::ImpExpbarmax;
    Progressbar1().value = ImportExportModule::impexvalue;
    repaintBar();
    // The writer starts from the event loop, after this handler has returned, which gives the
    // window time to be drawn first.
    timer1_.setMode(platform::Timer::ModeSingle);
}

void ImportExportModalWin::Event_Activate() { update(); }

void ImportExportModalWin::Event_Close() { setMainWindowsVisible(true); }

// A window that goes without its close (deleted by its owner) still gives the main windows back.
ImportExportModalWin::~ImportExportModalWin()
{
    if (!IsClosed())
        setMainWindowsVisible(true);
}

void ImportExportModalWin::Timer1_Action() { runacommand(); }

void ImportExportModalWin::runacommand()
{
    repaintBar();
    // While Running, a cancel only sets a flag that the writer polls, and a close request is
    // refused until the writer has stopped.
    jobState_ = JobState::Running;
    // The window form carries the exports only: any other word closes it at once.
    const bool ran = runExportWriter();
    // Writers that report an outcome close the window themselves and set Over. This must be read
    // before the next line sets Over for every case.
    const bool closedByWriter = jobState_ == JobState::Over;
    jobState_ = JobState::Over;
    if (!ran) {
        Close();
        return;
    }
    // Reached with the window still open when a writer returned early, for example without a file.
    // With this as context, the delayed close is dropped if the window is destroyed first.
    if (!closedByWriter)
        QTimer::singleShot(250, this, [this] { Close(); });
}

void ImportExportModalWin::runImport(const std::shared_ptr<platform::FolderItem> &file, platform::Label *errorLabel)
{
    // A cancel left from an earlier job would otherwise stop this import at its first poll.
    cancelled_ = false;
    jobState_ = JobState::Running; // a close asks the import to stop, as Escape does
    SqlDumpImportRun::run(parentwindow, file,
                          {StaticText1(), Progressbar1(), errorLabel, [this] { return UserCancelled(); }, true});
    // From here a close request goes through again instead of being taken as a cancel.
    jobState_ = JobState::Over;
}

void ImportExportModalWin::importquordumpnew(const std::shared_ptr<platform::FolderItem> &file)
{
    runImport(file, nullptr);
}

void ImportExportModalWin::importquordumpnewer(const std::shared_ptr<platform::FolderItem> &file)
{
    runImport(file, &StaticText3());
}
