#pragma once
// Gives the main window the makers of the page objects it owns and its menu commands (the pages
// and the application stand above the window, so the window cannot name them itself). Runs
// before the first window is made.
void installPageFactories();
