// Compiled as code of the main window, the tasks, the editors and each page, where it must not
// build: the application shell stands above them all, and what they need of it comes to them
// through the shell it registers (mainwindow/MainWindowShell.h).
#include "app/App.h"
