#include "InputDriverPlugin.h"

#include "InputDriver.h"

#include <QtGui/QFont>
#include <QtGui/QGuiApplication>

QObject *InputDriverPlugin::create(const QString &key, const QString &)
{
    if (key.compare(QLatin1String("quorsqlite-test-input"), Qt::CaseInsensitive) != 0)
        return nullptr;
    // A desktop whose font is larger than the program's own (QS_DESKTOP_FONT_POINTS): handed
    // over before any window opens, as the desktop's platform theme does.
    if (const int points = qEnvironmentVariableIntValue("QS_DESKTOP_FONT_POINTS"); points > 0) {
        QFont font = QGuiApplication::font();
        font.setPointSize(points);
        QGuiApplication::setFont(font);
    }
    return new InputDriver(qEnvironmentVariable("QS_INPUT_DRIVER_SOCKET"));
}
