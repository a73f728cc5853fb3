/*
 * Turns launch requests, menu updates and quitting into calls of the virtual Event_ methods, run
 * through Guarded so that a std::exception from a handler does not unwind into Qt's event loop.
 * The object registers itself for instance() while it lives. The QApplication must exist first,
 * because the constructor connects to its aboutToQuit signal.
 */
#include "platform/ui/Application.h"

#include "platform/system/FolderItem.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/Window.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QApplication>

#include <new>

namespace platform {

namespace {
Application *theApplication = nullptr;
}

Application::Application()
{
    theApplication = this;
    // Quitting, however it comes about, raises Close once.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &Application::raiseClose);
}

Application::~Application()
{
    if (theApplication == this)
        theApplication = nullptr;
}

Application *Application::instance() { return theApplication; }

void Application::setMenuBar(MenuBar *bar)
{
    // The old bar's hook captures this object, so it is cleared before the bar is let go; null
    // only detaches.
    if (menuBar_)
        menuBar_->ApplicationEnableMenuItems = nullptr;
    menuBar_ = bar;
    if (menuBar_)
        menuBar_->ApplicationEnableMenuItems = [this] { Guarded([this] { Event_EnableMenuItems(); }); };
}

void Application::RaiseOpen()
{
    Guarded([&] { Event_Open(); });
}

void Application::LaunchRequest(const QStringList &files)
{
    if (files.isEmpty()) {
        Guarded([&] { Event_HandleAppleEvent(QStringLiteral("aevt"), QStringLiteral("oapp")); });
        return;
    }
    OpenDocuments(files);
}

void Application::OpenDocuments(const QStringList &files)
{
    if (files.isEmpty())
        return;
    Guarded([&] { Event_HandleAppleEvent(QStringLiteral("aevt"), QStringLiteral("odoc")); });
    // Each file has its own guard: if the first of three throws a std::exception, the other two
    // are still opened.
    for (const QString &path : files)
        Guarded([&] { Event_OpenDocument(FolderItem(path)); });
}

void Application::Reopen()
{
    Guarded([&] { Event_HandleAppleEvent(QStringLiteral("aevt"), QStringLiteral("rapp")); });
}

int Application::WindowCount()
{
    int count = 0;
    // Top-level widgets can also be menus or other popups, so only visible Window objects count.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            ++count;
    return count;
}

void Application::Guarded(const std::function<void()> &step)
{
    // bad_alloc derives from std::exception, so its handler must stand first to be reached.
    try {
        step();
    } catch (const std::bad_alloc &) {
        GuardedApplication::RefuseForMemory();
    } catch (const std::exception &error) {
        if (!Event_UnhandledException(error))
            qWarning("Unhandled error: %s", error.what());
    }
}

void Application::raiseClose()
{
    if (closeRaised_)
        return;
    // Set before the handler runs, so that a quit started inside Event_Close does not raise it
    // again.
    closeRaised_ = true;
    Guarded([this] { Event_Close(); });
}

} // namespace platform
