#pragma once
// A table rebuild's statements on a database connection of its own (no window, no
// transaction rule): every statement runs as it is.
#include "schema/TableRebuild.h"

namespace platform {
class Database;
}

class DatabaseRebuildConnection : public RebuildConnection {
public:
    explicit DatabaseRebuildConnection(platform::Database &database) : database_(database) {}

    bool execute(const QString &statement) override;
    platform::RecordSetRef query(const QString &statement) override;
    QString error() override;

private:
    platform::Database &database_;
};
