// On a 1280x720 screen (the offscreen platform given one by this program) every window opens
// within the screen's available area, and a second main window steps aside from the first.
#include "journeys/Journey.h"

#include "mainwindow/TABLEBROWSER.h"
#include "support/SqlFixture.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <fstream>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Runs before main: the test main then starts Qt on one offscreen screen of this size.
const bool kSmallScreen = [] {
    const std::string config = QDir::temp().filePath(QStringLiteral("quorsqlite-screen-1280x720.json")).toStdString();
    std::ofstream(config) << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280, "height": 720,)"
                          << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QS_TEST_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
    return true;
}();

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

} // namespace

class SmallScreenJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        ASSERT_TRUE(kSmallScreen);
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(kWidth, kHeight));
    }

    static void expectInside(QWidget &window, const char *what)
    {
        EXPECT_TRUE(available().contains(window.frameGeometry()))
            << what << " at " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
            << window.frameGeometry().width() << "x" << window.frameGeometry().height();
        EXPECT_LE(window.minimumWidth(), available().width()) << what;
        EXPECT_LE(window.minimumHeight(), available().height()) << what;
    }

    QString file(const QString &name)
    {
        const QString made = path(name);
        SqlFixture::run(made, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);"));
        return made;
    }
};

TEST_F(SmallScreenJourney, MainWindowsOpenWithinTheScreenAndCascade)
{
    launch({file(QStringLiteral("first.sqlite"))});
    TABLEBROWSER &first = front();
    expectInside(first, "the first window");
    // The footer with the record count and the add and delete buttons is on the screen.
    QWidget *add = first.FindControl(addRecordButton());
    ASSERT_TRUE(add);
    EXPECT_TRUE(available().contains(QRect(add->mapToGlobal(QPoint(0, 0)), add->size()))) << "the add button";

    secondStart({file(QStringLiteral("second.sqlite"))});
    settle(1500);
    ASSERT_EQ(mainWindows().size(), 2u);
    TABLEBROWSER &second = front();
    expectInside(second, "the second window");
    EXPECT_NE(second.pos(), first.pos()) << "the second window lies exactly over the first";
}
