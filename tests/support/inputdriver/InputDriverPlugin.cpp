#include "InputDriverPlugin.h"

#include "InputDriver.h"

QObject *InputDriverPlugin::create(const QString &key, const QString &)
{
    if (key.compare(QLatin1String("quorsqlite-test-input"), Qt::CaseInsensitive) != 0)
        return nullptr;
    return new InputDriver(qEnvironmentVariable("QS_INPUT_DRIVER_SOCKET"));
}
