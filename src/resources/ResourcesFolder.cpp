#include "BuildPaths.h"
#include "resources/ResourcesFolder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

QString &overridePath()
{
    static QString path;
    return path;
}

QString searchFolder()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        QDir(exeDir).filePath(QStringLiteral("Resources")),
        QStringLiteral(QS_RESOURCES_DIR),
        QDir(exeDir).filePath(QStringLiteral("../share/quorsqlite/Resources")),
    };
    for (const QString &candidate : candidates)
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    return {};
}

} // namespace

QString ResourcesFolder::Path()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return searchFolder();
}

QString ResourcesFolder::FilePath(const QString &fileName)
{
    const QString folder = Path();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(fileName);
}

void ResourcesFolder::setOverride(const QString &path) { overridePath() = path; }
