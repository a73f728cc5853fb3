/*
 * Reads the help text as UTF-8 on the first call and answers later calls from the kept copy.
 */
#include "help/SQLitehelpfile.h"

#include "resources/ResourcesFolder.h"

#include <QtCore/QFile>

namespace {
QString permaText;
bool loaded = false;
} // namespace

QString SQLitehelpfile()
{
    if (loaded)
        return permaText;
    // Set before the read, so that each early return below also counts as the one try.
    loaded = true;
    const QString path = ResourcesFolder::FilePath(QStringLiteral("SQLitehelpfile.txt"));
    if (path.isEmpty())
        return permaText;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return permaText;
    permaText = QString::fromUtf8(file.readAll());
    return permaText;
}

void HelpTextCache::resetForTests()
{
    permaText.clear();
    loaded = false;
}
