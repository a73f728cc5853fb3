#pragma once
// A test-only input device for the built program, loaded the way Qt loads any input driver:
// QT_QPA_GENERIC_PLUGINS=quorsqlite-test-input with this plugin's folder under QT_PLUGIN_PATH.
// It is never linked into the program and never installed, so the program carries no test hook.
#include <QtGui/QGenericPlugin>

class InputDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "inputdriver.json")
public:
    QObject *create(const QString &key, const QString &parameters) override;
};
