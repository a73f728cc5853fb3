// The seven-field text of the default column of new tables, and the checks the Structure Tab
// of the Preferences window makes on its fields.
#include "prefs/DefaultColumn.h"

#include "prefs/PrefsFormat.h"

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
    if (type.isEmpty() || type == QLatin1String("-"))
        return std::nullopt;
    if (QStringLiteral("SmallintINTEGERREALFloatDoubleDecimalNumericBoolean").contains(type, Qt::CaseInsensitive)) {
        if (isnumeric(currentdefault))
            return std::nullopt;
        return QStringLiteral("0");
    }
    if (!currentdefault.isEmpty())
        return std::nullopt;
    if (QStringLiteral("VarcharTEXTBinaryBLOB").contains(type, Qt::CaseInsensitive))
        return QStringLiteral("default value here");
    if (same(type, "Date"))
        return QStringLiteral("CURRENT_DATE");
    if (same(type, "Time"))
        return QStringLiteral("CURRENT_TIME");
    if (same(type, "TimeStamp"))
        return QStringLiteral("CURRENT_TIMESTAMP");
    return std::nullopt;
}

bool takeslength(const QString &type) { return same(type, "Varchar") || same(type, "Text"); }

} // namespace DefaultColumn
