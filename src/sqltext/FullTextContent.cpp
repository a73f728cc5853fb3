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
    static const QRegularExpression option(QStringLiteral("^\\s*content\\s*=(.*)$"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    for (const QString &argument : CreateTableParser::splitTopLevel(sql.mid(begin, end - begin))) {
        const QRegularExpressionMatch match = option.match(argument);
        if (!match.hasMatch())
            continue;
        where.table = unquotedOption(match.captured(1));
        where.kind = where.table.isEmpty() ? Kind::Contentless : Kind::External;
    }
    return where;
}
