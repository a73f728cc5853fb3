#pragma once
// Tests that draw at a device pixel ratio run their own program again with QT_SCALE_FACTOR set
// (Qt reads it only at start-up): the run at one ratio does the checks, the run without one
// starts those runs and reads their outcome.
#include <QtCore/QString>

namespace RatioRuns {

// The ratio this run was started at; empty for the run that starts the others.
QString startedRatio();

// Runs this program at 1.5 and 2 device pixels per point, each with `filter`, and expects each
// run to pass with `passedTest` (its last test's name) among what it reports.
void expectEachRatioPasses(const QString &filter, const QString &passedTest, int timeoutMs);

} // namespace RatioRuns
