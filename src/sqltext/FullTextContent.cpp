#include "sqltext/FullTextContent.h"

#include "sqltext/CreateTableParser.h"

#include <QtCore/QRegularExpression>

namespace {

// An option's value as the full-text modules read it: one quoted word loses its quotes
// ('..', "..", [..], `..`), a doubled quote inside standing for one.
QString unquotedOption(const QString &value)
{
    const QString text = value.trimmed();
    if (text.size() >= 2) {
        const QChar open = text.front();
        const QChar close = open == u'[' ? QChar(u']') : open;
        if ((open == u'\'' || open == u'"' || open == u'`' || open == u'[') && text.back() == close) {
            QString inner = text.mid(1, text.size() - 2);
            if (open != u'[')
                inner.replace(QString(2, open), QString(open));
            return inner;
        }
    }
    return text;
}

// The module's match: its version in group 1 ("5", "4", "3"), the arguments just after its end.
QRegularExpressionMatch fullTextModule(const QString &sql)
{
    static const QRegularExpression module(
        QStringLiteral("^\\s*CREATE\\s+VIRTUAL\\s+TABLE\\b.*?\\bUSING\\s+fts([345])\\s*\\("),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return module.match(sql);
}

// Whether an option's name `key` is the content option of the module: FTS5 takes any prefix of
// an option's name (`cont=`, `c=`; `content_` and longer are content_rowid's), FTS4 only the
// whole name, and FTS3 has no options at all (`content='x'` makes a column named content).
bool namesContent(QChar version, const QString &key)
{
    static const QString content = QStringLiteral("content");
    if (version == u'5')
        return content.startsWith(key, Qt::CaseInsensitive);
    if (version == u'4')
        return key.compare(content, Qt::CaseInsensitive) == 0;
    return false;
}

} // namespace

FullTextContent::Where FullTextContent::of(const QString &createSql)
{
    Where where;
    const QString sql = CreateTableParser::withoutComments(createSql);
    const QRegularExpressionMatch module = fullTextModule(sql);
    const qsizetype begin = module.hasMatch() ? module.capturedEnd() : -1;
    const qsizetype end = sql.lastIndexOf(u')');
    if (begin < 0 || end < begin)
        return where;
    static const QRegularExpression option(QStringLiteral("^\\s*([A-Za-z0-9_]+)\\s*=(.*)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QChar version = module.captured(1).front();
    where.version = version.digitValue();
    for (const QString &argument : CreateTableParser::splitTopLevel(sql.mid(begin, end - begin))) {
        const QRegularExpressionMatch match = option.match(argument);
        if (!match.hasMatch() || !namesContent(version, match.captured(1)))
            continue;
        where.table = unquotedOption(match.captured(2));
        where.kind = where.table.isEmpty() ? Kind::Contentless : Kind::External;
    }
    return where;
}
