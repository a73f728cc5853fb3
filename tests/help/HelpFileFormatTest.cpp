// The help text's line format: what a file's lines turn into (topics, subtopics, texts), and
// what the writer makes of a model, including the round trip of line breaks.
#include "help/HelpFileFormat.h"
#include "platform/system/RuntimeExceptions.h"

#include <gtest/gtest.h>

namespace {
// A text in memory breaks its lines with a CR, while the file spells the same break as a bar.
const QString CR(QChar(13));

// The two lists are filled independently and may differ in length: two topics and one DETAIL line
// give two titles and one text, which then belongs to the first title.
struct ParseCase {
    const char *what;
    QString text;
    QStringList topics;
    QStringList contents;
};

TEST(HelpFileFormat, ParsesLinesIntoTopicsAndTexts)
{
    // The character after the colon is dropped whatever it is, so "MAIN TOPIC:Title" gives "itle".
    // A subtopic is marked by three leading blanks in its title, so "SUBTOPIC:x" leaves those
    // blanks alone.
    const ParseCase cases[] = {
        {"empty text", "", {}, {}},
        {"main topic, subtopic, details",
         "MAIN TOPIC: Intro\nDETAIL: hello\nSUBTOPIC: Deeper\nDETAIL: more",
         {"Intro", "   Deeper"},
         {"hello", "more"}},
        {"keywords in any case", "main topic: A\nSubTopic: B\ndetail: x\nDeTaIl: y", {"A", "   B"}, {"x", "y"}},
        {"no blank after the keyword drops a character", "MAIN TOPIC:Title\nSUBTOPIC:x", {"itle", "   "}, {}},
        {"bare keyword gives an empty title", "MAIN TOPIC:", {""}, {}},
        {"other lines are ignored", "\n  MAIN TOPIC: indented\nremark\nMAIN TOPIC: A", {"A"}, {}},
        {"CR LF keeps the CR", "MAIN TOPIC: A\r\nDETAIL: x\r", {"A" + CR}, {"x" + CR}},
        {"details pair by position", "MAIN TOPIC: A\nMAIN TOPIC: B\nDETAIL: x", {"A", "B"}, {"x"}},
        {"detail before the first topic", "DETAIL: x\nMAIN TOPIC: A", {"A"}, {"x"}},
        {"bar becomes a line break", "MAIN TOPIC: A\nDETAIL: one|two", {"A"}, {"one" + CR + "two"}},
        {"non-ASCII titles count characters", "MAIN TOPIC: Überblick\nDETAIL: é", {"Überblick"}, {"é"}},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.what);
        const HelpFileFormat::Topics parsed = HelpFileFormat::parse(c.text);
        EXPECT_EQ(parsed.topics, c.topics);
        EXPECT_EQ(parsed.contents, c.contents);
    }
}

TEST(HelpFileFormat, WritesTwoLinesPerRowWithoutFinalLineEnd)
{
    struct WriteCase {
        const char *what;
        QStringList topics, contents;
        QString file;
    };
    // The writer tells a subtopic by its leading blanks and trims them off, because the parser
    // puts three back.
    const WriteCase cases[] = {
        {"empty model", {}, {}, ""},
        {"one topic, empty text", {"A"}, {""}, "MAIN TOPIC: A\nDETAIL: "},
        {"subtopic trimmed, CR as bar",
         {"   Sub  ", "B"},
         {"one" + CR + "two", "b"},
         "SUBTOPIC: Sub\nDETAIL: one|two\nMAIN TOPIC: B\nDETAIL: b"},
        {"extra texts are not written", {"A"}, {"a", "orphan"}, "MAIN TOPIC: A\nDETAIL: a"},
        {"empty title", {""}, {"x"}, "MAIN TOPIC: \nDETAIL: x"},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HelpFileFormat::write(c.topics, c.contents), c.file);
    }
}

TEST(HelpFileFormat, WriterRefusesFewerTextsThanTopics)
{
    // Topic "B" is row 1 and there is no text at index 1, so the call throws. The opposite
    // mismatch, more texts than topics, passes without an error.
    EXPECT_THROW(HelpFileFormat::write({"A", "B"}, {"a"}), platform::OutOfBoundsException);
}

TEST(HelpFileFormat, WrittenFileReadsBackTheSameModel)
{
    // Titles must already have the shape the parser gives them: "   Sub  " would come back without
    // its trailing blanks.
    const QStringList topics = {"Start", "   Open", "   Create", "Search"};
    const QStringList contents = {"a" + CR + "b", "", "c", "x" + CR + CR + "y"};
    const auto parsed = HelpFileFormat::parse(HelpFileFormat::write(topics, contents));
    EXPECT_EQ(parsed.topics, topics);
    EXPECT_EQ(parsed.contents, contents);
}
} // namespace
