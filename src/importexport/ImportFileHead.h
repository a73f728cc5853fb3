#pragma once
// The start of a data file as the import wizard looks at it before an import: its text up to
// and including the first line end (all of it when it has none), decoded to UTF-8 from the
// encoding found for the whole file. The field names, the delimiter
// guess and the field count are all read from this text, so a UTF-16 file shows its names.
#include "importexport/ImportTextEncoding.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

class ImportFileHead {
public:
    // Asked before a first line longer than the sample is read on to `bytes` bytes of the
    // file; false stops the read there (`stopped`).
    using MayReadOn = std::function<bool(qint64 bytes)>;

    static ImportFileHead read(const QString &path, const ImportTextEncoding::Reading &encoding,
                               const MayReadOn &mayReadOn = {});
    // The bytes read at once, before any question.
    static constexpr qint64 kSample = 4 << 20;

    // The name of the line end the first line ends with: CR, LF or CRLF (LF when there is
    // only one line).
    QString recordDelimiter() const;

    bool readable = false;
    bool stopped = false;
    QByteArray text;
};
