#pragma once
// Which windows are main windows (the database windows). On this platform a main window draws
// the menu bar and keeps Escape for its own controls; every other window draws no menu bar
// (its menu commands still work through their shortcuts), closes on Escape as its Cancel or
// Close does, and Return presses its confirming button even when none is marked default.
class QWidget;

namespace platform {

class Window;

void setMainWindow(Window &window, bool main);
bool isMainWindow(const QWidget *window);

} // namespace platform
