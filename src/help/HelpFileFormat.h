#pragma once
// The help text file's line format, read and written without any window.
//
// Lines are split at LF alone. "MAIN TOPIC: title", "SUBTOPIC: title" and "DETAIL: text"
// (keywords in any case; the one character after the colon is dropped) make the topics and
// their texts; any other line is ignored. Detail lines pair with topic lines by position
// only. A subtopic's row text is its title behind three blanks. Inside a text, CR is the
// line break; the file writes it as "|".
#include <QtCore/QStringList>

class HelpFileFormat {
public:
    // The topic rows and the texts, in file order (the two lists may differ in length).
    struct Topics {
        QStringList topics;
        QStringList contents;
    };

    static Topics parse(const QString &text);
    // Two lines per row (topic, then its detail), joined by LF with no final line end.
    // OutOfBoundsException when `contents` has fewer elements than `topics`.
    static QString write(const QStringList &topics, const QStringList &contents);

    // A subtopic row is one whose text begins with three blanks.
    static bool isSubtopic(const QString &row);
    static const QString &subtopicIndent();
};
