#pragma once
// Ends a test program whose test is stuck, so that a failing test ends in its own time instead of
// holding a CI run to ctest's limit: when the user-interface thread has handled no event for
// `stillSeconds` (work that never returns, a value laid out for minutes), or the test has run for
// `caseSeconds`, it prints the test's name, what it was doing and why it is ended, and exits.
// The test says what it does with `step` (the waits do); the watch runs from `begin` to `end`.
#include <QtCore/QString>

#include <source_location>

namespace StuckTestWatch {

void begin(int stillSeconds = 60, int caseSeconds = 300);
void end();
// What the test does now ("waiting at X.cpp:12 up to 10000 ms"), kept for the report.
void step(const QString &what);
// "File.cpp:LINE" of a place in the tests.
QString place(const std::source_location &where);

} // namespace StuckTestWatch
