/*
 * Renders the widget to a pixmap and writes it as a PNG, making the folder first because save()
 * does not.
 */
#include "support/Screenshot.h"

#include "BuildPaths.h"

#include <QtCore/QDir>
#include <QtWidgets/QWidget>

QString screenshotsFolder() { return QStringLiteral(QS_SCREENSHOTS_DIR); }

void saveScreenshot(QWidget *widget, const QString &name)
{
    QDir().mkpath(screenshotsFolder());
    widget->grab().save(screenshotsFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}
