#include "schema/RecordedRebuild.h"

#include "core/FileChangeNotice.h"
#include "core/SuperDatabaseClass.h"
#include "core/writeroom/WriteRoom.h"
#include "schema/FacadeRebuildConnection.h"

RecordedRebuild::Outcome RecordedRebuild::run(const std::shared_ptr<SuperDatabaseClass> &facade,
                                              const std::vector<TableRebuildPlan> &plans,
                                              const TableRebuild::Step &before, const void *sender)
{
    FacadeRebuildConnection connection(facade);
    WriteRoom room(*facade, plans.empty() ? QString() : plans.front().table, sender, WriteRoom::Way::RecordOnly);
    room.open();
    Outcome outcome;
    outcome.failure = TableRebuild::run(connection, plans, before);
    room.written();
    if (!outcome.failure.isEmpty()) {
        room.undo();
        return outcome;
    }
    // The copy inserts the table's rows anew, and the rebuild keeps the AUTOINCREMENT counter
    // itself (the engine's own table): anything else SQLite updated or deleted is told.
    for (const auto &[table, counts] : room.record().tables())
        if (table.toLower().startsWith("sqlite_"))
            room.record().markShadow(table);
    outcome.othersWords = room.record().otherRowsWords(0, false);
    // The schema's notice first, so that a window showing the table takes its new fields
    // before it reads the rows again.
    if (room.recording())
        FileChangeNotice::schemaChanged(FileChangeNotice::fileKey(facade->Databasefile().NativePath()), sender);
    room.keep();
    return outcome;
}
