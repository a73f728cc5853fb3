#include "platform/ui/Quitting.h"

#include "platform/ui/MainWindowRole.h"
#include "platform/ui/OffUiThread.h"
#include "platform/ui/Window.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Awaiting: the windows were asked to close and some close once their work ends. What that work
// waits for now was begun by the closes themselves (a commit the user asked for on the way
// out), so only a further request gives it up.
enum class Stage { Running, Dismissing, Closing, Awaiting };

// How often a quit looks again whether the waits have ended and the windows that wait for
// their work have closed.
constexpr int kLookAgainMs = 10;

struct QuitState {
    Stage stage = Stage::Running;
    bool sessionEnding = false;
    Quitting::Reason reason = Quitting::Reason::Command;
    // The boxes whose event loops run, innermost last.
    std::vector<QPointer<QWidget>> boxes;
    // Windows that close as soon as their work has ended.
    std::vector<QPointer<Window>> closingLater;
    unsigned requests = 0;
    // Set by the Quit command that starts a quit, until a further request: the waits of the
    // windows whose close the quit awaits (QuitAwaitsWork) run on.
    bool sparesAwaitedWork = false;
};

QuitState &state()
{
    static QuitState quit;
    return quit;
}

// A message box ends as its Escape does (Cancel, No, or its only button); a window of the
// program as its close box does, which every dialog answers as its cancelling button.
void dismiss(QWidget *box)
{
    if (auto *message = qobject_cast<QMessageBox *>(box)) {
        QAbstractButton *button = message->escapeButton();
        for (QMessageBox::StandardButton escape : {QMessageBox::Cancel, QMessageBox::No})
            if (!button)
                button = message->button(escape);
        if (!button && message->buttons().size() == 1)
            button = message->buttons().first();
        if (button)
            button->click();
        else
            message->reject();
        return;
    }
    if (auto *window = qobject_cast<Window *>(box)) {
        window->Close(true);
        if (!window->IsClosed())
            window->hide();
        return;
    }
    box->close();
}

// The waits the quit under way leaves alone: those of a window whose close it awaits, while the
// quit is the first one asked for.
SparedWaits sparedWaits()
{
    if (!state().sparesAwaitedWork)
        return {};
    return [](QWidget *owner) {
        auto *window = owner ? qobject_cast<Window *>(owner->window()) : nullptr;
        return window && window->QuitAwaitsWork();
    };
}

} // namespace

bool Quitting::IsQuitKey(const QKeyEvent &key)
{
    const QKeySequence pressed(key.keyCombination());
    return pressed == QKeySequence(QKeySequence::Quit) || pressed == QKeySequence(Qt::ControlModifier | Qt::Key_Q);
}

bool Quitting::TakeQuitKey(QEvent &event)
{
    if (event.type() != QEvent::ShortcutOverride && event.type() != QEvent::KeyPress)
        return false;
    if (!IsQuitKey(static_cast<const QKeyEvent &>(event)))
        return false;
    event.accept();
    if (event.type() == QEvent::KeyPress)
        Request(Reason::Command);
    return true;
}

void Quitting::Request(Reason reason)
{
    QuitState &quit = state();
    ++quit.requests;
    // The Quit command that starts a quit lets the work of a close it awaits end; a further
    // request, or the end of the session, gives that up too.
    quit.sparesAwaitedWork = quit.stage == Stage::Running && reason == Reason::Command && !quit.sessionEnding;
    // Every quit gives up what waits, the second one too.
    giveUpAllWaits(sparedWaits());
    if (reason == Reason::SessionEnd && !quit.sessionEnding) {
        quit.sessionEnding = true;
        guardSessionEnd();
    }
    if (quit.stage != Stage::Running) {
        // Asked again while windows close once their work ends: that work is given up as well.
        if (quit.stage == Stage::Awaiting) {
            quit.stage = Stage::Dismissing;
            dismissOpenBoxes();
        }
        // A Quit command under way whose question waits for an answer: the session's end
        // answers it, and the windows close without a refusal.
        if (reason == Reason::SessionEnd) {
            quit.reason = reason;
            dismissOpenBoxes();
        }
        return;
    }
    quit.stage = Stage::Dismissing;
    quit.reason = reason;
    dismissOpenBoxes();
    closeWindowsOnceUnwound();
}

bool Quitting::AnswersBoxes()
{
    const QuitState &quit = state();
    return quit.sessionEnding || quit.stage == Stage::Dismissing;
}

bool Quitting::SessionEnding() { return state().sessionEnding; }

unsigned Quitting::Requests() { return state().requests; }

// The last resort: a program still running when the session's time is up (a window's work that
// does not end) is ended there, as the session manager would kill it a moment later. A thread of
// its own, so that a busy user-interface thread cannot hold it back.
namespace {
// Counts the quits that finished: the last resort stands down once its quit has.
std::atomic<int> finishedQuits{0};
} // namespace

