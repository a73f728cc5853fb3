/*
 * Backs the templates of WindowPart: new parts go to the end of the window's list, so lookups meet
 * older ones first.
 */
#include "mainwindow/WindowPart.h"

#include "mainwindow/MainWindowBase.h"

const std::vector<std::unique_ptr<WindowPart>> &WindowPart::partsOf(const MainWindowBase &window)
{
    return window.windowparts;
}

WindowPart &WindowPart::adopt(MainWindowBase &window, std::unique_ptr<WindowPart> part)
{
    window.windowparts.push_back(std::move(part));
    return *window.windowparts.back();
}
