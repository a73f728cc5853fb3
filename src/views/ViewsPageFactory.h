#pragma once
// Makes the Views page object of a new main window; the application installs it, so that
// nothing outside this folder needs the page's class.
#include <memory>

class MainWindowPage;
class MainWindowBase;

std::unique_ptr<MainWindowPage> makeViewsPage(MainWindowBase &window);
