#pragma once
// A table rebuild's statements on a main window's database facade. Statements go through the
// facade's SQLExecute, with its transaction rule (in manual-commit mode the rebuild joins the
// window's transaction, opening one when none is open), except while the rebuild asks for a
// transaction of its own: then they run as they are.
#include "schema/TableRebuild.h"

#include <memory>

class SuperDatabaseClass;

class FacadeRebuildConnection : public RebuildConnection {
public:
    explicit FacadeRebuildConnection(std::shared_ptr<SuperDatabaseClass> facade) : facade_(std::move(facade)) {}

    bool execute(const QString &statement) override;
    platform::RecordSetRef query(const QString &statement) override;
    QString error() override;
    void setOwnTransaction(bool own) override { own_ = own; }

private:
    std::shared_ptr<SuperDatabaseClass> facade_;
    bool own_ = false;
};
