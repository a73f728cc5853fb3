#include "support/TestScreen.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>

#include <fstream>
#include <string>

namespace TestScreen {

bool use(int width, int height)
{
    // A run started again on a screen of another size (see TestScreen.h) keeps that one.
    if (const QByteArray asked = qgetenv(sizeVariable); !asked.isEmpty()) {
        const QList<QByteArray> parts = asked.split('x');
        if (parts.size() == 2) {
            width = parts[0].toInt();
            height = parts[1].toInt();
        }
    }
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string config =
        QDir::temp().filePath(QString::fromStdString("quorsqlite-screen-" + size + ".json")).toStdString();
    std::ofstream(config) << R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": )" << width
                          << R"(, "height": )" << height << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QS_TEST_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
    return true;
}

} // namespace TestScreen
