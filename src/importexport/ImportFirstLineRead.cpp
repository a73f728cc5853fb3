#include "importexport/ImportFirstLineRead.h"

#include "importexport/DelimitedTextReader.h"
#include "importexport/ImportFileHead.h"
#include "platform/memory/MemoryBudget.h"

#include <QtCore/QFile>

#include <algorithm>
#include <new>

namespace {
constexpr qint64 kShortLine = 64 * 1024;
// A file read through for its encoding on the user-interface thread: a few milliseconds' work.
constexpr qint64 kQuickFile = 16 << 20;
// Reading on to n bytes holds the bytes read, their decoded text and the room both grow into.
constexpr qint64 kBytesHeldPerByteRead = 3;
// Reading the fields holds the text and a copy of the line's bytes, and one end offset per field.
constexpr qint64 kBytesHeldPerByteParsed = 2;

bool budgetAllows(qint64 bytes) { return platform::MemoryBudget::ForLoad().Allows(bytes); }
} // namespace

bool ImportFirstLineRead::isQuickToRead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // the read fails at once
    if (file.size() > kQuickFile)
        return false;
    const QByteArray start = file.read(kShortLine);
    return file.atEnd() || start.contains('\n') || start.contains('\r');
}

ImportFirstLineRead ImportFirstLineRead::run(const QString &path, char separator, const QByteArray &escape,
                                             qsizetype listed, const std::atomic<bool> &cancelled)
{
    ImportFirstLineRead read;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return read;
        read.encoding = ImportTextEncoding::read(file, separator, escape, [&] { return cancelled.load(); });
        if (cancelled || file.error() != QFileDevice::NoError) {
            read.outcome = cancelled ? Outcome::Cancelled : Outcome::Unreadable;
            return read;
        }
        const ImportFileHead head = ImportFileHead::read(path, read.encoding, [&](qint64 bytes) {
            return !cancelled && budgetAllows(kBytesHeldPerByteRead * bytes);
        });
        if (!head.readable)
            return read;
        read.recordDelimiter = head.recordDelimiter();
        if (head.stopped) {
            read.outcome = cancelled ? Outcome::Cancelled : Outcome::TooLong;
            return read;
        }
        read.readFields(head.text, separator, escape, listed, cancelled);
    } catch (const std::bad_alloc &) {
        read = {};
        read.outcome = Outcome::TooLong;
    }
    return read;
}

void ImportFirstLineRead::readFields(const QByteArray &text, char separator, const QByteArray &escape, qsizetype listed,
                                     const std::atomic<bool> &cancelled)
{
    if (text.size() > ImportFileHead::kSample) {
        const qint64 fields = qint64(std::count(text.cbegin(), text.cend(), separator)) + 1;
        if (!budgetAllows(kBytesHeldPerByteParsed * text.size() + qint64(sizeof(qsizetype)) * fields)) {
            outcome = Outcome::TooLong;
            return;
        }
    }
    DelimitedTextReader::FirstLine line =
        DelimitedTextReader::firstLine(text, separator, escape, listed, [&] { return cancelled.load(); });
    if (cancelled) {
        outcome = Outcome::Cancelled;
        return;
    }
    names = std::move(line.names);
    fieldCount = line.fieldCount;
    outcome = Outcome::Read;
}
