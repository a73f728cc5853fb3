#pragma once
// One saved cubeSQL server connection: the values a user stores under a name to connect to
// the same server database again. It is a record of settings only; nothing ever connects
// through it (the server connection window copies its values into a fresh client). It holds
// the client's connection properties as plain fields, with the client's names, rather than
// deriving from the client class, so a saved connection carries no live connection state.
//
// The list of saved connections is Prefsmodule::connections (element 0 a placeholder). The
// password lives in the record while the program runs; on disk it is kept in the keychain,
// never in the preferences file.
#include <QtCore/QString>

#include <cstdint>
#include <memory>

class ConnectionClass {
public:
    // The database to select after connecting (the client's own DatabaseName is not used).
    QString databasename;
    // Display name: the row text of the saved-connection lists and the key of the default one.
    QString name;

    QString Host;
    QString UserName;
    QString Password;
    // The cubeSQL client's default port until a creator sets it.
    int64_t Port = 4430;
};

// Saved connections are shared records: the settings list owns them, windows refer to them.
using ConnectionClassRef = std::shared_ptr<ConnectionClass>;
