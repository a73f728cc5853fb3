#include "platform/ui/MainWindowRole.h"

#include "platform/ui/Window.h"

#include <QtWidgets/QMenuBar>

namespace platform {

namespace {
const char *const kMainWindow = "quorsqliteMainWindow";
} // namespace

void setMainWindow(Window &window, bool main)
{
    window.setProperty(kMainWindow, main);
    // The menu bar shows or hides with the role; setFrame lays the chrome out again.
    window.setFrame(window.frame());
}

bool isMainWindow(const QWidget *window) { return window && window->property(kMainWindow).toBool(); }

} // namespace platform
