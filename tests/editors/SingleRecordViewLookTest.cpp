// The single-record view as a user sees it, read from a grab of the window in each desktop look
// (light, a dark Qt palette, a dark GTK theme) at 1, 1.5 and 2 device pixels per point: every
// field (a number, a text of three lines, a short blob, a blob too long to lay out at once, a
// real) shows its frame whole, top, bottom, left and right; one whole line of text and not a
// pixel of the next; its text clear of the frame's bottom edge; and the surface of every field
// light, as the form is, the long blob's too.
//
// The ratio is set before the application starts (QT_SCALE_FACTOR): the test runs its own
// program again at 1.5 and 2.
#include "editors/FormDataTextArea.h"
#include "editors/LongTextView.h"
#include "editors/SINGLERECORDVIEW.h"
#include "support/DesktopLooks.h"
#include "support/RatioRuns.h"
#include "support/Screenshot.h"
#include "support/WindowOnFile.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include <cmath>
#include <vector>

namespace {

using DesktopLooks::commonest;
using DesktopLooks::distance;
using RatioRuns::startedRatio;

// A frame's line or a glyph stands this far from the colours around it.
constexpr int kDistinct = 24;
constexpr int kInk = 96;

double lightness(QRgb colour) { return qGray(colour) / 255.0; }

// What a grab shows of one field.
class FieldInGrab {
public:
    FieldInGrab(const QImage &grab, const FormDataTextArea &field)
        : grab_(grab), ratio_(grab.devicePixelRatio()), rect_(DesktopLooks::inGrab(field, grab)),
          text_(DesktopLooks::inGrab(*field.textEdit()->viewport(), grab))
    {
        const int inset = int(std::ceil(3 * ratio_));
        surface_ = commonest(grab_, text_.adjusted(inset, inset, -inset, -inset));
    }

    QRgb surface() const { return surface_; }

    // The edges not drawn: an edge is a line of pixels near the field's border, most of them
    // apart from both the field's surface and the form's `ground`.
    QStringList missingEdges(QRgb ground) const
    {
        QStringList missing;
        const int reach = int(std::ceil(2 * ratio_));
        const auto line = [&](bool across, int at) {
            const int from = across ? rect_.left() + rect_.width() / 5 : rect_.top() + rect_.height() / 5;
            const int to = across ? rect_.right() - rect_.width() / 5 : rect_.bottom() - rect_.height() / 5;
            int apart = 0;
            for (int i = from; i <= to; ++i) {
                const QRgb pixel = across ? grab_.pixel(i, at) : grab_.pixel(at, i);
                apart += distance(pixel, surface_) > kDistinct && distance(pixel, ground) > kDistinct ? 1 : 0;
            }
            return apart >= 0.9 * (to - from + 1);
        };
        const auto found = [&](bool across, int edge, int inward) {
            for (int step = 0; step < reach; ++step)
                if (line(across, edge + inward * step))
                    return true;
            return false;
        };
        if (!found(true, rect_.top(), 1))
            missing << QStringLiteral("top");
        if (!found(true, rect_.bottom(), -1))
            missing << QStringLiteral("bottom");
        if (!found(false, rect_.left(), 1))
            missing << QStringLiteral("left");
        if (!found(false, rect_.right(), -1))
            missing << QStringLiteral("right");
        return missing;
    }

    // The bands of rows holding ink in the text's area, top and bottom row each.
    std::vector<std::pair<int, int>> lines() const
    {
        std::vector<std::pair<int, int>> bands;
        for (int y = text_.top(); y <= text_.bottom(); ++y) {
            bool ink = false;
            for (int x = text_.left(); x <= text_.right() && !ink; ++x)
                ink = distance(grab_.pixel(x, y), surface_) > kInk;
            if (!ink)
                continue;
            if (!bands.empty() && bands.back().second == y - 1)
                bands.back().second = y;
            else
                bands.emplace_back(y, y);
        }
        return bands;
    }

    // Device pixels from the last row of ink to the field's bottom edge.
    int roomBelow() const
    {
        const auto bands = lines();
        return bands.empty() ? 0 : rect_.bottom() - bands.back().second;
    }

