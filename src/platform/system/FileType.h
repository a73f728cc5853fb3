#pragma once
// A kind of file the open and save dialogs offer, known by its name: the name, the file-name
// extensions (".db;.sqlite", each with its dot, joined by ";"), and the classic type and
// creator codes, kept for completeness (nothing on this platform reads them).
//
// Types are registered once at start; a dialog asked for a type by name turns its extensions
// into the dialog's name filter. Names are matched without regard to letter case.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace platform {

class FileType {
public:
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;
    QString MimeType;
    QString ConformsTo;
    bool Imported = false;

    // The extensions as a list without dots ("db", "sqlite").
    QStringList extensionList() const;

    // Adds `type` to the table the dialogs consult (a type of the same name is replaced).
    static void Register(const std::shared_ptr<FileType> &type);
    // The registered type of that name, or null.
    static std::shared_ptr<FileType> Named(const QString &name);
    // The name filters for a dialog restricted to the named type: "REALSQLdb (*.rdb *.db ...)"
    // followed by "All files (*)". A name with no registered type, or a type without
    // extensions, offers every file; a few well-known names outside the table still get
    // their usual extensions (spreadsheet and plain text files).
    static QStringList NameFilters(const QString &typeName);
    // The name filters for a dialog restricted to `type` itself, named by its `Name`:
    // "CSV (*.csv)" followed by "All files (*)".
    static QStringList NameFiltersOf(const FileType &type);
};

} // namespace platform
