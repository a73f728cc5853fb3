#pragma once
// The line layouts of the preferences files that older versions wrote, as data. Each layout
// lists its positional lines from line 3 on (line 1 is the version, line 2 the autocommit line
// or, in the oldest files, a credentials line) and the choices in which its reader differs
// from the others. LegacyPrefsReaders.cpp runs one reading procedure over these tables.
#include <QtCore/QString>

#include <cstdint>
#include <limits>
#include <span>

namespace Prefsmodule {

// What a positional line's value does to its setting.
enum class LegacyLineKind {
    Skip,       // read and passed over (a setting no longer kept)
    Text,       // stored unchanged
    Number,     // the leading number, truncated toward zero; 0 when there is none
    TwoWayFlag, // True when the value is "yes", else False
    OneWayFlag, // True when the value is "yes"; any other value leaves it
    NotYesFlag, // True when the value is anything but "yes"; "yes" leaves it
    WindowPosition,
    RecentItems,
    Ding, // "no" turns the success sound off and checks File > Don't Ding
};

struct LegacyLine {
    const char *name; // the setting's name, as the file writes it
    // What the value may hold (the checks the current layout's reader makes): a value that does
    // not hold it leaves the setting as it is, and the line is told as damaged.
    bool (*holds)(const QString &value);
    LegacyLineKind kind;
    QString *text = nullptr;
    int64_t *number = nullptr;
    bool *flag = nullptr;
    // The line exists only in files whose version number is above this.
    int64_t after = std::numeric_limits<int64_t>::min();
};

// How the recent-items line names its files.
enum class RecentItemsForm {
    VolumePaths, // "Volume:folder:file", the oldest form
    PosixPaths,  // "/folder/file"; pieces holding ":" are passed over
    ShellPaths,  // as the store writes them (backslash escapes); pieces holding ":" passed over
};

struct LegacyLayout {
    int64_t upto;                      // highest version number of the layout's range
    std::span<const LegacyLine> lines; // line 3 onward, in file order
    bool readsautocommit;              // line 2 is a "YES" flag; otherwise its value is ignored (True)
    bool readsoldcredentials;          // below 138: line 2 holds the Base64 user name line
    bool autocommitnotice;             // shows the autocommit notice for versions 144 to 196
    RecentItemsForm recentform;
    bool readsconnections; // "Connection" tail lines are read (else passed over)
    bool restoresbreaks;   // "\r" in queries becomes a line break again
    bool catchall;         // faults end the reading with the "OpenWindow1" messages
};

// The layout of each legacy reader, by the version number the reader is chosen for.
const LegacyLayout &legacylayout(int64_t version);

} // namespace Prefsmodule
