#pragma once
// The end of the program, however it is asked for: the Quit command, or the desktop ending the
// session (SIGTERM at a logout). A message box or modal window that is open when the quit comes
// would wait for an answer nobody gives, so the quit first closes every one of them as its
// Cancel does (a box with one button by that button), lets the code that showed them run on to
// the main event loop, and only then asks the windows to close and ends.
//
// Every wait for a server, in every window, is given up first (a second quit gives up the waits
// begun since): the code that waited runs on, and the windows close only once no wait runs. A
// window whose close waits for its work to end (a task that was waiting) closes then, and the
// quit goes on with the others meanwhile; work such a close begins (a commit the user asked for
// on the way out) is waited for, until a further quit gives it up as well. So is the work of a
// close already under way that the window says the quit must let end (Window::QuitAwaitsWork: an
// edited row being written, which is nowhere else yet): the Quit command that starts the quit
// gives up every other wait and awaits that window's close; a further request gives it up too.
//
//   running --Request--> dismissing: waits given up, open boxes closed as Cancel; a box shown
//                        now is answered at once, without showing
//             --no box and no wait runs any more--> closing windows (as quitting closes them)
//             --all closed, or closing once their work ends--> awaiting them (their waits run on)
//             --all closed--> quit    --one refused--> running    --Request--> dismissing again
//
// At the end of a session nobody is there to answer, so boxes shown while the windows close
// are answered at once as well; after the Quit command they are asked as usual. The end of a
// session is never refused: from its request on (a Quit command already under way included)
// every window closes without keeping anything open, and the program ends within
// kSessionEndMs whatever runs (a last resort ends the process then).
#include <QtCore/QPointer>

class QEvent;
class QKeyEvent;
class QWidget;

namespace platform {

class Quitting {
public:
    enum class Reason { Command, SessionEnd };

    // Starts the quit; returns at once (the windows close from the event loop).
    static void Request(Reason reason);
    // Whether a key press is the quit key (Ctrl+Q).
    static bool IsQuitKey(const QKeyEvent &key);
    // For a window without the menu bar's shortcuts: takes the quit key (its shortcut override
    // accepted, the quit requested on the press). True when `event` was it.
    static bool TakeQuitKey(QEvent &event);
    // Whether a box shown now is to be answered at once, as its Cancel (or only button).
    static bool AnswersBoxes();
    // True from the first request of a session end on: a window's close may not be refused.
    static bool SessionEnding();
    // How many quits were requested so far: work begun before a request that ends after it was
    // given up by that quit.
    static unsigned Requests();
    // Runs the program's main event loop until a quit ends it (main() calls it).
    static int Exec();
    // How long the end of a session may take.
    static constexpr int kSessionEndMs = 2000;

    // Held by the UI service while a box or modal window runs, so that a quit finds it.
    class BoxShown {
    public:
        explicit BoxShown(QWidget *box);
        ~BoxShown();
        BoxShown(const BoxShown &) = delete;
        BoxShown &operator=(const BoxShown &) = delete;

    private:
        QPointer<QWidget> box_;
    };

private:
    static void dismissOpenBoxes();
    static void closeWindowsOnceUnwound();
    static bool closeWindows();
    static void awaitWindowsClosingLater();
    static void finish();
    static void guardSessionEnd();
};

} // namespace platform
