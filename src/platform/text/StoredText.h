#pragma once
// Text exactly as SQLite stores it. SQLite keeps names and SQL as bytes and never checks that
// they are UTF-8: older tools wrote names in Latin-1 bytes. Read as UTF-8 with replacement
// characters, two such names may read alike ("Gr\xF6\xDF" and "Gr\xFC\xDF" both "Gr\uFFFD\uFFFD")
// and a statement written back would not hold the stored bytes. storedText keeps every byte that
// is no UTF-8 as a code unit of its own (U+DC80 + the byte, a lone low surrogate that no UTF-8
// text decodes to), so names compare as their bytes do; storedBytes gives the bytes back, and
// every statement is handed to SQLite through it.
#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace platform {

// The bytes' UTF-8 text, each byte that is not part of a well-formed UTF-8 sequence kept as
// U+DC80 + the byte.
QString storedText(const QByteArray &bytes);
// The inverse of storedText: UTF-8, with each such kept byte written back as itself.
QByteArray storedBytes(const QString &text);
// A stored text as the user sees it: its bytes read as UTF-8, replacement characters where they
// are no UTF-8.
QString shownText(const QString &stored);
// A stored text as (part of) a file's name that saves and reads well: each kept byte as the
// Latin-1 letter it stands for (older tools wrote such names in Latin-1), or the replacement
// mark where that is a control character, and each "/" (which would name a folder) as "_".
QString fileNameText(const QString &stored);
// Whether two names are one as SQLite compares them: ASCII letters without case, every other
// character (and every kept byte) as it is.
bool sameName(const QString &a, const QString &b);
// Whether `text` keeps bytes that are no UTF-8 (see storedText).
bool holdsUndecodedBytes(const QString &text);
// The length of the well-formed UTF-8 sequence at `at` (1 to 4), or 0 when the byte there
// starts none: overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
int utf8SequenceLength(QByteArrayView bytes, qsizetype at);

} // namespace platform