    QRect rect() const { return rect_; }

private:
    const QImage &grab_;
    qreal ratio_;
    QRect rect_;
    QRect text_;
    QRgb surface_ = 0;
};

class SingleRecordViewLook : public WindowOnFile, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        saved = QApplication::palette();
        QApplication::setPalette(DesktopLooks::palette(GetParam()));
        ASSERT_TRUE(openOn(QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY, note TEXT, data BLOB, "
                                          "picture BLOB, price REAL);"
                                          "INSERT INTO notes VALUES (1, 'first line' || char(10) || 'second line' "
                                          "|| char(10) || 'third line', x'000102', randomblob(6000), 1.5);"),
                           QStringLiteral("notes")));
    }
    void TearDown() override
    {
        WindowOnFile::TearDown();
        QApplication::setPalette(saved);
    }

    // The form opened as a user opens it: a click at the grid row's left edge.
    SINGLERECORDVIEW *openForm()
    {
        listboxcanvasClass &records = grid();
        const double magnified = window->canvasMagnification();
        const int rowMiddle = 16 + int(records.defaultrowheight) / 2;
        QTest::mouseClick(&records, Qt::LeftButton, {}, QPoint(int(4 * magnified), int(rowMiddle * magnified)));
        SINGLERECORDVIEW &form = SINGLERECORDVIEW::instance();
        if (!QTest::qWaitFor([&] { return form.isVisible() && QTest::qWaitForWindowExposed(&form, 100); }, 5000))
            return nullptr;
        QApplication::processEvents();
        return &form;
    }

    QPalette saved;
};

} // namespace

TEST_P(SingleRecordViewLook, EveryFieldShowsOneWholeLineInAWholeFrameOnALightSurface)
{
    const QString ratio = startedRatio().isEmpty() ? QStringLiteral("1") : startedRatio();
    SINGLERECORDVIEW *form = openForm();
    ASSERT_TRUE(form) << "the single-record view did not open";
    const auto closing = qScopeGuard([&] { form->Close(); });
    ASSERT_EQ(form->fieldcount, 5);
    ASSERT_TRUE(form->Editor(4)->longText()) << "the long blob is not shown as a long value";
    const QImage grab = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    saveScreenshot(form, QStringLiteral("single-record-look-%1-x%2").arg(QLatin1String(GetParam()), ratio));
    const QRgb ground = commonest(grab, grab.rect());
    const double ratioValue = grab.devicePixelRatio();
    std::vector<double> surfaces;
    for (int k = 1; k <= form->fieldcount; ++k) {
        const FormDataTextArea &editor = *form->Editor(k);
        const std::string field = form->Label1At(k)->Text().toStdString();
        SCOPED_TRACE(field + " at x" + ratio.toStdString() + " in the " + GetParam() + " look");
        const FieldInGrab shown(grab, editor);
        const QStringList missing = shown.missingEdges(ground);
        EXPECT_TRUE(missing.isEmpty()) << "its frame has no " << missing.join(QStringLiteral(", ")).toStdString()
                                       << " edge at " << shown.rect().x() << "," << shown.rect().y();
        const auto lines = shown.lines();
        EXPECT_EQ(lines.size(), 1u) << "it shows " << lines.size() << " lines of text, not one whole line";
        // Clear of the bottom edge by more than its line's anti-aliased rim.
        EXPECT_GE(shown.roomBelow(), int(std::ceil(2 * ratioValue))) << "its text sits on the frame's bottom edge";
        surfaces.push_back(lightness(shown.surface()));
        EXPECT_GT(surfaces.back(), 0.8) << "its surface is dark in a light form";
    }
    const auto [least, most] = std::minmax_element(surfaces.begin(), surfaces.end());
    EXPECT_LT(*most - *least, 0.1) << "the fields' surfaces are not of one look";
}

INSTANTIATE_TEST_SUITE_P(Looks, SingleRecordViewLook, ::testing::Values("light", "dark", "gtk_dark"),
                         [](const auto &info) { return std::string(info.param); });

// The same at 1.5 and 2 device pixels per point, each in a run of its own.
TEST(SingleRecordViewLookAtRatios, EachLookAtEachRatio)
{
    if (!startedRatio().isEmpty())
        GTEST_SKIP() << "a run at one ratio";
    RatioRuns::expectEachRatioPasses(
        QStringLiteral("Looks/SingleRecordViewLook.*"),
        QStringLiteral("Looks/SingleRecordViewLook.EveryFieldShowsOneWholeLineInAWholeFrameOnALightSurface/gtk_dark"),
        120000);
}
