// The picture accessors: every picture is in the Resources folder, each accessor builds its
// picture by its kind once and hands out that object, and missing files are retried quietly.
#include "BuildPaths.h"
#include "ResourcesFixture.h"
#include "resources/Pictures.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The pointers lead into the catalogue's own entries, so the map is usable only while those stay
// in place. Entries sharing a name fall onto one key, the later replacing the earlier, which
// leaves the map smaller than the catalogue.
std::map<QString, const PictureEntry *> byName()
{
    std::map<QString, const PictureEntry *> out;
    for (const PictureEntry &entry : pictureCatalog())
        out[QString::fromLatin1(entry.name)] = &entry;
    return out;
}

// The two predicates overlap: TransparentMasked answers true to both, so a picture of that kind
// has to pass the mask checks and the transparency check.
bool isMasked(PictureKind kind) { return kind == PictureKind::Masked || kind == PictureKind::TransparentMasked; }
bool isTransparent(PictureKind kind)
{
    return kind == PictureKind::Transparent || kind == PictureKind::TransparentMasked;
}

} // namespace

TEST(PictureCatalogue, EveryPictureLoadsFromTheResourcesFolderByItsKind)
{
    // Pictures are cached across tests in one process. Forgetting them first makes each accessor
    // below load its file again rather than hand out an object an earlier test built.
    PictureSlot::forgetAll();
    const auto names = byName();
    // Two entries with one name among 106 would give 105 keys and fail here, before a mask lookup
    // could land on the wrong entry.
    ASSERT_EQ(names.size(), pictureCatalog().size()) << "names are unique";
    for (const PictureEntry &entry : pictureCatalog()) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(QS_RESOURCES_DIR "/") + QLatin1String(entry.name) +
                                      QStringLiteral(".png")));
        const platform::PicturePtr picture = entry.accessor();
        ASSERT_NE(picture, nullptr);
        EXPECT_GT(picture->Width(), 0);
        EXPECT_EQ(picture->Transparent, isTransparent(entry.kind) ? 1 : 0);
        EXPECT_EQ(picture->HasMask(), isMasked(entry.kind));
        if (isMasked(entry.kind)) {
            // Checked with ASSERT because names.at() throws on an unknown name. A failed ASSERT
            // leaves the test at once and skips the closing forgetAll; the other tests do their
            // own forgetting at the start, so they don't depend on it.
            ASSERT_TRUE(names.count(QLatin1String(entry.mask)));
            // The mask is itself a catalogue entry and is fetched through its own accessor, so its
            // size is compared as a picture in its own right.
            const platform::PicturePtr mask = names.at(QLatin1String(entry.mask))->accessor();
            ASSERT_NE(mask, nullptr);
            EXPECT_EQ(mask->Width(), picture->Width()) << "a mask has the size of the pictures it serves";
            EXPECT_EQ(mask->Height(), picture->Height());
        }
    }
    // An exact count: adding or removing a catalogue entry means changing this number too.
    EXPECT_EQ(pictureCatalog().size(), 106u);
    PictureSlot::forgetAll();
}

TEST(PictureCatalogue, MasksCutOnlyWhatThePicturesOwnOutlineLeavesOut)
{
    // Each masked picture shows exactly where its file is opaque: the mask file matches the
    // picture, so composing it changes nothing a viewer sees, and its corners stay clear.
    PictureSlot::forgetAll();
    for (const PictureEntry &entry : pictureCatalog()) {
        if (!isMasked(entry.kind))
            continue;
        SCOPED_TRACE(entry.name);
        const platform::PicturePtr picture = entry.accessor();
        const QImage shown = picture->Image();
        // Image() is the picture as composed with its mask, Pixels() the picture as loaded. The
        // loop reads both at the same coordinates, so it relies on their sizes being equal.
        const QImage stored = picture->Pixels();
        int differences = 0;
        // A pixel counts as a difference when the file shows it at least partly, the composed
        // alpha is not the stored one, and it is not opaque white. Stored 0x80102030 shown with
        // alpha 0 counts; stored 0xFFFFFFFF shown with alpha 0 does not, so a mask may cut away a
        // white background.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (qAlpha(stored.pixel(x, y)) > 0 && qAlpha(shown.pixel(x, y)) != qAlpha(stored.pixel(x, y)) &&
                    stored.pixel(x, y) != 0xFFFFFFFFu)
                    ++differences;
        EXPECT_EQ(differences, 0);
        // The top-left pixel stands for the corners, so a masked picture has to be clear there.
        EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << "the corner is cut";
    }
    PictureSlot::forgetAll();
}

