// The seven-field text of the default column of new tables, and the checks the Structure Tab
// of the Preferences window makes on its fields.
#include "prefs/DefaultColumn.h"

#include "prefs/PrefsFormat.h"

#include "platform/sqlite/FieldTypeTable.h"

#include <QtCore/QRegularExpression>

namespace DefaultColumn {

namespace {
bool same(const QString &a, const char *b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
} // namespace

QString join(const Fields &f)
{
    return Prefsmodule::joinfields({f.name, f.type, f.length, f.notnull ? QStringLiteral("NOT NULL") : QString(),
                                    f.defaultvalue, f.primarykey ? QStringLiteral("PRIMARY KEY") : QString(),
                                    f.autoincrement ? QStringLiteral("AUTOINCREMENT") : QString()});
}

std::optional<QStringList> texts(const QString &setting)
{
    QStringList parts = Prefsmodule::splitfields(setting);
    if (parts.size() != 7)
        return std::nullopt;
    return parts;
}

std::optional<Fields> split(const QString &setting)
{
    const std::optional<QStringList> parts = texts(setting);
    if (!parts)
        return std::nullopt;
    Fields f;
    f.name = parts->at(0);
    f.type = parts->at(1);
    f.length = parts->at(2);
    f.notnull = same(parts->at(3), "NOT NULL");
    f.defaultvalue = parts->at(4);
    f.primarykey = same(parts->at(5), "PRIMARY KEY");
    f.autoincrement = same(parts->at(6), "AUTOINCREMENT");
    return f;
}

QString fromunescaped(const QString &setting)
{
    const QStringList parts = setting.split(QLatin1Char('|'));
    return parts.size() == 7 ? Prefsmodule::joinfields(parts) : setting;
}

bool isnumeric(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

std::optional<QString> notnulldefault(const QString &type, const QString &currentdefault)
{
    using platform::FieldTypeTable::NotNullGroup;
    const NotNullGroup group = platform::FieldTypeTable::notNullGroup(type);
    if (group == NotNullGroup::None)
        return std::nullopt;
    // The window's own rule over the table's groups: a numeric default stays, any other group
    // fills only an empty default, and text and binary get a placeholder to type over.
    if (group == NotNullGroup::Numeric)
        return isnumeric(currentdefault) ? std::nullopt : std::optional<QString>(QStringLiteral("0"));
    if (!currentdefault.isEmpty())
        return std::nullopt;
    if (group == NotNullGroup::TextAndBinary)
        return QStringLiteral("default value here");
    return platform::FieldTypeTable::notNullDefault(group);
}

// The popup's types that take a length are those a changed field keeps one for (Varchar, TEXT).
bool takeslength(const QString &type)
{
    const platform::FieldTypeTable::FieldType *row = platform::FieldTypeTable::find(type);
    return row && !row->plainOnChange;
}

} // namespace DefaultColumn
