#pragma once
// What the user sees and can do while the program waits for work off the user-interface thread
// (a server's reply). Installed over the application for the wait: the windows keep painting,
// but user input to the window whose work waits is dropped, so no other command of that window
// starts meanwhile; the other windows keep their input (a wait of no window's holds them all).
// Only the wait window's Cancel or Escape gives the wait up, and the Quit shortcut pressed
// anywhere (Quit then quits once the wait has ended); after a short moment the small wait window
// shows the wait, the time waited so far (counting on, since nothing but the user ends a wait
// for an honest server) and its Cancel button. A wait of work that runs in the background holds
// no window: only its own Cancel (or Escape in it) gives it up, and the Quit shortcut pressed in
// it quits (which gives up every wait).
//
//   waiting --Cancel, Escape or Quit--> cancelled (the work is told once; the wait ends with it)
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QDialog>

#include <functional>

class QEvent;
class QLabel;
class QObject;

namespace platform {

class WaitDialog : public QDialog {
public:
    // `cancel` asks the work to give up; it is called on the user-interface thread. With
    // `holdsInput` false the windows keep their input during the wait. A child of `owner`
    // (the window whose work waits), the wait stays above that window and shows over it.
    WaitDialog(std::function<void()> cancel, int showAfterMs, bool holdsInput = true, QWidget *owner = nullptr);
    ~WaitDialog() override;

    // Gives the wait up, as its Cancel does.
    void reject() override;

    // True when the user asked to quit during the wait.
    bool quitRequested() const { return quitRequested_; }

    static const char *objectNameOfWait() { return "WaitDialog"; }
    // The text of the time waited, as the window shows it ("Time waited: 1:05").
    static QString waitedText(qint64 ms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool ownsTarget(QObject *watched) const;
    bool heldTarget(QObject *watched) const;
    void giveUp();
    void showWaited();

    std::function<void()> cancel_;
    bool cancelled_ = false;
    bool holdsInput_ = true;
    bool quitRequested_ = false;
    QElapsedTimer waited_;
    QLabel *waitedLabel_ = nullptr;
};

} // namespace platform
