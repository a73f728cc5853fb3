#pragma once
// Ends a test program whose test is stuck, so that a failing test ends in its own time instead of
// holding a CI run to ctest's limit: when the user-interface thread has handled no event for
// `stillSeconds` (work that never returns, a value laid out for minutes), or the test has run for
// `caseSeconds`, it prints the test's name, what it was doing and why it is ended, and exits.
// The test says what it does with `step` (the waits do); the watch runs from `begin` to `end`.
// Every test program watches each of its tests (the test main begins a watch per test, the case
// limit alone, since a unit test may work without turning the event loop): a test that has failed
// gets `kSecondsAfterFailure` more to end, so that a failure followed by a wait that never ends
// (a socket read from a server that is gone) ends the program at once with the test's name.
#include <QtCore/QString>

#include <source_location>

namespace StuckTestWatch {

// A `stillSeconds` of 0 leaves the user-interface thread unwatched.
void begin(int stillSeconds = 60, int caseSeconds = 300);
// The test has failed: it ends within kSecondsAfterFailure (QS_STUCK_AFTER_FAILURE_S may set
// another time) or the program is ended.
void failed();
inline constexpr int kSecondsAfterFailure = 60;
void end();
// What the test does now ("waiting at X.cpp:12 up to 10000 ms"), kept for the report.
void step(const QString &what);
// "File.cpp:LINE" of a place in the tests.
QString place(const std::source_location &where);

} // namespace StuckTestWatch
