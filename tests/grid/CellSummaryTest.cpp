// What a list cell shows of a long text or a BLOB, and the whole value the viewer gets back.
#include "grid/CellSummary.h"

#include <gtest/gtest.h>

namespace {

TEST(CellSummary, BlobsShowTheirFirstBytesInHexMarkedAsBinary)
{
    const struct {
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {QByteArray(), QStringLiteral("[BLOB 0 bytes]")},
        {QByteArray("A"), QStringLiteral("[BLOB 1 byte] 41")},
        {QByteArray("\xFF\xD8\x00J", 4), QStringLiteral("[BLOB 4 bytes] FF D8 00 4A")},
        {QByteArray(49, '\x01'), QStringLiteral("[BLOB 49 bytes] ") + QStringLiteral("01 ").repeated(47) +
                                     QStringLiteral("01") + QChar(0x2026)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CellSummary::blobText(c.bytes), c.shown);
        EXPECT_EQ(CellSummary::fullText(c.shown, c.bytes, true), QString::fromLatin1(c.bytes.toHex(' ').toUpper()));
        EXPECT_EQ(CellSummary::shownBlob(c.shown, c.bytes), c.bytes);
    }
    // A text that reads like a summary is a text: its own bytes are not what it summarises.
    const QString lookalike = QStringLiteral("[BLOB 1 byte] 41");
    EXPECT_EQ(CellSummary::shownBlob(lookalike, lookalike.toUtf8()), std::nullopt);
    EXPECT_EQ(CellSummary::shownBlob(QStringLiteral("A"), QByteArray("A")), std::nullopt);
}

TEST(CellSummary, LongTextsShowTheirStartAndGiveBackTheWhole)
{
    const QString fits(CellSummary::kShownCharacters, u'a');
    EXPECT_EQ(CellSummary::shownText(fits), fits);
    const QString longText = fits + QStringLiteral("b");
    const QString shown = CellSummary::shownText(longText);
    EXPECT_EQ(shown, fits + QChar(0x2026));
    EXPECT_EQ(CellSummary::fullText(shown, longText.toUtf8(), true), longText);
    // A cut never splits a character outside the basic plane.
    const QString wide = QString(CellSummary::kShownCharacters - 1, u'a') + QStringLiteral("\U0001F600") + u'z';
    EXPECT_EQ(CellSummary::shownText(wide), QString(CellSummary::kShownCharacters - 1, u'a') + QChar(0x2026));
    // A cell without kept bytes, or whose text is its value, is its own whole value.
    EXPECT_EQ(CellSummary::fullText(QStringLiteral("x"), QByteArray(), false), QStringLiteral("x"));
    EXPECT_EQ(CellSummary::fullText(QStringLiteral("[BLOB 1 byte] 41"), QByteArray("B"), true),
              QStringLiteral("[BLOB 1 byte] 41"));
}

} // namespace
