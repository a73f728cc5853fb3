#pragma once
// Client of a cubeSQL server: the native protocol, version 4, unencrypted, with compressed
// replies. Behaves as the runtime's Database: each call records ErrorCode/ErrorMessage.
#include "platform/Database.h"

#include <QtCore/QString>

namespace platform {

class CubeSQLServer : public Database {
public:
    QString Host;
    QString UserName;
    QString Password;
    int64_t Port = 4430;
    // True while the server commits each statement by itself.
    bool AutoCommit = true;
};

} // namespace platform
