#pragma once
// Whether the rows of a shown table may be written from the Content page, and the words that
// refuse it when not. A full-text index whose text lives in another table, or that keeps no
// text at all, is never written row by row: SQLite takes such a write without a word and the
// index no longer matches its text. The refusal names the table to edit instead.
#include <QtCore/QString>

#include <functional>

#include "platform/RecordSet.h"

class ContentWriteRule {
public:
    using Query = std::function<platform::RecordSetRef(const QString &)>;

    // Empty when the rows of `table` (its stored definition `createSql`) may be written;
    // `query` tells whether the content table has triggers to keep the index right.
    static QString refusal(const QString &table, const QString &createSql, const Query &query);
};
