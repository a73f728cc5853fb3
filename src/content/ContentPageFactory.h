#pragma once
// Makes the Content page object of a new main window; the application installs it, so that
// nothing outside this folder needs the page's class.
#include <memory>

class MainWindowPage;
class MainWindowBase;

std::unique_ptr<MainWindowPage> makeContentPage(MainWindowBase &window);
