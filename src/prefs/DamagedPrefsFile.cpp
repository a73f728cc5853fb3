#include "prefs/DamagedPrefsFile.h"

#include "platform/ui/UI.h"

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

// Renames the file to its kept name and tells `told` with that name put in; the program's
// defaults take its place when it cannot be renamed either.
QString keepaside(const platform::FolderItem &file, const QString &told)
{
    const QString kept = keptname(file.NativePath());
    if (!QFile::rename(file.NativePath(), kept)) {
        platform::ui().MsgBox(QStringLiteral("Your preferences file \"%1\" could not be read, and it could not be "
                                             "put aside either; the program starts with its default settings.")
                                  .arg(file.NativePath()));
        return QString();
    }
    platform::ui().MsgBox(told.arg(kept));
    return kept;
}

} // namespace

QString keepdamagedfile(const platform::FolderItem &file)
{
    return keepaside(file, QStringLiteral("Your preferences file could not be read, so the program starts with its "
                                          "default settings. The file was kept as \"%1\"."));
}

QString keeppartlydamagedfile(const platform::FolderItem &file, const QStringList &damaged)
{
    return keepaside(file, QStringLiteral("Some settings in your preferences file could not be read (%1): they start "
                                          "with their default values, the other settings as you left them. The file "
                                          "was kept as \"%2\".")
                               .arg(damaged.join(QStringLiteral(", ")), QStringLiteral("%1")));
}

} // namespace Prefsmodule
