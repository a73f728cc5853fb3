#include "mainwindow/WindowPart.h"

#include "mainwindow/TABLEBROWSER.h"

const std::vector<std::unique_ptr<WindowPart>> &WindowPart::partsOf(const TABLEBROWSER &window)
{
    return window.windowparts;
}

WindowPart &WindowPart::adopt(TABLEBROWSER &window, std::unique_ptr<WindowPart> part)
{
    window.windowparts.push_back(std::move(part));
    return *window.windowparts.back();
}
