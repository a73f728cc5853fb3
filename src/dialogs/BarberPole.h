#pragma once
// The busy window: one line of text over the toolkit's indeterminate progress bar, centred on
// the main screen. It takes no input and gives no answer. The main window's close check shows
// it ("Cleaning up...") while the window's content load still runs; the load's completion
// closes it and then the main window.
//
// One instance at a time, reached through Shared(): made on first use, destroyed when it
// closes, so the next use starts again from the layout and is centred again.
#include "platform/ui/Window.h"

#include <QtCore/QPoint>
#include <QtCore/QSize>

namespace platform {
class Label;
class ProgressBar;
} // namespace platform

class BarberPole final : public platform::Window {
    Q_OBJECT
public:
    BarberPole();

    static BarberPole &Shared();

    platform::Label &StaticText1() const;        // what is under way
    platform::ProgressBar &ProgressBar1() const; // busy bar

    void Event_Open() override;

    // Top left corner of a window of `window` size centred on a screen of `screen` size:
    // half the difference on each axis, in double precision, truncated toward zero.
    static QPoint CentredOnScreen(QSize screen, QSize window);

private:
    void Layout();
    void CreateControls();
};
