#pragma once
// What the import wizard shows of a data file before an import, read in one go on any thread:
// the encoding, found from all of the file's bytes (the import reads the file in it), the record
// delimiter, the names of the first line's fields that can be listed
// and the number of its fields. A first line longer than the sample of ImportFileHead is read
// on only while the memory budget allows the line, its decoded text and its fields' bounds; a
// longer one is refused (`TooLong`), and so is one whose memory the system will not give.
//
//   run: encoding read --> head read --(line end or end of file)--> fields read --> Read
//          |-- cannot be opened --> Unreadable;  beyond the budget --> TooLong;  cancelled --> Cancelled
#include "importexport/ImportTextEncoding.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>

class ImportFirstLineRead {
public:
    enum class Outcome { Read, Unreadable, TooLong, Cancelled };

    // `listed`: how many field names to keep at most. `cancelled` may be set from any thread.
    static ImportFirstLineRead run(const QString &path, char separator, const QByteArray &escape, qsizetype listed,
                                   const std::atomic<bool> &cancelled);
    // Whether the file is small enough to be read through for its encoding in a moment and its
    // first line ends within its first few kilobytes (or the file does): such a file is read on
    // whichever thread asks.
    static bool isQuickToRead(const QString &path);

    Outcome outcome = Outcome::Unreadable;
    ImportTextEncoding::Reading encoding;
    QString recordDelimiter;
    QStringList names;
    qsizetype fieldCount = 0;

private:
    void readFields(const QByteArray &text, char separator, const QByteArray &escape, qsizetype listed,
                    const std::atomic<bool> &cancelled);
};
