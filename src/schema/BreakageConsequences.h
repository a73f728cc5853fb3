#pragma once
// What a broken object means to the user, beside SQLite's words for it: a broken trigger makes
// the statements that fire it fail ("deleting from books will fail"), a broken view fails every
// read of it and, while it is in the file, SQLite refuses every rename of a table or field
// (its ALTER TABLE checks the whole schema). Read from the schema as it stands after the change
// that broke them: the objects are found by the names SchemaBreakage's entries open with.
#include "schema/TableRebuild.h"

#include <QtCore/QStringList>

class BreakageConsequences {
public:
    struct Found {
        QStringList stopping; // "deleting from books will fail", one a broken trigger or view
        QStringList views;    // the broken views' names, as the file stores them
    };
    static Found of(RebuildConnection &connection, const QStringList &broken);

    // The phrase of a trigger's firing: "deleting from books", "inserting into books",
    // "updating books", read from its CREATE TRIGGER text; empty when the text names no event.
    static QString firing(const QString &createTrigger, const QString &table);
};
