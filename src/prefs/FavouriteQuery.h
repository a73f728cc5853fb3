#pragma once
// A stored favourite query is one text: its name, "|", its query. The name ends at the first
// "|"; the query is everything after it (it may hold "|" itself, as SQL's "||" does). Every door
// that stores a favourite makes its text here, so no key typed in its query is ever kept.
#include "sqltext/SqlKeyMask.h"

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

inline QString stored(const QString &name, const QString &query)
{
    return name + QLatin1Char('|') + SqlKeyMask::masked(query);
}

// A stored favourite with any key its query carries masked (one read from a file, say).
inline QString kept(const QString &storedText)
{
    return storedText.contains(u'|') ? stored(name(storedText), query(storedText)) : storedText;
}

} // namespace FavouriteQuery
