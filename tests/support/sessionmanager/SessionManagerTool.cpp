// A session manager for tests, built on the X session management library's manager side, as a
// desktop's own is: it listens, prints the SESSION_MANAGER address on its first line, and then
// tells on stdout, one line each, what its clients do:
//   registered | interact-request | interact-done <cancel 0|1> | save-done <success 0|1> | closed
// Commands come on stdin, one a line, for every client registered so far:
//   save      a shutdown save that lets the client ask its user (SaveBoth, interact style Any)
//   save-none the same, but the client may not ask anybody (interact style None)
//   cancelled the shutdown is called off
//   die       the session ends
// It ends when stdin closes.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/select.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct Client {
    SmsConn sms = nullptr;
    IceConn ice = nullptr;
    bool closing = false;
};

std::vector<Client> clients;
std::vector<IceConn> pendingConnections;

void tell(const std::string &line)
{
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

Status registerClient(SmsConn sms, SmPointer, char *previousId)
{
    std::free(previousId);
    char *id = SmsGenerateClientID(sms);
    SmsRegisterClientReply(sms, id);
    std::free(id);
    tell("registered");
    return 1;
}

void interactRequest(SmsConn sms, SmPointer, int)
{
    tell("interact-request");
    SmsInteract(sms);
}

void interactDone(SmsConn, SmPointer, Bool cancelShutdown)
{
    tell(std::string("interact-done ") + (cancelShutdown ? "1" : "0"));
}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void phase2Request(SmsConn sms, SmPointer) { SmsSaveYourselfPhase2(sms); }

void saveYourselfDone(SmsConn, SmPointer, Bool success) { tell(std::string("save-done ") + (success ? "1" : "0")); }

void forget(SmsConn sms)
{
    const auto found = std::find_if(clients.begin(), clients.end(), [&](const Client &c) { return c.sms == sms; });
    if (found == clients.end())
        return;
    IceConn ice = found->ice;
    clients.erase(found);
    SmsCleanUp(sms);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    tell("closed");
}

// Called while the library reads the connection: it is closed once the reading has returned.
void closeConnection(SmsConn sms, SmPointer, int count, char **reasons)
{
    SmFreeReasons(count, reasons);
    for (Client &client : clients)
        if (client.sms == sms)
            client.closing = true;
}

void setProperties(SmsConn, SmPointer, int count, SmProp **properties)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char **names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn sms, SmPointer) { SmsReturnProperties(sms, 0, nullptr); }

Status newClient(SmsConn sms, SmPointer, unsigned long *mask, SmsCallbacks *callbacks, char **)
{
    clients.push_back({sms, SmsGetIceConnection(sms)});
    *callbacks = {};
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = phase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    return 1;
}

// Every local client is let in: the test's own program, started by the test.
Bool anyHost(char *) { return True; }

void command(const std::string &line)
{
    const std::vector<Client> now = clients;
    for (const Client &client : now) {
        if (line == "save")
            SmsSaveYourself(client.sms, SmSaveBoth, True, SmInteractStyleAny, False);
        else if (line == "save-none")
            SmsSaveYourself(client.sms, SmSaveBoth, True, SmInteractStyleNone, False);
        else if (line == "cancelled")
            SmsShutdownCancelled(client.sms);
        else if (line == "die")
            SmsDie(client.sms);
    }
}

void accept(IceListenObj listener)
{
    IceAcceptStatus status;
    IceConn ice = IceAcceptConnection(listener, &status);
    if (ice && status == IceAcceptSuccess)
        pendingConnections.push_back(ice);
}

// A connection being set up, or a client's: its messages handled; gone when it closed.
void serve(IceConn ice)
{
    const auto pending = std::find(pendingConnections.begin(), pendingConnections.end(), ice);
    if (pending != pendingConnections.end()) {
        const IceConnectStatus status = IceConnectionStatus(ice);
        if (status == IceConnectPending) {
            IceProcessMessages(ice, nullptr, nullptr);
            return;
        }
        pendingConnections.erase(pending);
        if (status != IceConnectAccepted) {
            IceCloseConnection(ice);
            return;
        }
    }
    const bool read = IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesSuccess;
    for (const Client &client : clients)
        if (client.ice == ice && (client.closing || !read))
            return forget(client.sms);
    if (!read)
        IceCloseConnection(ice);
}

void ignoreIoError(IceConn) {}

} // namespace

int main()
{
    char error[256] = {};
    IceSetIOErrorHandler(ignoreIoError);
    if (!SmsInitialize("QuorSQLite tests", "1", newClient, nullptr, anyHost, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj *listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < count; ++i)
        IceSetHostBasedAuthProc(listeners[i], anyHost);
    char *address = IceComposeNetworkIdList(count, listeners);
    tell(address);
    std::free(address);

    std::string line;
    for (;;) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(STDIN_FILENO, &readable);
        int top = STDIN_FILENO;
        const auto watch = [&](int fd) {
            FD_SET(fd, &readable);
            top = std::max(top, fd);
        };
        for (int i = 0; i < count; ++i)
            watch(IceGetListenConnectionNumber(listeners[i]));
        for (IceConn ice : pendingConnections)
            watch(IceConnectionNumber(ice));
        for (const Client &client : clients)
            watch(IceConnectionNumber(client.ice));
        if (select(top + 1, &readable, nullptr, nullptr, nullptr) < 0)
            continue;
        if (FD_ISSET(STDIN_FILENO, &readable)) {
            char c;
            const ssize_t n = read(STDIN_FILENO, &c, 1);
            if (n <= 0)
                break;
            if (c != '\n')
                line += c;
            else
                command(std::exchange(line, std::string()));
        }
        for (int i = 0; i < count; ++i)
            if (FD_ISSET(IceGetListenConnectionNumber(listeners[i]), &readable))
                accept(listeners[i]);
        std::vector<IceConn> ready;
        for (IceConn ice : pendingConnections)
            if (FD_ISSET(IceConnectionNumber(ice), &readable))
                ready.push_back(ice);
        for (const Client &client : clients)
            if (FD_ISSET(IceConnectionNumber(client.ice), &readable) &&
                std::find(ready.begin(), ready.end(), client.ice) == ready.end())
                ready.push_back(client.ice);
        for (IceConn ice : ready)
            serve(ice);
    }
    IceFreeListenObjs(count, listeners);
    return 0;
}
