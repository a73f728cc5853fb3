#pragma once
// The classes of the main window's three non-visual controls: the start-up timer `Timer1`,
// the copy-flash timer `Timer2` and the dump runner `DumpShell`, each linked weakly to the
// window that owns it.
#include "mainwindow/NonVisualControl.h"
#include "mainwindow/SQLiteDumpShell.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/system/Timer.h"

class TABLEBROWSER::_wrapper_Timer1 : public NonVisualControl<platform::Timer> {};
class TABLEBROWSER::_wrapper_Timer2 : public NonVisualControl<platform::Timer> {};
class TABLEBROWSER::_wrapper_DumpShell : public NonVisualControl<SQLiteDumpShell> {};
