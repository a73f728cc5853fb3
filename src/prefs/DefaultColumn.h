#pragma once
// The default column of new tables as the setting Prefsmodule::newtabledefaultrow keeps it:
// seven fields (name, type, length, "NOT NULL", default value, "PRIMARY KEY", "AUTOINCREMENT")
// joined by "|" in the preferences file's field form (PrefsFormat.h: joinfields), so that any
// text, "|" included, comes back as typed; any field may be empty. Pure functions, so the
// Preferences window, the new-table command and their tests share one reading of the format.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace DefaultColumn {

struct Fields {
    QString name;
    QString type;
    QString length;
    bool notnull = false;
    QString defaultvalue;
    bool primarykey = false;
    bool autoincrement = false;
};

// The setting's text for `fields`, flags in capitals.
QString join(const Fields &fields);
// The fields of a setting; nothing unless it holds exactly seven. Flags compare ignoring case.
std::optional<Fields> split(const QString &setting);
// The seven fields' texts as they stand (flags as written); nothing unless there are seven.
std::optional<QStringList> texts(const QString &setting);
// A setting read from a file written before fields were escaped: split at every "|", its
// fields taken as they stand, and written in the current form. A text that does not hold
// seven fields stays as it is.
QString fromunescaped(const QString &setting);

// Whether a text is a plain decimal number: optional sign, digits, optional fraction and
// exponent; blanks around it allowed. The length and default checks use it.
bool isnumeric(const QString &text);

// The default value that ticking NOT NULL puts in for `type`, given the current default;
// nothing when the current default stays.
std::optional<QString> notnulldefault(const QString &type, const QString &currentdefault);

// Whether a length may be given for `type` (Varchar and Text only).
bool takeslength(const QString &type);

} // namespace DefaultColumn
