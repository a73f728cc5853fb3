#pragma once
// A small cubeSQL server for tests: the native protocol, version 4, unencrypted, on 127.0.0.1
// and a free port, backed by real SQLite files. It checks the clear-mode login (hashed user
// name, salted password proof), answers the server commands the program sends (SET AUTOCOMMIT,
// USE DATABASE with bare, single- or double-quoted names, SHOW DATABASES [WITH DETAILS],
// SHOW TABLES, SHOW LASTROWID, PING) and runs any other SQL on the current database.
//
// It is written apart from the client (its own header layout, its own hashing), so that the two
// cannot share a mistake, and it records every request so tests can check the exact bytes.
// Switches shape its replies (compressed, chunked into several packets, with a rowid column or
// table names, written one byte at a time) and inject faults (no reply, a dropped connection,
// a bad signature, a cut reply, a reply sent twice, a cursor that never ends, any bytes at all).
// Each connection is served on its own thread.
//
// Like a real server, it compresses only cursor packets: the login replies and error messages
// go plain whatever the switch says, since clients do not inflate them.
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CubeSQLTestServer {
public:
    // One request as it arrived.
    struct Request {
        QByteArray header;  // the 32 header bytes
        QByteArray payload; // size array and fields
        uint8_t command = 0;
        uint8_t selector = 0;
        QList<QByteArray> fields;
    };

    // What the server does with the next request it receives (then the fault is cleared).
    enum class Fault {
        None,
        NoReply,        // read the request, never answer (the connection stays open)
        DropConnection, // close the connection instead of answering
        BadSignature,   // answer with a header that does not start with "SQLS"
        CutReply,       // send half of the reply, then close the connection
        RawReply,       // answer with the bytes given to setRawReply, then end the stream
        DoubleReply,    // send the reply twice, the copy the copy delay after it
        LateCopy,       // answer, and send a copy of the answer in front of the next reply (a reply
                        // nobody asked for that comes after the next request went out), the copy
                        // delay between the two
        EndlessChunks,  // send the reply as a cursor's first packet flagged "more follows", then
                        // an empty such packet after each ACK (trickle interval apart), forever
    };

    // Databases live as SQLite files in `folder`; the login accepts `user` / `password`.
    CubeSQLTestServer(const QString &folder, const QString &user, const QString &password);
    ~CubeSQLTestServer();
    CubeSQLTestServer(const CubeSQLTestServer &) = delete;
    CubeSQLTestServer &operator=(const CubeSQLTestServer &) = delete;

    // Listens on 127.0.0.1 and a free port (again after stop(), on a new one), or on `port`
    // (a server back on its old port); false when the socket cannot be opened.
    bool start(int port = 0);
    // Closes the listening socket and every connection ("server gone").
    void stop();
    int port() const { return port_; }

    // Registers an empty database under `name` (any text) and returns its file's path.
    QString addDatabase(const QString &name);

    // The random pool of the login (default bytes 00 01 ... 13).
    void setPool(const QByteArray &pool);
    void setCompressReplies(bool on) { compress_ = on; }
    // Rows per cursor packet; 0 sends every row in one packet.
    void setRowsPerPacket(int rows) { rowsPerPacket_ = rows; }
    void setRowidColumn(bool on) { rowidColumn_ = on; }
    void setTableNames(bool on) { tableNames_ = on; }
    // Text values sent with a terminating NUL counted in their size.
    void setNulTerminatedText(bool on) { nulTerminatedText_ = on; }
    void setFragmentedWrites(bool on) { fragmented_ = on; }
    // Every reply waits this long before it goes out (a slow server).
    void setReplyDelay(int ms) { replyDelayMs_ = ms; }
    void setFault(Fault fault) { fault_ = fault; }
    // How long after the reply DoubleReply sends its copy (0: right behind it).
    void setCopyDelay(int ms) { copyDelayMs_ = ms; }
    // How many late copies DoubleReply has sent so far.
    int copiesSent() const { return copiesSent_; }
    // Sets the RawReply fault with the bytes to answer; `thenServeOn` keeps the connection
    // served after them, as after any reply, instead of ending the stream.
    void setRawReply(const QByteArray &bytes, bool thenServeOn = false);
    // The bytes of a raw reply go out one at a time, this far apart (0: all at once); the
    // trickle stops when the client goes or the server stops.
    void setTrickleInterval(int ms) { trickleMs_ = ms; }
    // The next statement `sql` (compared as for failStatement) is read and never answered.
    void silenceStatement(const QString &sql);
    // The next statement `sql` (compared as for failStatement) is answered twice (DoubleReply).
    void answerTwice(const QString &sql);
    // The next statement that begins with `start` (compared as for failStatement) meets `fault`.
    void setFaultFor(const QString &start, Fault fault);
    // The next statement that begins with `start` is answered with `bytes` in place of its reply,
    // the connection served on after them (a reply of the wrong shape that reads whole); earlier
    // statements, and `skip` such statements first, are answered as usual. Each statement
    // answered so keeps its own bytes, so that several can wait at once.
    void answerRawFor(const QString &start, const QByteArray &bytes, int skip = 0);
    // The next statement that begins with `start` (compared as for failStatement) is answered
    // `ms` later (a slow reply to one request; other connections are served meanwhile).
    void delayStatement(const QString &start, int ms);
    // The next statement that begins with `start` (compared as for failStatement) is answered
    // once releaseHeld() is called, or `atMostMs` after it came: a slow reply that lasts as long
    // as the test needs it to, however slow the machine, and no longer. A statement that meets a
    // delay (delayStatement) is not held.
    void holdStatement(const QString &start, int atMostMs);
    // Lets the held statements be answered, those waiting and the next to come.
    void releaseHeld();
    // From now on every statement is read and never answered, the connection left open (a server
    // that hangs, or is gone without its sockets closing).
    void setSilent(bool on) { silent_ = on; }
    // The statement `sql` (compared without case, blanks and a final ';') fails with `code`.
    void failStatement(const QString &sql, int code, const QString &message);

    std::vector<Request> requests() const;
    // Every packet the server sent (header and payload as they went out), in order.
    QList<QByteArray> replies() const;
    // The SQL text of every SELECT and EXECUTE request, in order (its terminating NUL removed).
    QStringList sqlTexts() const;
    void clearRequests();

    // Shapes of the protocol's header, written from its description, for tests to compare with.
    static QByteArray replyHeader(uint32_t packetSize, uint16_t errorCode, uint8_t flags, uint32_t expandedSize,
                                  uint32_t rows, uint32_t cols, uint32_t numFields);

private:
    struct Session;
    struct Cursor;

    void acceptLoop();
    void serve(int fd);
    bool readRequest(Session &session, Request &request);
    void record(const Request &request);
    bool handle(Session &session, const Request &request);
    bool handleLogin(Session &session, const Request &request);
    bool handleSql(Session &session, bool isSelect, const QString &sql);
    bool handleServerCommand(Session &session, const QString &command, bool &handled);
    bool runSqlite(Session &session, bool isSelect, const QString &sql);
    bool useDatabase(Session &session, const QString &rest);
    bool sendCursor(Session &session, const Cursor &cursor);
    bool sendPacket(Session &session, uint16_t errorCode, uint8_t flags, const QByteArray &payload, uint32_t rows,
                    uint32_t cols, uint32_t numFields = 0, bool compressible = false);
    bool sendError(Session &session, int code, const QString &message);
    bool sendOk(Session &session) { return sendPacket(session, 0, 0, {}, 0, 0); }
    bool writeAll(Session &session, const QByteArray &bytes);
    void trickle(Session &session, const QByteArray &bytes);
    void sendEndlessChunks(Session &session, QByteArray first);
    // Waits, answering nothing, until the client goes or the server stops.
    void stayMute(Session &session);
    Fault takeFault() { return fault_.exchange(Fault::None); }
    Cursor databaseList(bool details) const;

    QString folder_;
    QString user_;
    QString password_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;

    mutable std::mutex mutex_; // guards everything below
    QByteArray pool_;
    std::vector<std::pair<QString, QString>> databases_; // name, file
    std::map<QString, std::pair<int, QString>> failures_;
    QStringList silenced_;
    QStringList answeredTwice_;
    struct FaultFor {
        QString start;
        Fault fault;
        QByteArray raw; // a RawReply's own bytes
    };
    std::vector<FaultFor> faultsFor_;
    std::vector<std::pair<QString, int>> delays_;
    std::vector<std::pair<QString, int>> holds_;
    bool heldReleased_ = false;
    std::condition_variable released_;
    std::vector<Request> requests_;
    QList<QByteArray> replies_;
    QByteArray rawReply_;
    std::vector<std::thread> sessions_;
    std::vector<int> sessionFds_;

    std::atomic<bool> compress_{false};
    std::atomic<int> rowsPerPacket_{0};
    std::atomic<bool> rowidColumn_{false};
    std::atomic<bool> tableNames_{false};
    std::atomic<bool> nulTerminatedText_{false};
    std::atomic<bool> fragmented_{false};
    std::atomic<bool> silent_{false};
    std::atomic<bool> serveOnAfterRaw_{false};
    std::atomic<int> replyDelayMs_{0};
    std::atomic<int> trickleMs_{0};
    std::atomic<int> copyDelayMs_{0};
    std::atomic<int> copiesSent_{0};
    std::atomic<Fault> fault_{Fault::None};
};
