/*
 * Centres a window by its current size, so its size must be set first.
 */
#include "help/WindowPlacement.h"

#include "platform/Window.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

void WindowPlacement::centreOnMainScreen(platform::Window &window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Width 801 and a 300 wide window: 250.5, cut to 250.
    window.setLeft(int(area.width() / 2.0 - window.Width() / 2.0));
    window.setTop(int(area.height() / 2.0 - window.Height() / 2.0));
}
