// The help file as the help window reads it (UTF-8 text). Oracle: topics read from a file,
// written as the topic editor saves them and read again, are the same topics with the same
// texts, and writing them once more gives the same file.
#include "FuzzCheck.h"
#include "help/HelpFileFormat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(bytes), qsizetype(size));
    const HelpFileFormat::Topics read = HelpFileFormat::parse(text);
    if (read.contents.size() < read.topics.size()) // the editor refuses to save such a file
        return 0;
    const QString saved = HelpFileFormat::write(read.topics, read.contents);
    const HelpFileFormat::Topics again = HelpFileFormat::parse(saved);
    fuzzCheck(again.topics.size() == read.topics.size(), "every topic saved comes back",
              QString::number(read.topics.size()), QString::number(again.topics.size()));
    fuzzCheck(again.contents == read.contents.mid(0, read.topics.size()), "every topic's text comes back",
              read.contents.join(QLatin1Char('\n')), again.contents.join(QLatin1Char('\n')));
    fuzzCheck(HelpFileFormat::write(again.topics, again.contents) == saved, "a saved file saves the same", saved,
              HelpFileFormat::write(again.topics, again.contents));
    return 0;
}
