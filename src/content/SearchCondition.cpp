#include "content/SearchCondition.h"

#include "contentrows/ContentQuery.h"
#include "platform/text/SqlText.h"

#include <QtCore/QRegularExpression>

namespace SearchCondition {

namespace {
// How a row's operator writes its condition: the text between the field and the value, and
// whether the value is a pattern (and with which wildcards around it) or not used at all.
enum class ValueUse { Literal, Pattern, None };

struct OperatorForm {
    const char *text;
    const char *sql; // written after the field
    ValueUse use;
    bool leadingPercent;  // pattern forms: "%" before the value
    bool trailingPercent; // pattern forms: "%" after the value
};

constexpr OperatorForm kForms[] = {
    {"=", " = ", ValueUse::Literal, false, false},
    {"<>", " <> ", ValueUse::Literal, false, false},
    {">", " > ", ValueUse::Literal, false, false},
    {">=", " >= ", ValueUse::Literal, false, false},
    {"<", " < ", ValueUse::Literal, false, false},
    {"<=", " <= ", ValueUse::Literal, false, false},
    {"contains", " LIKE ", ValueUse::Pattern, true, true},
    {"does not contain", " NOT LIKE ", ValueUse::Pattern, true, true},
    {"starts with", " LIKE ", ValueUse::Pattern, false, true},
    {"ends with", " LIKE ", ValueUse::Pattern, true, false},
    {"is empty", " = ''", ValueUse::None, false, false},
    {"is non empty", " <> ''", ValueUse::None, false, false},
    {"ISNULL", " ISNULL", ValueUse::None, false, false},
    {"NOTNULL", " NOTNULL", ValueUse::None, false, false},
};

const OperatorForm *formOf(const QString &op)
{
    for (const OperatorForm &form : kForms)
        if (op == QLatin1String(form.text))
            return &form;
    return nullptr;
}

QString pattern(const OperatorForm &form, const QString &value)
{
    QString body = likeEscaped(value);
    if (form.leadingPercent)
        body.prepend(QLatin1Char('%'));
    if (form.trailingPercent)
        body.append(QLatin1Char('%'));
    return platform::quoteLiteral(body) + QStringLiteral(" ESCAPE '\\'");
}
// The typed value as SQL: a number bare where the column has no affinity (as "WHERE dbl > 2"
// compares), anything else a quoted text.
bool isNumberWithoutAffinity(const Row &row)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return row.withoutAffinity && number.match(row.value).hasMatch();
}

QString literal(const Row &row)
{
    if (isNumberWithoutAffinity(row))
        return row.value.trimmed();
    return platform::quoteLiteral(row.value);
}

// Such a column keeps "007" and "1e3" as texts beside its numbers: "=" finds the number and the
// text as typed, "<>" leaves out both.
QString numberOrText(const QString &field, const Row &row)
{
    const bool equal = row.op == QLatin1String("=");
    const QString op = equal ? QStringLiteral(" = ") : QStringLiteral(" <> ");
    return QLatin1Char('(') + field + op + literal(row) + (equal ? QStringLiteral(" OR ") : QStringLiteral(" AND ")) +
           field + op + platform::quoteLiteral(row.value) + QLatin1Char(')');
}

// Only the two words ever join conditions, whatever text a toggle holds.
QString joiningWord(const QString &conjunction)
{
    return conjunction.compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0 ? QStringLiteral("OR")
                                                                              : QStringLiteral("AND");
}
} // namespace

const std::vector<QString> &operators()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> list;
        for (const OperatorForm &form : kForms)
            list.push_back(QString::fromLatin1(form.text));
        return list;
    }();
    return texts;
}

QString likeEscaped(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

QString condition(const Row &row)
{
    const OperatorForm *form = formOf(row.op);
    if (row.field.isEmpty() || !form)
        return {};
    const QString field = ContentQuery::tableName(row.field);
    switch (form->use) {
    case ValueUse::Literal:
        if (isNumberWithoutAffinity(row) && (row.op == QLatin1String("=") || row.op == QLatin1String("<>")))
            return numberOrText(field, row);
        return field + QLatin1String(form->sql) + literal(row);
    case ValueUse::Pattern:
        // The pattern forms keep a blank of their own in front of the field.
        return QLatin1Char(' ') + field + QLatin1String(form->sql) + pattern(*form, row.value);
    case ValueUse::None: break;
    }
    return field + QLatin1String(form->sql);
}

bool hasNoAffinity(const QString &declaredType)
{
    const QString type = declaredType.toUpper();
    if (type.contains(QLatin1String("INT")) || type.contains(QLatin1String("CHAR")) ||
        type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("TEXT")))
        return false;
    return type.trimmed().isEmpty() || type.contains(QLatin1String("BLOB"));
}

QString whereClause(const std::vector<Row> &rows)
{
    QString conditions;
    for (const Row &row : rows) {
        const QString written = condition(row);
        if (written.isEmpty())
            continue;
        if (!conditions.isEmpty())
            conditions += QLatin1Char(' ') + joiningWord(row.conjunction) + QLatin1Char(' ');
        conditions += written;
    }
    return QStringLiteral(" where ") + (conditions.isEmpty() ? QStringLiteral("1") : conditions);
}

QString orderClause(const QString &column)
{
    if (column.isEmpty())
        return {};
    return QStringLiteral(" ORDER by ") + ContentQuery::tableName(column);
}

} // namespace SearchCondition
