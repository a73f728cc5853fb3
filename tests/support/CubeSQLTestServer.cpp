/*
 * Runs a small database server on the loopback interface that speaks a binary request and reply
 * protocol and answers SQL from SQLite files. One thread accepts connections and each connection
 * gets its own thread, which reads a request, records it, handles it and replies until a step
 * returns false. Replies pass through sendPacket, where the faults set beforehand are applied. The
 * mutex guards the lists and texts shared between the calling test and the connection threads, and
 * loops that wait look at the stop flag about every 20 ms so that stop() can join them.
 */
#include "support/CubeSQLTestServer.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <optional>
#include <utility>

namespace {

// Header offsets of a reply and of a request, as the protocol describes them.
constexpr int kHeaderSize = 32;
constexpr uint16_t kLoginFailed = 7056;
constexpr uint16_t kNotLoggedIn = 7000;
constexpr uint16_t kServerError = 1;
constexpr uint16_t kEndOfChunks = 777;
constexpr uint8_t kFlagProtocol2009 = 0x01;
constexpr uint8_t kFlagRowid = 0x04;
constexpr uint8_t kFlagCompressed = 0x08;
constexpr uint8_t kFlagPartial = 0x20;
constexpr uint8_t kFlagTables = 0x80;

// Overwrites four bytes in place, highest first, so the buffer must already reach at + 4. The
// value 777 becomes 00 00 03 09.
void writeBE32(QByteArray &out, int at, uint32_t v)
{
    out[at] = char(v >> 24);
    out[at + 1] = char(v >> 16);
    out[at + 2] = char(v >> 8);
    out[at + 3] = char(v);
}

uint32_t readBE32(const QByteArray &in, qsizetype at)
{
    // The cast to uint8_t comes before the widening because char may be signed: a byte FF would
    // otherwise spread ones over the higher bits.
    return uint32_t(uint8_t(in[at])) << 24 | uint32_t(uint8_t(in[at + 1])) << 16 | uint32_t(uint8_t(in[at + 2])) << 8 |
           uint32_t(uint8_t(in[at + 3]));
}

void appendBE32(QByteArray &out, uint32_t v)
{
    const qsizetype at = out.size();
    out.resize(at + 4);
    writeBE32(out, int(at), v);
}

QByteArray sha1(const QByteArray &data) { return QCryptographicHash::hash(data, QCryptographicHash::Sha1); }

// The statement as compared with commands: trimmed, final ';' removed, blanks collapsed.
QString normalized(const QString &sql)
{
    QString text = sql.trimmed();
    // Trims again after each semicolon, so "PING ; ;" also ends up as "PING".
    while (text.endsWith(u';'))
        text = text.chopped(1).trimmed();
    return text.simplified();
}

// Reads a name written bare, or in single or double quotes with the quote doubled inside.
std::optional<QString> unquoteName(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QChar quote = text.front();
    if (quote != u'\'' && quote != u'"')
        return text;
    QString name;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] != quote) {
            name += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == quote) {
            name += quote;
            ++i;
        } else {
            // The closing quote must be the last character: 'it''s' gives it's, but 'a'b is
            // refused.
            return i + 1 == text.size() ? std::optional<QString>(name) : std::nullopt;
        }
    }
    return std::nullopt; // no closing quote
}

} // namespace

// State of one connection, kept on the stack of its thread and therefore used without the lock.
// The destructor closes the database but not the socket, which serve() closes itself.
struct CubeSQLTestServer::Session {
    int fd = -1;
    sqlite3 *db = nullptr;
    QByteArray pool;
    bool userOk = false;
    bool loggedIn = false;
    QByteArray stale; // a copy of an earlier reply, sent in front of the next one
    ~Session()
    {
        if (db)
            sqlite3_close_v2(db);
    }
};

// A result as it goes on the wire: column types, names, tables and rows (nullopt = NULL).
struct CubeSQLTestServer::Cursor {
    // Types, names and tables run in parallel, one entry per column, and each row must hold that
    // many values, since sendCursor writes them out without checking.
    QList<int32_t> types;
    QList<QByteArray> names;
    QList<QByteArray> tables;
    std::vector<std::vector<std::optional<QByteArray>>> rows;
};

CubeSQLTestServer::CubeSQLTestServer(const QString &folder, const QString &user, const QString &password)
    : folder_(folder), user_(user), password_(password)
{
    for (int i = 0; i < 20; ++i)
        pool_.append(char(i));
}

