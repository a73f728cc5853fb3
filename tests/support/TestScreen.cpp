#include "support/TestScreen.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QSaveFile>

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
    // Test programs run side by side share the file: it is replaced whole, never seen half written.
    const std::string text = R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": )" + std::to_string(width) +
                             R"(, "height": )" + std::to_string(height) +
                             R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    QSaveFile file(QString::fromStdString(config));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit())
        return false;
    qputenv("QS_TEST_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
    return true;
}

} // namespace TestScreen
