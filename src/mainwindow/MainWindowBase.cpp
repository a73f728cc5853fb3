#include "mainwindow/MainWindowBase.h"

#include "core/SuperDatabaseClass.h"
#include "mainwindow/MainWindowPage.h"

MainWindowBase::MainWindowBase() = default;

MainWindowBase::~MainWindowBase() = default;