CubeSQLTestServer::~CubeSQLTestServer() { stop(); }

// Port 0 lets the system pick a free port, which getsockname then reads back into port_. On
// failure no thread is started, and the socket stays in listenFd_ until stop() closes it.
bool CubeSQLTestServer::start(int port)
{
    stopping_ = false;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // So that a server stopped can come back on its port while its old connections close.
    const int on = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 8) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return false;
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread(&CubeSQLTestServer::acceptLoop, this);
    return true;
}

// The acceptor is joined first, so that no connection can be added while the others are being
// ended. A second call finds nothing left to join or close, so the destructor may follow an
// explicit stop.
void CubeSQLTestServer::stop()
{
    {
        // Set under the lock so that a statement being held cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    if (acceptor_.joinable())
        acceptor_.join();
    if (listenFd_ >= 0)
        ::close(listenFd_);
    listenFd_ = -1;
    std::vector<std::thread> sessions;
    {
        std::lock_guard lock(mutex_);
        for (int fd : sessionFds_)
            ::shutdown(fd, SHUT_RDWR);
        // The threads are moved out and joined without the lock, because serve() takes the same
        // lock as it ends and a join under it would never return.
        sessions.swap(sessions_);
    }
    for (std::thread &t : sessions)
        t.join();
}

void CubeSQLTestServer::acceptLoop()
{
    while (!stopping_) {
        // A blocking accept would not notice the stop flag, so the loop polls for 20 ms at a time.
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // With Nagle's algorithm off, replies written byte by byte leave at once instead of being
        // gathered into larger segments.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::lock_guard lock(mutex_);
        sessionFds_.push_back(fd);
        // The thread of a finished connection stays in this list until stop() joins it.
        sessions_.emplace_back(&CubeSQLTestServer::serve, this, fd);
    }
}

QString CubeSQLTestServer::addDatabase(const QString &name)
{
    std::lock_guard lock(mutex_);
    // The file is named by its position, db0.sqlite, db1.sqlite and so on, so a database name may
    // hold characters that no file name could.
    const QString file = QDir(folder_).filePath(QStringLiteral("db%1.sqlite").arg(databases_.size()));
    QFile(file).open(QIODevice::WriteOnly); // an empty file is an empty SQLite database
    databases_.emplace_back(name, file);
    return file;
}

void CubeSQLTestServer::setPool(const QByteArray &pool)
{
    std::lock_guard lock(mutex_);
    pool_ = pool;
}

// The whole statement must match, apart from letter case, blanks and final semicolons. The failure
// stays in force for every later run, unlike the silenced, doubled, delayed and held entries,
// which one statement uses up.
void CubeSQLTestServer::failStatement(const QString &sql, int code, const QString &message)
{
    std::lock_guard lock(mutex_);
    failures_[normalized(sql).toUpper()] = {code, message};
}

void CubeSQLTestServer::silenceStatement(const QString &sql)
{
    std::lock_guard lock(mutex_);
    silenced_.append(normalized(sql).toUpper());
}

void CubeSQLTestServer::answerTwice(const QString &sql)
{
    std::lock_guard lock(mutex_);
    answeredTwice_.append(normalized(sql).toUpper());
}

// Matches by beginning, so "INSERT INTO t" also catches the statement with its values. Each call
// delays one statement, the earliest matching entry first.
void CubeSQLTestServer::delayStatement(const QString &start, int ms)
{
    std::lock_guard lock(mutex_);
    delays_.emplace_back(normalized(start).toUpper(), ms);
}

void CubeSQLTestServer::holdStatement(const QString &start, int atMostMs)
{
    std::lock_guard lock(mutex_);
    holds_.emplace_back(normalized(start).toUpper(), atMostMs);
    // Takes back an earlier release, which would otherwise let the new hold pass at once.
    heldReleased_ = false;
}

// Lets go every statement now held. The flag stays set, so later ones pass too until holdStatement
// is called again.
void CubeSQLTestServer::releaseHeld()
{
    {
        std::lock_guard lock(mutex_);
        heldReleased_ = true;
    }
    released_.notify_all();
}

void CubeSQLTestServer::setFaultFor(const QString &start, Fault fault)
{
    std::lock_guard lock(mutex_);
    faultsFor_.push_back({normalized(start).toUpper(), fault, {}});
}

void CubeSQLTestServer::answerRawFor(const QString &start, const QByteArray &bytes, int skip)
{
    serveOnAfterRaw_ = true;
    std::lock_guard lock(mutex_);
    // Each matching statement uses up one entry, so entries without a fault let the first ones
    // through: with skip 2 the third match gets the raw bytes.
    for (int i = 0; i < skip; ++i)
        faultsFor_.push_back({normalized(start).toUpper(), Fault::None, {}});
    faultsFor_.push_back({normalized(start).toUpper(), Fault::RawReply, bytes});
}

// The bytes are stored before the fault is raised, so a connection that picks up the fault finds
// them in place.
void CubeSQLTestServer::setRawReply(const QByteArray &bytes, bool thenServeOn)
{
    serveOnAfterRaw_ = thenServeOn;
    {
        std::lock_guard lock(mutex_);
        rawReply_ = bytes;
    }
    fault_ = Fault::RawReply;
}

QList<QByteArray> CubeSQLTestServer::replies() const
{
    std::lock_guard lock(mutex_);
    return replies_;
}

std::vector<CubeSQLTestServer::Request> CubeSQLTestServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

// Takes the two commands that handle() runs as SQL, without their closing NUL. Requests are
// recorded before they are handled, so refused statements are listed too.
QStringList CubeSQLTestServer::sqlTexts() const
{
    QStringList texts;
    for (const Request &r : requests()) {
        if ((r.command == 2 || r.command == 3) && !r.fields.isEmpty()) {
            QByteArray field = r.fields.front();
            if (field.endsWith('\0'))
                field.chop(1);
            texts.append(QString::fromUtf8(field));
        }
    }
    return texts;
}

void CubeSQLTestServer::clearRequests()
{
    std::lock_guard lock(mutex_);
    requests_.clear();
    replies_.clear();
}

void CubeSQLTestServer::record(const Request &request)
{
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
}

// ---- wire -----------------------------------------------------------------------------

QByteArray CubeSQLTestServer::replyHeader(uint32_t packetSize, uint16_t errorCode, uint8_t flags, uint32_t expandedSize,
                                          uint32_t rows, uint32_t cols, uint32_t numFields)
{
    // Starting from zeros leaves the bytes not set below at 0. The error code takes two bytes,
    // highest first: 777 is 03 09.
    QByteArray h(kHeaderSize, '\0');
    h[0] = 'S';
    h[1] = 'Q';
    h[2] = 'L';
    h[3] = 'S';
    writeBE32(h, 4, packetSize);
    h[8] = char(errorCode >> 8);
    h[9] = char(errorCode);
    h[10] = char(flags);
    writeBE32(h, 12, expandedSize);
    writeBE32(h, 16, rows);
    writeBE32(h, 20, cols);
    writeBE32(h, 24, numFields);
    return h;
}

// Reads exactly `count` bytes, giving up when the server stops or the peer goes away.
static bool readExact(int fd, qsizetype count, QByteArray &out, const std::atomic<bool> &stopping)
{
    out.resize(count);
    qsizetype got = 0;
    while (got < count) {
        if (stopping)
            return false;
        pollfd p{fd, POLLIN, 0};
        // Waits in short steps, so that a stop is noticed even in the middle of a request. A count
        // of 0 never enters the loop and succeeds.
        if (::poll(&p, 1, 20) <= 0)
            continue;
        const ssize_t n = ::recv(fd, out.data() + got, size_t(count - got), 0);
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}

// Reads the header, then a payload made of one 4-byte size per field followed by the fields
// themselves: fields of 3 and 5 bytes make 8 + 8 = 16. The request must be a fresh one, since
// fields are appended. False ends the connection without a reply.
bool CubeSQLTestServer::readRequest(Session &session, Request &request)
{
    if (!readExact(session.fd, kHeaderSize, request.header, stopping_) || !request.header.startsWith("SQLS"))
        return false;
    const uint32_t packetSize = readBE32(request.header, 4);
    request.command = uint8_t(request.header[8]);
    request.selector = uint8_t(request.header[9]);
    const uint32_t numFields = readBE32(request.header, 16);
    // The size limit of 64 MiB is tested before the payload is allocated. The product is taken in
    // 64 bits, as a large field count would wrap in 32, and the size table must fit in the payload
    // so that the reads below stay inside it.
    if (packetSize > (64u << 20) || qint64(numFields) * 4 > packetSize ||
        !readExact(session.fd, packetSize, request.payload, stopping_))
        return false;
    qsizetype at = 4 * qsizetype(numFields);
    for (uint32_t i = 0; i < numFields; ++i) {
        const uint32_t size = readBE32(request.payload, 4 * i);
        // Compares with what is left rather than adding to the position. The earlier test keeps
        // that remainder from being negative.
        if (size > uint32_t(request.payload.size() - at))
            return false;
        request.fields.append(request.payload.mid(at, size));
        at += size;
    }
    // Bytes left over after the last field make the request invalid as well.
    return at == request.payload.size();
}

bool CubeSQLTestServer::writeAll(Session &session, const QByteArray &bytes)
{
    // Fragmented sending hands over one byte per call. MSG_NOSIGNAL turns a vanished client into
    // an error result, where SIGPIPE would end the whole test process.
    const qsizetype step = fragmented_ ? 1 : bytes.size();
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n =
            ::send(session.fd, bytes.constData() + sent, size_t(std::min(step, bytes.size() - sent)), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Builds the packet, waits the reply delay, then applies a pending fault. True means the
// connection can go on to the next request; the faults that end the conversation return false.
bool CubeSQLTestServer::sendPacket(Session &session, uint16_t errorCode, uint8_t flags, const QByteArray &payload,
                                   uint32_t rows, uint32_t cols, uint32_t numFields, bool compressible)
{
    QByteArray body = payload;
    uint32_t expanded = 0;
    if (compress_ && compressible && !payload.isEmpty()) {
        // The buffer is made as large as the worst case allows and cut to the real length
        // afterwards. The header then carries both sizes, the compressed one and the expanded one.
        uLongf length = compressBound(uLong(payload.size()));
        body.resize(qsizetype(length));
        compress2(reinterpret_cast<Bytef *>(body.data()), &length, reinterpret_cast<const Bytef *>(payload.constData()),
                  uLong(payload.size()), Z_BEST_COMPRESSION);
        body.resize(qsizetype(length));
        flags |= kFlagCompressed;
        expanded = uint32_t(payload.size());
    }
    QByteArray packet = replyHeader(uint32_t(body.size()), errorCode, flags, expanded, rows, cols, numFields) + body;
    if (replyDelayMs_ > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(replyDelayMs_.load()));
    // Taken out before the fault is chosen, so an old copy goes out at most once and a new
    // LateCopy can leave its own for the next reply.
    const QByteArray stale = std::exchange(session.stale, QByteArray());
    switch (takeFault()) {
    case Fault::NoReply:
        while (!stopping_)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return false;
    case Fault::DropConnection: return false;
    case Fault::BadSignature: packet[0] = 'X'; break;
    case Fault::CutReply: writeAll(session, packet.left(packet.size() / 2)); return false;
    case Fault::RawReply: {
        // The bytes are copied under the lock and written without it: writing can take long, and
        // record() below needs the same lock.
        std::unique_lock lock(mutex_);
        const QByteArray raw = rawReply_;
        lock.unlock();
        if (trickleMs_ > 0)
            trickle(session, raw);
        else if (serveOnAfterRaw_)
            return writeAll(session, raw);
        else
            writeAll(session, raw);
        // End the stream after the bytes, but keep reading until the client goes, so that its
        // further requests (a chunk ACK) cannot make the connection reset before it read them.
        ::shutdown(session.fd, SHUT_WR);
        // Each round starts with an empty request, because readRequest appends to the fields it is
        // given.
        for (Request ignored; readRequest(session, ignored); ignored = Request())
            record(ignored);
        return false;
    }
    case Fault::DoubleReply: {
        const int late = copyDelayMs_;
        // Without a delay both copies form one packet text, sent and logged as a single entry
        // further down. With a delay the first copy is logged and sent here, and the second
        // follows after the pause.
        if (late == 0) {
            packet += packet;
            ++copiesSent_;
            break;
        }
        {
            std::lock_guard lock(mutex_);
            replies_.append(packet);
        }
        if (!writeAll(session, stale + packet))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(late));
        const bool sent = writeAll(session, packet);
        ++copiesSent_;
        return sent;
    }
    // This reply still goes out normally; its copy waits in the session and precedes the next one.
    case Fault::LateCopy: session.stale = packet; break;
    case Fault::EndlessChunks: sendEndlessChunks(session, packet); return false;
    case Fault::None: break;
    }
    {
        // Logged before it is written, so a client that has received the reply finds it in
        // replies().
        std::lock_guard lock(mutex_);
        replies_.append(packet);
    }
    // The old copy goes alone and the real reply after the pause, so the two do not arrive as one
    // piece. Without a delay they share one write.
    if (!stale.isEmpty() && copyDelayMs_ > 0) {
        if (!writeAll(session, stale))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(copyDelayMs_.load()));
        return writeAll(session, packet);
    }
    return writeAll(session, stale + packet);
}

void CubeSQLTestServer::trickle(Session &session, const QByteArray &bytes)
{
    // Ends quietly when the client is gone or the server stops; the caller closes the sending side
    // in either case.
    for (qsizetype at = 0; at < bytes.size() && !stopping_; ++at) {
        if (::send(session.fd, bytes.constData() + at, 1, MSG_NOSIGNAL) != 1)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(trickleMs_.load()));
    }
}

// Marks the first packet as partial, then repeats empty partial packets with the same column
// count, read back from offset 20. Any request counts as the acknowledgement for the next packet,
// and no end packet follows, so this lasts until the client leaves or the server stops.
void CubeSQLTestServer::sendEndlessChunks(Session &session, QByteArray first)
{
    first[10] = char(uint8_t(first[10]) | kFlagPartial);
    const QByteArray empty = replyHeader(0, 0, kFlagPartial, 0, 0, readBE32(first, 20), 0);
    for (QByteArray packet = first; !stopping_; packet = empty) {
        {
            std::lock_guard lock(mutex_);
            replies_.append(packet);
        }
        Request ack;
        if (!writeAll(session, packet) || !readRequest(session, ack))
            return;
        record(ack);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(trickleMs_.load(), 1)));
    }
}

