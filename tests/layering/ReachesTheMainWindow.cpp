// Compiled as code of each folder below the main window, where it must not build: the main
// window's header is out of sight there.
#include "mainwindow/TABLEBROWSER.h"
