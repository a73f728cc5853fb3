// Compiled as code of each folder below the main window and of each folder above it, where it
// must not build: the whole window's header is out of sight there (those above see MainWindowBase.h).
#include "mainwindow/TABLEBROWSER.h"