void CubeSQLTestServer::stayMute(Session &session)
{
    // Further requests are read and dropped, so that waiting for the next one does not spin.
    while (!stopping_) {
        pollfd p{session.fd, POLLIN, 0};
        char bytes[512];
        if (::poll(&p, 1, 20) <= 0)
            continue;
        // Does not block even if the data announced by poll is gone; those errors just lead to
        // another round. A result of 0 means the client closed its side.
        const ssize_t got = ::recv(session.fd, bytes, sizeof bytes, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return; // the client went
    }
}

// The message travels as NUL-terminated UTF-8. The result tells whether it could be sent, not that
// something failed, so the connection stays open after an error reply.
bool CubeSQLTestServer::sendError(Session &session, int code, const QString &message)
{
    QByteArray text = message.toUtf8();
    text.append('\0');
    return sendPacket(session, uint16_t(code), 0, text, 0, 0);
}

// ---- session --------------------------------------------------------------------------

void CubeSQLTestServer::serve(int fd)
{
    Session session;
    session.fd = fd;
    for (;;) {
        Request request;
        if (!readRequest(session, request))
            break;
        record(request);
        if (!handle(session, request))
            break;
    }
    ::shutdown(fd, SHUT_RDWR);
    // The descriptor leaves the list before it is closed, both under the lock. Otherwise stop()
    // could shut down a number that the system had already given to another socket.
    std::lock_guard lock(mutex_);
    std::erase(sessionFds_, fd);
    ::close(fd);
}

// Returns whether the connection stays open. Until login has succeeded, every other command is
// answered with an error, and command 7 is acknowledged before the connection ends.
bool CubeSQLTestServer::handle(Session &session, const Request &request)
{
    if (request.command == 1)
        return handleLogin(session, request);
    if (!session.loggedIn)
        return sendError(session, kNotLoggedIn, QStringLiteral("Login required."));
    switch (request.command) {
    case 2:
    case 3: {
        // A statement comes as exactly one field ending in NUL, which is cut off before the text
        // is decoded.
        if (request.fields.size() != 1 || !request.fields.front().endsWith('\0'))
            return sendError(session, kServerError, QStringLiteral("Malformed statement field."));
        const QString sql = QString::fromUtf8(request.fields.front().chopped(1));
        return handleSql(session, request.command == 2, sql);
    }
    case 7: sendOk(session); return false;
    default: return sendError(session, kServerError, QStringLiteral("Unexpected command %1.").arg(request.command));
    }
}

// Login takes two requests on the same connection: selector 20 names the user and fetches the
// pool, selector 21 proves the password. The second fails without the first, as userOk starts out
// false.
bool CubeSQLTestServer::handleLogin(Session &session, const Request &request)
{
    if (request.fields.size() != 1)
        return sendError(session, kLoginFailed, QStringLiteral("Malformed login request."));
    if (request.selector == 20) {
        // The user name arrives as the hex text of its SHA-1 with a NUL behind it: 41 bytes.
        QByteArray expected = sha1(user_.toUtf8()).toHex();
        expected.append('\0');
        session.userOk = request.fields.front() == expected;
        {
            std::lock_guard lock(mutex_);
            // The session keeps the pool it was sent, so a setPool between the two requests does
            // not spoil the proof.
            session.pool = pool_;
        }
        // The pool goes out whether or not the user exists, so a reply tells nothing about it.
        return sendPacket(session, 0, 0, session.pool, 0, 0, 1);
    }
    // Unlike the user name, the digests here are raw bytes. The password itself never crosses the
    // wire.
    const QByteArray proof = sha1(session.pool + sha1(sha1(password_.toUtf8())));
    if (request.selector == 21 && session.userOk && request.fields.front() == proof) {
        session.loggedIn = true;
        return sendOk(session);
    }
    return sendError(session, kLoginFailed, QStringLiteral("Wrong user name or password."));
}

// Set failures are answered first and use up none of the other entries. Then the entries for this
// statement are taken in one locked step, the waiting is done without keeping the lock, and the
// statement goes to the server commands or to SQLite.
bool CubeSQLTestServer::handleSql(Session &session, bool isSelect, const QString &sql)
{
    const QString command = normalized(sql).toUpper();
    std::optional<std::pair<int, QString>> failure;
    {
        std::lock_guard lock(mutex_);
        if (auto it = failures_.find(command); it != failures_.end())
            failure = it->second;
    }
    if (failure)
        return sendError(session, failure->first, failure->second);
    bool silent = silent_;
    int delayMs = 0;
    int holdMs = 0;
    {
        std::lock_guard lock(mutex_);
        // The removal stands on the left so that it happens even when the whole server is silent;
        // the other way round, the entry would remain for a later statement.
        silent = silenced_.removeOne(command) || silent;
        const auto slow =
            std::find_if(delays_.begin(), delays_.end(), [&](const auto &d) { return command.startsWith(d.first); });
        if (slow != delays_.end()) {
            delayMs = slow->second;
            delays_.erase(slow);
        }
        // A statement delayed is not also held: two alike go one to each, in the order set.
        const auto held = delayMs > 0 ? holds_.end() : std::find_if(holds_.begin(), holds_.end(), [&](const auto &h) {
            return command.startsWith(h.first);
        });
        if (held != holds_.end()) {
            holdMs = held->second;
            holds_.erase(held);
        }
        if (answeredTwice_.removeOne(command))
            fault_ = Fault::DoubleReply;
        // Looked up after the doubled replies, so an entry found here replaces that fault. The
        // fault is only noted now; sendPacket applies it when the reply goes out.
        const auto faulty = std::find_if(faultsFor_.begin(), faultsFor_.end(),
                                         [&](const auto &f) { return command.startsWith(f.start); });
        if (faulty != faultsFor_.end()) {
            fault_ = faulty->fault;
            if (faulty->fault == Fault::RawReply)
                rawReply_ = faulty->raw;
            faultsFor_.erase(faulty);
        }
    }
    if (silent) {
        stayMute(session);
        return false;
    }
    if (delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    if (holdMs > 0) {
        std::unique_lock lock(mutex_);
        // The lock is given up during the wait, so other connections go on and releaseHeld() can
        // get in. The hold ends on release, on stop or when its time is over.
        released_.wait_for(lock, std::chrono::milliseconds(holdMs), [this] { return heldReleased_ || stopping_; });
    }
    bool handled = false;
    const bool alive = handleServerCommand(session, sql, handled);
    if (handled)
        return alive;
    if (!session.db)
        return sendError(session, kServerError, QStringLiteral("No database selected."));
    // SQLite gets the statement as it was sent: the normalized text would have lost repeated
    // blanks inside string literals.
    return runSqlite(session, isSelect, sql);
}

// Tells through `handled` whether the text was a command of the server itself; only then does the
// result count. SHOW TABLES and SHOW LASTROWID without a database fall through, and the caller
// reports that none is selected.
bool CubeSQLTestServer::handleServerCommand(Session &session, const QString &sql, bool &handled)
{
    const QString text = normalized(sql);
    const QString upper = text.toUpper();
    handled = true;
    if (upper == u"PING" || upper == u"SET AUTOCOMMIT TO ON" || upper == u"SET AUTOCOMMIT TO OFF")
        return sendOk(session);
    // The keyword is compared in upper case, but the name is cut from the text in its own letter
    // case. "USE DATABASE " is 13 characters long.
    if (upper.startsWith(u"USE DATABASE "))
        return useDatabase(session, text.mid(13).trimmed());
    if (upper == u"UNSET CURRENT DATABASE") {
        sqlite3_close_v2(session.db);
        session.db = nullptr;
        return sendOk(session);
    }
    if (upper == u"SHOW DATABASES" || upper == u"SHOW DATABASES WITH DETAILS")
        return sendCursor(session, databaseList(upper.endsWith(u"DETAILS")));
    // The escaped underscore stands for itself: sqlite_sequence is left out, while a table called
    // sqliteX would be listed.
    if (upper == u"SHOW TABLES" && session.db)
        return runSqlite(session, true,
                         QStringLiteral("SELECT name AS tablename FROM sqlite_master WHERE type = 'table' "
                                        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    if (upper == u"SHOW LASTROWID" && session.db) {
        Cursor cursor{{1}, {"lastrowid"}, {""}, {}};
        // SQLite keeps this value per database connection, and each session opens its own, so
        // inserts of other clients do not show here.
        cursor.rows.push_back({QByteArray::number(qlonglong(sqlite3_last_insert_rowid(session.db)))});
        return sendCursor(session, cursor);
    }
    handled = false;
    return true;
}

// The name must match in letter case too. An unknown name is refused before the current database
// is closed, so that one stays selected.
bool CubeSQLTestServer::useDatabase(Session &session, const QString &rest)
{
    const std::optional<QString> name = unquoteName(rest);
    QString file;
    {
        std::lock_guard lock(mutex_);
        for (const auto &[known, path] : databases_)
            if (name && known == *name)
                file = path;
    }
    if (file.isEmpty())
        return sendError(session, kServerError, QStringLiteral("Database %1 does not exist.").arg(rest));
    sqlite3_close_v2(session.db);
    session.db = nullptr;
    // Opened without the create flag, so a file that has gone missing is an error and not a new
    // empty database.
    if (sqlite3_open_v2(file.toUtf8().constData(), &session.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return sendError(session, kServerError, QStringLiteral("Unable to open database %1.").arg(rest));
    return sendOk(session);
}

CubeSQLTestServer::Cursor CubeSQLTestServer::databaseList(bool details) const
{
    Cursor cursor;
    cursor.types = {3};
    cursor.names = {"databasename"};
    if (details) {
        // Five more columns, matched by the five values added to each row below.
        cursor.types += {5, 5, 5, 1, 3};
        cursor.names += {"stopped", "available", "encrypted", "locked", "lockowner"};
    }
    cursor.tables = QList<QByteArray>(cursor.types.size());
    std::lock_guard lock(mutex_);
    for (const auto &entry : databases_) {
        std::vector<std::optional<QByteArray>> row{entry.first.toUtf8()};
        if (details)
            row.insert(row.end(), {"0", "1", "0", "0", ""});
        cursor.rows.push_back(std::move(row));
    }
    return cursor;
}

// ---- SQL on the current database ------------------------------------------------------

namespace {

int wireType(int storageClass)
{
    switch (storageClass) {
    case SQLITE_INTEGER: return 1;
    case SQLITE_FLOAT: return 2;
    case SQLITE_TEXT: return 3;
    case SQLITE_BLOB: return 4;
    // NULL gives 0, which runSqlite reads as a type not yet known.
    default: return 0;
    }
}

std::optional<QByteArray> columnValue(sqlite3_stmt *stmt, int c, bool nulTerminatedText)
{
    const int type = sqlite3_column_type(stmt, c);
    if (type == SQLITE_NULL)
        return std::nullopt;
    // The type was read beforehand because asking for text converts the value: the integer 42
    // becomes "42". The byte count is taken after that conversion and belongs to the converted
    // form.
    const void *data = type == SQLITE_BLOB ? sqlite3_column_blob(stmt, c) : sqlite3_column_text(stmt, c);
    QByteArray bytes(static_cast<const char *>(data), sqlite3_column_bytes(stmt, c));
    // The added NUL counts in the value's size, so "ab" goes out as 3 bytes. Blobs and numbers
    // never get one.
    if (type == SQLITE_TEXT && nulTerminatedText)
        bytes.append('\0');
    return bytes;
}

} // namespace

// The execute form runs every statement in the text and answers with OK or an error. The select
// form prepares the first statement and collects all its rows in memory before anything is sent,
// so an error halfway gives an error reply and no partial result.
bool CubeSQLTestServer::runSqlite(Session &session, bool isSelect, const QString &sql)
{
    if (!isSelect) {
        char *message = nullptr;
        if (sqlite3_exec(session.db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
            return sendOk(session);
        const QString text = QString::fromUtf8(message);
        // The message belongs to SQLite and is freed with its own function, after the text has
        // been copied.
        sqlite3_free(message);
        return sendError(session, sqlite3_errcode(session.db), text);
    }
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(session.db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return sendError(session, sqlite3_errcode(session.db), QString::fromUtf8(sqlite3_errmsg(session.db)));
    Cursor cursor;
    const int cols = sqlite3_column_count(stmt);
    for (int c = 0; c < cols; ++c) {
        cursor.types.append(0);
        cursor.names.append(sqlite3_column_name(stmt, c));
        // SQLite returns null for a column that is an expression; it goes out with an empty table
        // name.
        const char *table = sqlite3_column_table_name(stmt, c);
        cursor.tables.append(table ? QByteArray(table) : QByteArray());
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::optional<QByteArray>> row;
        for (int c = 0; c < cols; ++c) {
            // The first value that is not NULL decides the column's type: NULL, 5, 'x' gives 1. A
            // column with no such value keeps 0.
            if (cursor.types[c] == 0)
                cursor.types[c] = wireType(sqlite3_column_type(stmt, c));
            row.push_back(columnValue(stmt, c, nulTerminatedText_));
        }
        cursor.rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return sendError(session, sqlite3_errcode(session.db), QString::fromUtf8(sqlite3_errmsg(session.db)));
    return sendCursor(session, cursor);
}

// Sends a cursor, in several packets when rows per packet is set: every data packet is then
// flagged partial and waits for the client's ACK, and an end packet (code 777) closes it.
bool CubeSQLTestServer::sendCursor(Session &session, const Cursor &source)
{
    Cursor cursor = source;
    // The added column numbers the rows of the result from 1; these are not the row ids in the
    // table. It goes in front of all four parts to keep them parallel.
    if (rowidColumn_) {
        cursor.types.prepend(1);
        cursor.names.prepend("rowid");
        cursor.tables.prepend("");
        for (size_t r = 0; r < cursor.rows.size(); ++r)
            cursor.rows[r].insert(cursor.rows[r].begin(), QByteArray::number(qulonglong(r + 1)));
    }
    const uint32_t cols = uint32_t(cursor.types.size());
    const size_t total = cursor.rows.size();
    // Five rows at two per packet go out as 2, 2 and 1, then the end packet. If all rows fit in
    // one packet, nothing is partial and neither an ACK nor an end packet is involved.
    const size_t perPacket = rowsPerPacket_ > 0 ? size_t(rowsPerPacket_.load()) : std::max<size_t>(total, 1);
    const bool chunked = total > perPacket;
    uint8_t flags = kFlagProtocol2009 | (rowidColumn_ ? kFlagRowid : 0) | (tableNames_ ? kFlagTables : 0) |
                    (chunked ? kFlagPartial : 0);
    size_t next = 0;
    // Runs at least once, so an empty result still delivers its column types and names.
    do {
        const size_t end = std::min(total, next + perPacket);
        QByteArray payload;
        if (next == 0)
            for (int32_t type : cursor.types)
                appendBE32(payload, uint32_t(type));
        // Values are gathered apart because all sizes of a packet precede them. The order is
        // types, sizes, names, tables, values; types, names and tables go in the first packet
        // only.
        QByteArray data;
        for (size_t r = next; r < end; ++r)
            for (const auto &value : cursor.rows[r]) {
                // NULL is sent as the size FFFFFFFF with no bytes, which keeps it distinct from an
                // empty value of size 0.
                appendBE32(payload, value ? uint32_t(value->size()) : 0xFFFFFFFFu);
                if (value)
                    data += *value;
            }
        if (next == 0) {
            for (const QByteArray &name : cursor.names)
                payload += name + '\0';
            if (tableNames_)
                for (const QByteArray &table : cursor.tables)
                    payload += table + '\0';
        }
        if (!sendPacket(session, 0, flags, payload + data, uint32_t(end - next), cols, 0, true))
            return false;
        next = end;
        if (chunked) {
            Request ack;
            if (!readRequest(session, ack))
                return false;
            record(ack);
            // Another request in place of the ACK ends the cursor and is handled right here, since
            // serve() will not see it again. It was recorded just above for the same reason.
            if (ack.command != 9 || ack.selector != 25)
                return handle(session, ack); // the client gave up on the cursor
        }
    } while (next < total);
    return !chunked || sendPacket(session, kEndOfChunks, 0, {}, 0, 0);
}
