#pragma once
// A window that owns a database facade: the handles the facade routes to and the window's
// transaction flag. The facade sees its window only through this class, so the database
// layer does not depend on the main window; the main window derives from it and answers the
// two transaction events below.
//
// INTRANSACTION is written from task threads too (through the facade): the flag is stored at
// once on any thread, and each change raises INTRANSACTIONChanged on the writing thread.
#include "platform/ui/Window.h"

#include <atomic>
#include <memory>

class SQLiteDatabaseClass;
namespace platform {
class CubeSQLServer;
}

class DatabaseWindow : public platform::Window {
    Q_OBJECT
public:
    DatabaseWindow();
    ~DatabaseWindow() override;

    // The local database of the open file; null while no file is open.
    std::shared_ptr<SQLiteDatabaseClass> myrealdb;
    // The server connection of a server window; null otherwise.
    std::shared_ptr<platform::CubeSQLServer> myServerdb;
    // True once the window has been connected to a server; never set back.
    bool AMConnectedtoServer = false;

    // Whether a transaction the window began is open.
    bool INTRANSACTION() const { return mINTRANSACTION; }
    void setINTRANSACTION(bool value);

    // Raised after every write of INTRANSACTION, on the writing thread.
    virtual void INTRANSACTIONChanged() {}
    // Raised on the UI thread when a statement of the facade has opened a transaction and the
    // flag is still set when the report arrives.
    virtual void TransactionOpened() {}

private:
    std::atomic<bool> mINTRANSACTION{false};
};