void Quitting::guardSessionEnd()
{
    std::thread([quits = finishedQuits.load()] {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSessionEndMs - 200));
        if (finishedQuits.load() != quits)
            return;
        std::fputs("QuorSQLite: the session ended before every window had closed; the program ends now.\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }).detach();
}

void Quitting::dismissOpenBoxes()
{
    // Innermost first: an outer box's loop cannot end before the inner ones have.
    const std::vector<QPointer<QWidget>> open = state().boxes;
    for (auto box = open.rbegin(); box != open.rend(); ++box)
        if (*box && (*box)->isVisible())
            dismiss(*box);
}

// The closed boxes' event loops end, and the code that showed them runs on, only once this
// call has returned to them: the windows close when none of them runs any more, and no wait
// either (the waits given up end in a moment; the code that waited then runs on, its boxes
// answered at once).
void Quitting::closeWindowsOnceUnwound()
{
    QTimer::singleShot(kLookAgainMs, QCoreApplication::instance(), [] {
        QuitState &quit = state();
        std::erase_if(quit.boxes, [](const QPointer<QWidget> &box) { return box.isNull(); });
        if (quit.stage != Stage::Awaiting && (!quit.boxes.empty() || anyWaitRuns(sparedWaits()))) {
            giveUpAllWaits(sparedWaits());
            dismissOpenBoxes();
            closeWindowsOnceUnwound();
            return;
        }
        if (!quit.closingLater.empty()) {
            awaitWindowsClosingLater();
            return;
        }
        quit.stage = Stage::Closing;
        const bool refused = !closeWindows();
        quit.stage = refused ? Stage::Running : Stage::Awaiting;
        if (refused) {
            quit.closingLater.clear();
            quit.sparesAwaitedWork = false;
        } else if (quit.closingLater.empty())
            finish();
        else
            closeWindowsOnceUnwound();
    });
}

// Asks each window to close as quitting closes them; false when one refused. A window that
// closes once its work has ended is left to close then.
bool Quitting::closeWindows()
{
    QuitState &quit = state();
    // The other windows first: a question one of them asks (a typed report to throw away?)
    // comes while every main window is still open, and a No keeps them all.
    QWidgetList windows = QApplication::topLevelWidgets();
    std::stable_partition(windows.begin(), windows.end(), [](QWidget *widget) { return !isMainWindow(widget); });
    for (QWidget *widget : windows) {
        auto *window = qobject_cast<Window *>(widget);
        if (!window || window->IsClosed() || !window->isVisible() || window->Close(true))
            continue;
        if (!window->ClosesOnceWorkEnds())
            return false;
        quit.closingLater.emplace_back(window);
    }
    return true;
}

// The windows closing once their work has ended: the quit ends when all have closed, and stops
// when one stays open after all (its close was refused when its work ended).
void Quitting::awaitWindowsClosingLater()
{
    QuitState &quit = state();
    std::erase_if(quit.closingLater, [](const QPointer<Window> &window) { return !window || window->IsClosed(); });
    for (const QPointer<Window> &window : quit.closingLater)
        if (!window->ClosesOnceWorkEnds()) {
            quit.closingLater.clear();
            quit.stage = Stage::Running;
            quit.sparesAwaitedWork = false;
            return;
        }
    if (quit.closingLater.empty())
        finish();
    else
        closeWindowsOnceUnwound();
}

namespace {
// Whether the program's main event loop runs (Exec): tests drive the events themselves.
bool mainLoopRuns = false;
} // namespace

int Quitting::Exec()
{
    mainLoopRuns = true;
    const int code = QApplication::exec();
    mainLoopRuns = false;
    return code;
}

// The main loop ends as it is: quit() sends Qt's Quit event, which QuitFromOutside takes for the
// session manager's word while any window is shown (and Qt refuses while one stays shown). A
// window no quit closes, one that is not the program's own, would start the end over and over,
// the last resort standing down each time, and the process would stay with no window of its own.
// The last resort stands down only once the main loop has really ended.
void Quitting::finish()
{
    state().stage = Stage::Running;
    state().sessionEnding = false;
    state().sparesAwaitedWork = false;
    if (!mainLoopRuns) {
        ++finishedQuits;
        return;
    }
    QCoreApplication *application = QCoreApplication::instance();
    QObject::connect(
        application, &QCoreApplication::aboutToQuit, application, [] { ++finishedQuits; }, Qt::SingleShotConnection);
    QCoreApplication::exit(0);
}

Quitting::BoxShown::BoxShown(QWidget *box) : box_(box) { state().boxes.emplace_back(box); }

Quitting::BoxShown::~BoxShown()
{
    auto &boxes = state().boxes;
    const auto found = std::find(boxes.rbegin(), boxes.rend(), box_);
    if (found != boxes.rend())
        boxes.erase(std::next(found).base());
}

} // namespace platform
