#pragma once
// The main window: one per open database. Its members are defined in the folders of the
// features they belong to (content/, structure/, ...); this header declares them all.
// Each subsystem keeps its members inside its own marked section below.
#include "platform/Window.h"

#include <memory>

class SuperDatabaseClass;
class SQLiteDatabaseClass;
namespace platform {
class CubeSQLServer;
}

class TABLEBROWSER : public platform::Window {
    Q_OBJECT
public:
    TABLEBROWSER();
    ~TABLEBROWSER() override;

    // ---- database handles and transaction state --------------------------------------
    // The window's facade, created when the window opens and kept for its whole life.
    std::shared_ptr<SuperDatabaseClass> mySuperDb;
    // The local database of the open file; null while no file is open.
    std::shared_ptr<SQLiteDatabaseClass> myrealdb;
    // The server connection of a server window; null otherwise.
    std::shared_ptr<platform::CubeSQLServer> myServerdb;
    // True once the window has been connected to a server; never set back.
    bool AMConnectedtoServer = false;

    bool INTRANSACTION() const { return mINTRANSACTION; }
    // Stores the flag and, in manual-commit mode, shows the matching toolbar state.
    void setINTRANSACTION(bool value);

    // ---- toolbar and transactions -----------------------------------------------------
    void SetToolbarToIntransaction();
    void SetToolbarToBeginTransaction();
    void SetToolbarToAutocommit();

    // ---- main window lifecycle --------------------------------------------------------

    // ---- content ----------------------------------------------------------------------

    // ---- structure --------------------------------------------------------------------

private:
    bool mINTRANSACTION = false;
};
