/*
 * Builds a small fixed-size window with a line of text and a busy bar, and centres it when it
 * opens. The constructor sets up the frame first and then adds the two controls, which the
 * accessors look up again by the same name strings. Opening feeds the main screen's size and the
 * window's own size into CentredOnScreen and moves the window to the result.
 */
#include "dialogs/BarberPole.h"

#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <cmath>

BarberPole::BarberPole()
{
    Layout();
    CreateControls();
}

BarberPole &BarberPole::Shared() { return platform::SharedInstance<BarberPole>(); }

// A floating window with a title and a minimise button, no close box, fixed size.
void BarberPole::Layout()
{
    setTitle(QStringLiteral("QuorSQLite"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizeable(false);
    setContentSize(306, 68);
    setBackColor(QColor(0xEF, 0xEF, 0xEF)); // under the fixed black text
}

void BarberPole::CreateControls()
{
    auto &text = NewControl<platform::Label>(QStringLiteral("StaticText1"));
    text.setBounds(20, 13, 263, 20);
    text.TabIndex = 0;
    text.setText(QStringLiteral("Reinitializing settings..."));
    text.setBold(true);
    text.setTextSize(11);
    text.setTextAlign(1);
    text.setTextColor(Qt::black);
    text.setSelectable(false);
    auto &bar = NewControl<platform::ProgressBar>(QStringLiteral("ProgressBar1"));
    bar.setBounds(20, 37, 263, 20);
    bar.TabIndex = 1;
    // A maximum of 0 gives the bar its busy look; there is no measured progress to show.
    bar.setMaximum(0);
    bar.setValue(0);
}

platform::Label &BarberPole::StaticText1() const { return ControlAs<platform::Label>(QStringLiteral("StaticText1")); }

platform::ProgressBar &BarberPole::ProgressBar1() const
{
    return ControlAs<platform::ProgressBar>(QStringLiteral("ProgressBar1"));
}

QPoint BarberPole::CentredOnScreen(QSize screen, QSize window)
{
    // For a 306 x 68 window on a 1920 x 1080 screen this gives 960 - 153 = 807 and 540 - 34 = 506.
    // A window one pixel wider than the screen gives -0.5, which truncates to 0.
    return QPoint(int(std::trunc(double(screen.width()) / 2.0 - double(window.width()) / 2.0)),
                  int(std::trunc(double(screen.height()) / 2.0 - double(window.height()) / 2.0)));
}

// Centred on the main screen, whatever screen the main windows are on.
void BarberPole::Event_Open()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen to measure, the window keeps the position it already has.
    if (!screen)
        return;
    const QPoint place = CentredOnScreen(screen->geometry().size(), QSize(Width(), Height()));
    setLeft(place.x());
    setTop(place.y());
}