TEST_F(ResourcesFolderTest, EachCallReturnsTheSameObjectAndReadsNoFileAgain)
{
    useFolderWith(
        {QStringLiteral("greenCheckmark.png"), QStringLiteral("greenCheckmarkmask.png"), QStringLiteral("nulpic.png")});
    const platform::PicturePtr first = greenCheckmark();
    ASSERT_NE(first, nullptr);
    // The first call loads both files, the picture before its mask; the order matters in this
    // comparison.
    EXPECT_EQ(reads, QStringList({QStringLiteral("greenCheckmark.png"), QStringLiteral("greenCheckmarkmask.png")}));
    reads.clear();
    EXPECT_EQ(greenCheckmark(), first);
    EXPECT_EQ(greenCheckmark(), first);
    // Whichever of the two calls runs first loads the file and the other gets the cached object,
    // so a single read is expected below.
    EXPECT_EQ(nulpic(), nulpic());
    EXPECT_EQ(reads, QStringList({QStringLiteral("nulpic.png")})) << "the mask is not asked for again";
}

TEST_F(ResourcesFolderTest, MissingFileGivesNoPictureIsRetriedAndNeverReported)
{
    useFolderWith({});
    EXPECT_EQ(nulpic(), nullptr);
    EXPECT_EQ(nulpic(), nullptr);
    EXPECT_EQ(footerPopupleft(), nullptr);
    // The observer hears of attempts, including those that find no file: three calls, three
    // entries. A null result is therefore not cached, unlike a loaded picture.
    EXPECT_EQ(reads, QStringList({QStringLiteral("nulpic.png"), QStringLiteral("nulpic.png"),
                                  QStringLiteral("footerPopupleft.png")}))
        << "each call looks again; the name keeps its case";

    // The file turns up later in the run: the next call finds it.
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QS_RESOURCES_DIR "/nulpic.png"), folder.filePath(QStringLiteral("nulpic.png"))));
    EXPECT_NE(nulpic(), nullptr);
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_EQ(ScriptedUI::instance().beeps, 0);
}

TEST_F(ResourcesFolderTest, MaskedPictureWithoutItsFileDoesNotAskForItsMask)
{
    // Only the mask is present, so a loader that began with the mask would show up in the reads.
    useFolderWith({QStringLiteral("commitmask.png")});
    EXPECT_EQ(commit(), nullptr);
    EXPECT_EQ(commit(), nullptr);
    EXPECT_EQ(reads, QStringList({QStringLiteral("commit.png"), QStringLiteral("commit.png")}));
}

TEST_F(ResourcesFolderTest, MaskedPictureWithoutItsMaskFileKeepsThePictureAsLoaded)
{
    useFolderWith({QStringLiteral("logo64.png")});
    const platform::PicturePtr logo = logo64();
    ASSERT_NE(logo, nullptr);
    // Comparing two QImages compares their contents, so this holds only if composing changed no
    // pixel.
    EXPECT_EQ(logo->Image(), logo->Pixels()) << "an empty mask leaves the picture as it is";
    EXPECT_EQ(reads, QStringList({QStringLiteral("logo64.png"), QStringLiteral("logo64mask.png")}));
    reads.clear();

    // Even once the mask file exists, the picture is not composed again.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QS_RESOURCES_DIR "/logo64mask.png"),
                            folder.filePath(QStringLiteral("logo64mask.png"))));
    // What is cached is the picture, mask or no mask. A missing picture file is looked for again
    // at each call, a missing mask file is not once its picture exists.
    EXPECT_EQ(logo64(), logo);
    EXPECT_TRUE(reads.isEmpty());
}

TEST_F(ResourcesFolderTest, SharedMaskIsLoadedOnceAndEachPictureComposedOnItsOwn)
{
    useFolderWith({QStringLiteral("greenCheckmark.png"), QStringLiteral("whiteCheckmark.png"),
                   QStringLiteral("greenUnCheckmark.png"), QStringLiteral("greenCheckmarkmask.png")});
    // Declarators in one declaration are initialised left to right, so green loads the shared mask
    // and the other two find it cached.
    const auto green = greenCheckmark(), white = whiteCheckmark(), unchecked = greenUnCheckmark();
    EXPECT_EQ(reads.count(QStringLiteral("greenCheckmarkmask.png")), 1);
    // One mask file is read, yet each picture has to hold a mask of its own.
    EXPECT_NE(green->Mask(), white->Mask());
    EXPECT_NE(white->Mask(), unchecked->Mask());
    EXPECT_EQ(greenCheckmarkmask(), greenCheckmarkmask());
}

