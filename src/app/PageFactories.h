#pragma once
// Gives the main window the makers of the page objects it owns, its menu commands and the start
// of its server statements' tasks (the pages, the tasks and the application stand above the
// window, so the window cannot name them itself). Runs before the first window is made.
void installPageFactories();
