#include "prefs/DamagedPrefsFile.h"

#include "platform/UI.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>

namespace Prefsmodule {

namespace {

// The first free name of the two: a copy kept at an earlier start is never replaced.
QString keptname(const QString &path)
{
    const QString plain = path + QStringLiteral(".damaged");
    if (!QFile::exists(plain))
        return plain;
    return plain + QLatin1Char('-') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
}

} // namespace

QString keepdamagedfile(const platform::FolderItem &file)
{
    const QString kept = keptname(file.NativePath());
    if (!QFile::rename(file.NativePath(), kept)) {
        platform::ui().MsgBox(QStringLiteral("Your preferences file \"%1\" could not be read, and it could not be "
                                             "put aside either; the program starts with its default settings.")
                                  .arg(file.NativePath()));
        return QString();
    }
    platform::ui().MsgBox(QStringLiteral("Your preferences file could not be read, so the program starts with its "
                                         "default settings. The file was kept as \"%1\".")
                              .arg(kept));
    return kept;
}

} // namespace Prefsmodule