TEST_F(ResourcesFolderTest, TransparentAndMaskedPictureKeepsBothSteps)
{
    useFolderWith(
        {QStringLiteral("acommiton.png"), QStringLiteral("acommitoff.png"), QStringLiteral("acommitonmask.png")});
    const auto on = acommiton(), off = acommitoff();
    ASSERT_TRUE(on && off);
    // Both pictures use acommitonmask.png but differ in kind: the first is transparent as well as
    // masked, the second only masked.
    EXPECT_EQ(on->Transparent, 1);
    EXPECT_EQ(off->Transparent, 0);
    EXPECT_TRUE(on->HasMask() && off->HasMask());
    EXPECT_EQ(reads.count(QStringLiteral("acommitonmask.png")), 1);
}

TEST_F(ResourcesFolderTest, BuildingTheToolbarReadsEachFileOnceInItsOrder)
{
    QStringList all;
    for (const PictureEntry &entry : pictureCatalog())
        all << QString::fromLatin1(entry.name) + QStringLiteral(".png");
    useFolderWith(all);
    // The toolbar asks for its ten icons in the order of its items.
    for (auto accessor : {menudbpopuplite, contentmenubutton, viewsmenubutton, customquerymenubutton,
                          structuremenubutton1, triggermenubutton, acommiton, starttx, rollback, commit})
        ASSERT_NE(accessor(), nullptr);
    // Ten icons make seventeen reads, because a shared mask is read only with the first picture
    // that needs it: starttx brings in commitmask.png, so rollback and commit add just their own
    // files. Reordering the accessors above moves the mask entries here.
    const QStringList expected = {"menudbpopuplite.png",
                                  "menudbpopuplitemask.png",
                                  "contentmenubutton.png",
                                  "contentmenubuttonmask.png",
                                  "viewsmenubutton.png",
                                  "customquerymenubutton.png",
                                  "customquerymenubuttonmask.png",
                                  "structuremenubutton1.png",
                                  "structuremenubuttonmask.png",
                                  "triggermenubutton.png",
                                  "triggermenubuttonmask.png",
                                  "acommiton.png",
                                  "acommitonmask.png",
                                  "starttx.png",
                                  "commitmask.png",
                                  "rollback.png",
                                  "commit.png"};
    EXPECT_EQ(reads, expected);
    reads.clear();
    EXPECT_NE(acommitoff(), nullptr);
    EXPECT_EQ(reads, QStringList({QStringLiteral("acommitoff.png")})) << "its mask is already cached";
}

// The NULL badge's word reads on its own face in the light look: 4.5:1, what text needs.
TEST(PictureCatalogue, TheNullBadgeReads)
{
    PictureSlot::forgetAll();
    const QImage badge = nulpic()->Image().convertToFormat(QImage::Format_ARGB32);
    // Relative luminance: each channel is made linear, then weighted. The weights add up to 1, so
    // black gives 0 and white 1.
    const auto luminance = [](QRgb rgb) {
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
    };
    // The face is the middle's commonest colour; the word its darkest pixel.
    std::map<QRgb, int> counts;
    // Starts at the highest possible luminance, so the first opaque pixel can only keep or lower
    // it.
    double darkest = 1;
    // The crop keeps the badge's border and rounded ends out of the counts. A 40 x 16 badge would
    // be read at x 5 to 34 and y 4 to 11.
    for (int y = badge.height() / 4; y < badge.height() * 3 / 4; ++y)
        for (int x = badge.width() / 8; x < badge.width() * 7 / 8; ++x) {
            const QRgb pixel = badge.pixel(x, y);
            // A partly transparent pixel has no fixed colour until it is drawn over something, so
            // it can be neither face nor word.
            if (qAlpha(pixel) < 255)
                continue;
            ++counts[pixel];
            darkest = std::min(darkest, luminance(pixel));
        }
    // With no opaque pixel max_element would return end(), which must not be dereferenced below.
    ASSERT_FALSE(counts.empty());
    // Compared by count, since the pairs' own order would pick the highest colour value instead.
    const auto face = std::max_element(counts.begin(), counts.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    // The face is taken as the lighter side. With a white face, a word of luminance 0.18 gives
    // 1.05 / 0.23, about 4.57, and passes; 0.19 gives 1.05 / 0.24, about 4.38, and fails.
    EXPECT_GE((luminance(face->first) + 0.05) / (darkest + 0.05), 4.5);
    PictureSlot::forgetAll();
}
