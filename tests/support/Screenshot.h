#pragma once
// Saves a picture of a widget under build/screenshots/ for people to look at. Never compared
// with anything: tests assert behaviour, the picture is a by-product.
class QString;
class QWidget;

void saveScreenshot(QWidget *widget, const QString &name);
QString screenshotsFolder();
