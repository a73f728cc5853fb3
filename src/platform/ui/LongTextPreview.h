#pragma once
// What a text area shows of a text too long to lay out: its first lines, each cut short, and a
// line that says how long the whole is and that it is kept. Qt lays a line out whole, and a
// line of megabytes takes minutes on the interface thread.
#include <QtCore/QString>

namespace platform::LongTextPreview {

// Whether `text` is longer than `characters` in all or has a line longer than `lineLength`.
bool tooLongToLayOut(const QString &text, qsizetype characters, qsizetype lineLength);

// The start of `text` as shown in its place.
QString shown(const QString &text);

} // namespace platform::LongTextPreview
