/*
 * Keeps one page factory per tab for the whole program, which `install` fills and `make` calls for
 * each new window.
 */
#include "mainwindow/MainWindowPage.h"

#include "mainwindow/MainWindowBase.h"
#include "platform/system/RuntimeExceptions.h"

#include <array>
#include <utility>

namespace {
std::array<MainWindowPage::Factory, MainWindowPage::TabCount> &factories()
{
    // Built on the first call, with each slot an empty function until `install` fills it.
    static std::array<MainWindowPage::Factory, MainWindowPage::TabCount> installed;
    return installed;
}
} // namespace

// A second install for a tab replaces the first; `TabCount` itself throws std::out_of_range.
void MainWindowPage::install(Tab tab, Factory factory) { factories().at(tab) = std::move(factory); }

std::unique_ptr<MainWindowPage> MainWindowPage::make(Tab tab, MainWindowBase &window)
{
    const Factory &factory = factories().at(tab);
    return factory ? factory(window) : nullptr;
}

MainWindowPage *MainWindowPage::at(const MainWindowBase &window, Tab tab) { return window.pageAt(tab); }

void MainWindowPage::throwNoPage() { throw platform::NilObjectException(); }
