/*
 * Qt::Window keeps it a separate window even with a parent.
 */
#include "platform/Window.h"

namespace platform {

Window::Window(QWidget *parent) : QWidget(parent, Qt::Window) {}

} // namespace platform
