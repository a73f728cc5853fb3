#pragma once
// The seventeen names under which the content page offers a displayed text encoding, in the
// order every lookup compares them, and the lookup from a name to its encoding. A choice is
// always held as its name ("UTF8", "Win Cyrillic", "K018-R", ...); cell texts take the
// encoding by relabelling their bytes, never by conversion.
#include "platform/text/TextEncoding.h"

#include <QtCore/QString>

#include <span>

namespace EncodingNames {

struct Entry {
    const char *name;                     // as the popups show it
    platform::TextEncoding (*encoding)(); // the character set it stands for
};

// All seventeen, in lookup order.
std::span<const Entry> table();

// The encoding of the first name equal to `name` (letter case ignored, nothing trimmed); an
// invalid encoding (the runtime's Nil) for any other text, "-" and the empty text included.
platform::TextEncoding encodingNamed(const QString &name);

} // namespace EncodingNames
