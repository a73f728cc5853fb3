#include "mainwindow/MainWindowBase.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowPage.h"
#include "mainwindow/TableNameLists.h"

MainWindowBase::MainWindowBase() = default;

MainWindowBase::~MainWindowBase() = default;

void MainWindowBase::propagatetablenames() { TableNameLists::of(*this).propagatetablenames(); }
