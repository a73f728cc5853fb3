#pragma once
// Saves a picture of a widget under build/screenshots/ for people to look at. Never compared
// with anything: tests assert behaviour, the picture is a by-product.
#include <QtCore/QDir>
#include <QtWidgets/QWidget>

inline void saveScreenshot(QWidget *widget, const QString &name)
{
    QDir().mkpath(QStringLiteral(QS_SCREENSHOTS_DIR));
    widget->grab().save(QStringLiteral(QS_SCREENSHOTS_DIR) + QLatin1Char('/') + name + QStringLiteral(".png"));
}
