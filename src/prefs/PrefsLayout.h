#pragma once
// The current layout of the preferences file as lists of lines, apart from the file itself:
// the writer builds the lines from the settings, the reader applies read lines to the
// settings. Kept apart from the file handling so that each can be checked line by line.
#include <QtCore/QStringList>

#include <cstdint>

namespace Prefsmodule {

// Lines 1 to 26 and the tail, from the current settings. On a first save (the folder did not
// exist yet) lines 14 and 19 carry their fixed first-run texts. Connection lines carry an
// empty password field: passwords go to the password store.
QStringList preferenceslines(bool firstsave);

// Applies the lines of a file of the current layout (version line first) to the settings.
// Missing lines leave their settings as they are. Each field is checked against what it may
// hold first: a field that does not hold it leaves its setting as it is too, and its name (as
// the file writes it) is in the list returned; empty when every field was read.
QStringList applycurrentlayout(const QStringList &lines);

// The reader that handles files of `version` (a version number as versionnumber gives it).
using PrefsReader = void (*)();
PrefsReader readerforversion(int64_t version);

} // namespace Prefsmodule
