#pragma once
// Where the text of a full-text table lives, read from its CREATE VIRTUAL TABLE text: in the
// index itself (a plain FTS5, FTS4 or FTS3 table), in another table (FTS5 content='docs',
// FTS4 content="docs"), or nowhere (content='', with or without FTS5's contentless_delete).
// FTS5 reads an option by any prefix of its name (cont='docs'); FTS3 has no content option.
// An index whose text lives elsewhere is written through that text, never row by row: a direct
// write leaves the index and its text disagreeing.
#include <QtCore/QString>

class FullTextContent {
public:
    enum class Kind { Own, External, Contentless };

    struct Where {
        Kind kind = Kind::Own;
        QString table;   // the table that holds the text (External only), unquoted
        int version = 0; // 3, 4 or 5 for a full-text table: how it is asked to check itself
    };

    // Tables of other modules, and text that is no CREATE VIRTUAL TABLE, keep their own text.
    static Where of(const QString &createSql);
};
