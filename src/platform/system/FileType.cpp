/*
 * Keeps the registered file types in one table keyed by lower-case name and builds dialog name
 * filters from their extensions. NameFilters takes a registered type or else makes a temporary one
 * from a few known names, and either way NameFiltersOf writes the text.
 */
#include "platform/system/FileType.h"

#include <map>

namespace platform {

namespace {

std::map<QString, std::shared_ptr<FileType>> &table()
{
    // Built at the first call, so a type may be registered even while other static objects are
    // still being set up.
    static std::map<QString, std::shared_ptr<FileType>> types;
    return types;
}

QString allFiles() { return QStringLiteral("All files (*)"); }

// Names callers pass that no registered type carries, with the files they stand for.
QStringList wellKnownExtensions(const QString &name)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("application/vnd.ms-excel"))
        return {QStringLiteral("xls")};
    if (lower == QLatin1String("text/plain") || lower == QLatin1String("text"))
        return {QStringLiteral("txt")};
    return {};
}

} // namespace

QStringList FileType::extensionList() const
{
    QStringList list;
    // ".db; sqlite;;" gives "db" and "sqlite". Only one leading dot goes, so ".tar.gz" becomes
    // "tar.gz".
    for (const QString &each : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString extension = each.trimmed();
        if (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        if (!extension.isEmpty())
            list << extension;
    }
    return list;
}

void FileType::Register(const std::shared_ptr<FileType> &type)
{
    // The key is taken from Name now; changing Name afterwards does not move the entry.
    if (type)
        table()[type->Name.toLower()] = type;
}

std::shared_ptr<FileType> FileType::Named(const QString &name)
{
    auto found = table().find(name.toLower());
    return found == table().end() ? nullptr : found->second;
}

QStringList FileType::NameFilters(const QString &typeName)
{
    if (auto type = Named(typeName))
        return NameFiltersOf(*type);
    // "text/plain" gets the extensions ".txt;" and so the filter "text/plain (*.txt)". An unknown
    // name keeps none and ends with all files alone.
    FileType known;
    known.Name = typeName;
    for (const QString &extension : wellKnownExtensions(typeName))
        known.Extensions += QStringLiteral(".") + extension + QLatin1Char(';');
    return NameFiltersOf(known);
}

QStringList FileType::NameFiltersOf(const FileType &type)
{
    const QStringList extensions = type.extensionList();
    if (extensions.isEmpty())
        return {allFiles()};
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    return {type.Name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'), allFiles()};
}

} // namespace platform
