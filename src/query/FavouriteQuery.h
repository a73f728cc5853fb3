#pragma once
// A stored favourite query is one text: its name, "|", its query. The name ends at the first
// "|"; the query is everything after it (it may hold "|" itself, as SQL's "||" does).
#include <QtCore/QString>

namespace FavouriteQuery {

inline QString name(const QString &stored)
{
    const qsizetype bar = stored.indexOf(u'|');
    return bar < 0 ? stored : stored.left(bar);
}

inline QString query(const QString &stored)
{
    const qsizetype bar = stored.indexOf(u'|');
    return bar < 0 ? QString() : stored.mid(bar + 1);
}

inline QString stored(const QString &name, const QString &query) { return name + QLatin1Char('|') + query; }

} // namespace FavouriteQuery
