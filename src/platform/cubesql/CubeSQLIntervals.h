#pragma once
// How long one connection waits for what. The code that makes a connection gives them: a
// window's connection keeps the values a user's server needs, and a test's runs a server's
// silence, an idle check or a goodbye in about a second. A statement's own reply has no
// interval here: only the user giving up the wait, or the server closing the connection, ends it.
#include "platform/cubesql/CubeSQLProtocol.h"

namespace platform::cubesql {

struct CubeSQLIntervals {
    // Announced to the server in every request; the longest wait for each reply of the login
    // and for the answer to an idle check (the silence after which a server counts as gone).
    int timeoutSeconds = int(kDefaultTimeoutSeconds);
    // The login's replies wait at most this long, and at most timeoutSeconds (the reference
    // client gives each 5 seconds).
    int loginReplyMs = 5000;
    // How long the connection may be idle before the client checks that the server still
    // answers (0: never).
    int idleCheckMs = 60000;
    // How long a goodbye made off the interface thread waits for the server's acknowledgement.
    int goodbyeMs = 1000;
};

} // namespace platform::cubesql
