#pragma once
// A table rebuild on a window's facade, recorded by the write room (core/writeroom/WriteRoom):
// the rows the rebuild copies, and whatever else SQLite changed while it ran (a trigger's
// writes, a foreign-key action), are read from SQLite's own record instead of being worked out
// from the schema, and once the rebuild is kept every window on the file hears that its schema
// and the rows of the rebuilt tables changed. The rebuild's own savepoint and checks keep it all or nothing, so
// the room only records inside it and opens no savepoint of its own.
#include "schema/TableRebuild.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class SuperDatabaseClass;

class RecordedRebuild {
public:
    struct Outcome {
        QString failure;     // empty when the tables were rebuilt
        QString othersWords; // what SQLite changed besides the copied rows, in its figures
    };
    // Rebuilds the tables as TableRebuild::run does; `sender` is who the change notice comes from.
    static Outcome run(const std::shared_ptr<SuperDatabaseClass> &facade, const std::vector<TableRebuildPlan> &plans,
                       const TableRebuild::Step &before, const void *sender);
};
