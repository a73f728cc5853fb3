#pragma once
// A press on a window's close box: the window system asks the window to close, as it asks when a
// user clicks the box (the window's own close handling decides, unlike a call on the window).
#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

// Whether the window closed (it may refuse).
inline bool pressCloseBox(QWidget *window)
{
    if (!window)
        return false;
    QWindow *handle = window->window()->windowHandle();
    if (!handle)
        return window->close();
    QCloseEvent request;
    QCoreApplication::sendEvent(handle, &request);
    return !window->isVisible();
}
