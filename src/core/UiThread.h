#pragma once
// Work that must run on the user-interface thread (widgets, beeps, message boxes) may be
// requested from a background task's thread: there it is queued to the UI thread instead of
// run in place. Called on the UI thread, it runs at once.
#include <functional>

class QObject;

// True on the thread that runs the application's event loop (or before an application exists).
bool isUiThread();
// Runs `work` now on the UI thread, else queues it there. With a `context`, queued work is
// dropped when the context is destroyed before it runs.
void runOnUiThread(QObject *context, std::function<void()> work);
