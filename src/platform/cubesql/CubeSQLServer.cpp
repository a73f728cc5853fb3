#include "platform/cubesql/CubeSQLServer.h"

#include "platform/sqlite/FieldTypes.h"
#include "platform/ui/OffUiThread.h"
#include "platform/memory/SecretMemory.h"
#include "platform/text/SqlText.h"
#include "platform/text/Text.h"
#include "platform/cubesql/CubeSQLChannel.h"
#include "platform/cubesql/CubeSQLChannelHold.h"
#include "platform/cubesql/CubeSQLCursorDecoder.h"
#include "platform/cubesql/CubeSQLExpectedColumns.h"
#include "platform/cubesql/CubeSQLIdleWatch.h"
#include "platform/cubesql/CubeSQLInsert.h"
#include "platform/cubesql/CubeSQLLogin.h"
#include "platform/cubesql/CubeSQLMemoryCheck.h"
#include "platform/cubesql/CubeSQLPayloadStream.h"
#include "platform/cubesql/CubeSQLRequest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <mutex>
#include <new>
#include <utility>

namespace platform {

using namespace cubesql;

namespace {
// A statement's reply may take as long as the server needs: only the user (or the server
// closing the connection) ends the wait.
const QDeadlineTimer kNoDeadline(QDeadlineTimer::Forever);

Failure malformedReply() { return {clienterror::MalformedReply, QStringLiteral("The server sent a malformed reply.")}; }

bool onUiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

CubeSQLServer::CubeSQLServer(const CubeSQLIntervals &intervals)
    : Intervals(intervals), channel_(std::make_unique<CubeSQLChannel>())
{
    idleWatch_ = std::make_unique<CubeSQLIdleWatch>(*channel_, [this](const QString &told) {
        if (told == outOfStep().message)
            closedOutOfStep_ = true;
        const QString lost = takeLostTransaction(false);
        if (ConnectionLost)
            ConnectionLost(lost.isEmpty() ? told : told + QStringLiteral("\n\n") + lost);
    });
    // The server's own keep-alive: a statement that changes nothing, answered with a bare OK.
    idleWatch_->setIdleCheck([this] { return execute(QStringLiteral("PING;"), QDeadlineTimer(replyTimeoutMs())); });
}

// A goodbye still owed waits for an idle check in flight, which the watch's end would wait for:
// the check is given up instead, and the connection drops without the goodbye.
CubeSQLServer::~CubeSQLServer()
{
    Close();
    if (channel_->goodbyeOwed())
        channel_->cancel();
}

// A connection whose goodbye is owed is closed for its callers already.
bool CubeSQLServer::IsConnected() const { return channel_->isOpen() && !channel_->goodbyeOwed(); }

int CubeSQLServer::replyTimeoutMs() const { return std::clamp(Intervals.timeoutSeconds, 1, 24 * 3600) * 1000; }

int CubeSQLServer::loginReplyMs() const { return std::clamp(Intervals.loginReplyMs, 1, replyTimeoutMs()); }

CubeSQLRequest CubeSQLServer::request(uint8_t command, uint8_t selector) const
{
    CubeSQLRequest request(command, selector);
    request.setTimeout(uint32_t(replyTimeoutMs() / 1000));
    return request;
}

QByteArray CubeSQLServer::sqlRequest(uint8_t command, const QString &sql) const
{
    CubeSQLRequest req = request(command, selector::None);
    req.addTextField(sql);
    return req.encode();
}

CubeSQLResultBudget CubeSQLServer::budget() const
{
    return CubeSQLResultBudget(std::max<int64_t>(MaxResultRows, 0), std::max<int64_t>(MaxResultBytes, 0));
}

// A wait the user gave up leaves the connection closed; a query's caller is told so.
Failure CubeSQLServer::queryFailure(const Failure &failure)
{
    if (failure.code == clienterror::Cancelled)
        return {failure.code, QStringLiteral("Waiting for the server was cancelled; the connection was closed.")};
    return failure;
}

// A statement whose reply never came may still run, or have run, on the server: giving up
// on the reply must not read as the statement having failed.
Failure CubeSQLServer::statementFailure(const Failure &failure)
{
    if (failure.code != clienterror::Cancelled)
        return failure;
    Failure told = queryFailure(failure);
    told.message += QStringLiteral(" Whether the statement was carried out on the server is unknown.");
    return told;
}

// A statement sent whole whose reply failed: the server may have carried it out, so the caller
// must not read it as failed (the user gave the wait up, or the reply was cut or out of step).
Failure CubeSQLServer::unansweredStatement(const Failure &failure)
{
    // Out of step, the user is told so, and the window shows what it can no longer trust.
    if (failure.code == clienterror::Cancelled || failure.code == clienterror::UnexpectedReply)
        return statementFailure(failure);
    return {clienterror::OutcomeUnknown,
            platform::endSentence(failure.message) + QLatin1Char(' ') + unknownOutcomeText()};
}

QString CubeSQLServer::unknownOutcomeText()
{
    return QStringLiteral("Whether the statement was carried out on the server is unknown: what the server holds shows "
                          "once the window is connected again.");
}

// A reply can still need more memory than the machine has (within the connection's limits):
// that ends the request, never the program.
// A wait given up before the channel was free (another caller's exchange held it) is given up
// still: the flag is this call's own, where the channel's cancel is forgotten when it is taken.
Failure CubeSQLServer::serialised(const std::function<Failure()> &work, const QString &what)
{
    Failure failure;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    runOffUiThread(
        [&] {
            const CubeSQLChannelHold hold(*channel_);
            const auto watchAgain = qScopeGuard([this] { idleWatch_->exchangeEnded(); });
            channel_->clearCancel();
            // Given up from outside: the connection is gone for every later call too.
            if (givenUp_)
                channel_->close();
            if (*cancelled) {
                channel_->close();
                failure = queryFailure({clienterror::Cancelled, QString()});
                return;
            }
            try {
                failure = work();
            } catch (const std::bad_alloc &) {
                channel_->close();
                failure = {clienterror::OutOfMemory,
                           QStringLiteral("Not enough memory for the server's reply; the connection was closed.")};
            }
        },
        [this, cancelled] {
            *cancelled = true;
            channel_->cancel();
        },
        WaitOwner.data(), what);
    return failure;
}

bool CubeSQLServer::call(const std::function<Failure()> &work, const QString &what)
{
    const bool wasOpen = IsConnected();
    const bool ok = record(serialised(work, what));
    // A call behind the one whose reply the server cut says what ended the connection, as the
    // cut one did, and not merely that there is none.
    if (!ok && ErrorCode() == clienterror::NotConnected && !closedByServer_.isEmpty())
        setError(ErrorCode(), closedByServer_);
    if (wasOpen && !ok && !channel_->isOpen() && ErrorCode() == clienterror::ConnectionClosed)
        closedByServer_ = ErrorMessage();
    if (wasOpen && !ok && !channel_->isOpen() && ErrorCode() == clienterror::UnexpectedReply)
        closedOutOfStep_ = true;
    // Only a failure closes the connection under a call; a success followed by a closed
    // connection is the idle watch's doing, which tells of it itself.
    if (!wasOpen || ok || channel_->isOpen())
        return ok;
    const bool duringCommit = ErrorCode() == clienterror::OutcomeUnknown && CubeSQLTransactionLog::commits(what);
    if (const QString lost = takeLostTransaction(duringCommit); !lost.isEmpty())
        setError(ErrorCode(), ErrorMessage() + QStringLiteral("\n\n") + lost);
    if (ConnectionLost)
        ConnectionLost(ErrorCode() == clienterror::UnexpectedReply ? ErrorMessage() : QString());
    return ok;
}

QString CubeSQLServer::takeLostTransaction(bool duringCommit)
{
    const std::lock_guard lock(transactionMutex_);
    const QString text = transaction_.lostText(duringCommit);
    transaction_.clear();
    return text;
}

bool CubeSQLServer::InTransaction()
{
    const std::lock_guard lock(transactionMutex_);
    return transaction_.isOpen();
}

bool CubeSQLServer::record(const Failure &failure)
{
    setError(failure.code, failure.message);
    return !failure;
}

bool CubeSQLServer::Connect()
{
    givenUp_ = false;
    closedOutOfStep_ = false;
    closedByServer_.clear();
    takeLostTransaction(false);
    // Memory that held a password may still hold it: no core file or attach from here on. The
    // rows the server sends are no secret of the process's: they are held as a plain file's.
    if (!Password.isEmpty())
        SecretMemory::KeepPasswordOutOfDumps();
    idleWatch_->setCheckInterval(std::clamp(Intervals.idleCheckMs, 0, 24 * 3600 * 1000));
    return record(serialised(
        [this] {
            sayGoodbye();
            return openAndLogin();
        },
        QStringLiteral("(connect)")));
}

Failure CubeSQLServer::openAndLogin()
{
    if (Port <= 0 || Port > 65535)
        return {clienterror::InvalidHostOrPort,
                QStringLiteral("Unable to connect to %1:%2 (invalid port)").arg(Host).arg(Port)};
    const int timeoutMs = loginReplyMs();
    if (Failure failure = channel_->open(Host, int(Port), timeoutMs))
        return failure;
    Failure failure = login();
    if (failure)
        channel_->close();
    return failure;
}

// Phase 1 names the user and fetches the random pool; phase 2 proves the password.
Failure CubeSQLServer::login()
{
    const int timeoutMs = loginReplyMs();
    const Failure unexpected{clienterror::MalformedReply, QStringLiteral("The server's login reply is malformed.")};

    CubeSQLRequest userRequest = request(command::Connect, selector::LoginUser);
    userRequest.addField(CubeSQLLogin::userField(UserName));
    CubeSQLReply reply;
    CubeSQLResultBudget loginBudget = budget();
    if (Failure failure = channel_->exchange(userRequest.encode(), reply, QDeadlineTimer(timeoutMs), loginBudget))
        return failure;
    if (reply.isError())
        return reply.failure();
    if (reply.header.packetSize != CubeSQLLogin::kPoolSize || reply.header.numFields != 1)
        return unexpected;

    CubeSQLRequest proofRequest = request(command::Connect, selector::LoginProof);
    proofRequest.addField(CubeSQLLogin::proof(reply.payload, Password));
    if (Failure failure = channel_->exchange(proofRequest.encode(), reply, QDeadlineTimer(timeoutMs), loginBudget))
        return failure;
    if (reply.isError())
        return reply.failure();
    if (reply.header.errorCode != 0)
        return unexpected;
    return {};
}

void CubeSQLServer::Close()
{
    SecretMemory::Wipe(Password);
    if (!channel_->isOpen())
        return;
    // A window closes on the interface thread, where a wait for the goodbye's answer, or for
    // the channel held by a request in flight (an idle check, a task's), would hold every other
    // window's reply behind it: there the goodbye is owed, and goes out as far as the socket
    // takes it at once as soon as the channel is free (now, or right behind that request), the
    // connection closing without its answer.
    if (onUiThread()) {
        channel_->oweGoodbye(request(command::Close, selector::None).encode());
        CubeSQLChannelHold::payWhenFree(*channel_);
        idleWatch_->exchangeEnded();
        return;
    }
    serialised(
        [this] {
            sayGoodbye();
            return Failure{};
        },
        QStringLiteral("(close)"));
}

// Say goodbye, but do not wait long for the answer: the socket closes either way.
void CubeSQLServer::sayGoodbye()
{
    if (!channel_->isOpen())
        return;
    CubeSQLReply reply;
    CubeSQLResultBudget closeBudget = budget();
    const QDeadlineTimer deadline(std::clamp(Intervals.goodbyeMs, 0, 60 * 1000));
    if (!channel_->send(request(command::Close, selector::None).encode(), deadline))
        channel_->receive(reply, deadline, closeBudget);
    channel_->close();
}

void CubeSQLServer::SQLExecute(const QString &statement)
{
    if (!call([&] { return execute(statement); }, statement))
        return;
    trackAutoCommit(statement);
    const std::lock_guard lock(transactionMutex_);
    transaction_.accepted(statement);
}

// A statement is answered with a bare OK: a cursor in its place answers some earlier query.
Failure CubeSQLServer::execute(const QString &statement, const QDeadlineTimer &deadline)
{
    CubeSQLReply reply;
    CubeSQLResultBudget replyBudget = budget();
    replyBudget.admitPacket = [](const CubeSQLReplyHeader &header, qsizetype) {
        return header.cols != 0 || header.rows != 0 || header.has(replyflag::Partial) ? outOfStep() : Failure{};
    };
    if (!channel_->isOpen())
        return {clienterror::NotConnected, QStringLiteral("Not connected to a cubeSQL server.")};
    if (Failure failure = channel_->checkNothingPending()) {
        channel_->close();
        return failure;
    }
    if (Failure failure = channel_->send(sqlRequest(command::Execute, statement), deadline))
        return statementFailure(failure);
    // Only the idle check has a deadline: it changes nothing, and what failed it is its news.
    if (Failure failure = channel_->receive(reply, deadline, replyBudget))
        return deadline.isForever() ? unansweredStatement(failure) : failure;
    if (reply.isError())
        return reply.failure();
    return {};
}

void CubeSQLServer::trackAutoCommit(const QString &statement)
{
    QString text = statement.simplified().toUpper();
    if (text.endsWith(u';'))
        text = text.chopped(1).trimmed();
    if (text == QLatin1String("SET AUTOCOMMIT TO ON"))
        AutoCommit = true;
    else if (text == QLatin1String("SET AUTOCOMMIT TO OFF"))
        AutoCommit = false;
}

RecordSetRef CubeSQLServer::SQLSelect(const QString &query)
{
    RecordSetRef result;
    const QStringList expected = CubeSQLExpectedColumns::current();
    if (!call([&] { return select(query, expected, nullptr, result); }, query))
        return nullptr;
    return result;
}

RecordSetRef CubeSQLServer::SQLSelectEach(const QString &query, RowSink &sink)
{
    RecordSetRef result;
    const QStringList expected = CubeSQLExpectedColumns::current();
    if (!call([&] { return select(query, expected, &sink, result); }, query))
        return nullptr;
    return result;
}

// Each packet is checked against what its payload can hold, then priced, from its header alone:
// a refused one is never read into memory, let alone decoded. An admitted one is decoded as it
// comes off the socket, its rows handed on as they are read.
Failure CubeSQLServer::select(const QString &query, const QStringList &expected, RowSink *sink, RecordSetRef &result)
{
    CubeSQLReply reply;
    CubeSQLResultBudget resultBudget = budget();
    CubeSQLCursorDecoder decoder(sink);
    decoder.expectColumns(expected);
    CubeSQLMemoryCheck memory;
    bool firstAdmitted = true;
    bool firstRead = true;
    resultBudget.admitPacket = [&](const CubeSQLReplyHeader &header, qsizetype payloadBytes) {
        if (!decoder.mayHold(header, payloadBytes, std::exchange(firstAdmitted, false)))
            return malformedReply();
        Failure refused = memory.admit(header, payloadBytes);
        // Each value and name is priced as it comes: its length is only known then.
        decoder.limitEach(memory.mostBytesEach());
        return refused;
    };
    resultBudget.readPayload = [&](const CubeSQLReplyHeader &header, CubeSQLPayloadStream &payload) {
        const bool read = std::exchange(firstRead, false) ? decoder.readFirst(header, payload)
                                                          : decoder.readNext(header, payload);
        if (decoder.tooLarge())
            return CubeSQLMemoryCheck::tooLarge(memory.mostBytesEach());
        if (!decoder.answersQuery())
            return outOfStep();
        return read ? Failure{} : payload.failure() ? payload.failure() : malformedReply();
    };
    if (Failure failure = channel_->exchange(sqlRequest(command::Select, query), reply, kNoDeadline, resultBudget))
        return queryFailure(failure);
    if (reply.isError())
        return reply.failure();
    if (Failure failure = readCursor(reply, resultBudget))
        return failure;
    result = decoder.recordSet();
    return {};
}

// The packets of a cursor after its first; a chunked one is acknowledged packet by packet until
// its end marker. Every packet is charged to the result's budget; one without rows counts as a
// row, so that an endless run of empty packets ends too.
Failure CubeSQLServer::readCursor(CubeSQLReply &reply, CubeSQLResultBudget &resultBudget)
{
    if (reply.refused)
        return refuseReply(reply, reply.refused);
    // An end marker in place of the first packet leaves the cursor without columns.
    if (reply.header.errorCode != 0) {
        channel_->close();
        return malformedReply();
    }
    const QByteArray ack = request(command::Chunk, selector::ChunkOk).encode();
    while (reply.header.has(replyflag::Partial)) {
        if (Failure failure = channel_->proceed(ack, reply, kNoDeadline, resultBudget))
            return queryFailure(failure);
        if (reply.isError())
            return reply.failure();
        if (reply.header.errorCode == kEndOfChunks)
            break;
        if (reply.header.rows == 0 && !resultBudget.takeRows(1)) {
            channel_->close();
            return resultBudget.exceeded();
        }
        if (reply.refused)
            return refuseReply(reply, reply.refused);
    }
    return {};
}

void CubeSQLServer::Cancel()
{
    givenUp_ = true;
    channel_->cancel();
}

// A reply refused before it is decoded: a cursor whose further packets are still to come would
// put the stream out of step, so the connection closes then.
Failure CubeSQLServer::refuseReply(const CubeSQLReply &reply, const Failure &failure)
{
    if (reply.header.has(replyflag::Partial))
        channel_->close();
    return failure;
}

void CubeSQLServer::Commit() { SQLExecute(QStringLiteral("COMMIT")); }

void CubeSQLServer::Rollback() { SQLExecute(QStringLiteral("ROLLBACK")); }

// The user's tables, as the local database lists them: SQLite's own tables left out.
RecordSetRef CubeSQLServer::TableSchema() { return SQLSelect(userTablesQuery()); }

// The columns of `table` in the same shape as the local database gives them: name, type
// code, primary-key flag, not-null flag and declared length.
RecordSetRef CubeSQLServer::FieldSchema(const QString &table)
{
    const CubeSQLExpectedColumns expected({QStringLiteral("cid"), QStringLiteral("name"), QStringLiteral("type"),
                                           QStringLiteral("notnull"), QStringLiteral("dflt_value"),
                                           QStringLiteral("pk")});
    RecordSetRef info = SQLSelect(tableInfoQuery(table));
    if (!info)
        return nullptr;
    if (info->FieldCount() < 6) {
        record({clienterror::MalformedReply, QStringLiteral("The server's column list is malformed.")});
        return nullptr;
    }
    return FieldTypes::fieldSchemaFromTableInfo(*info);
}

// The server's own record of the connection's last insert.
int64_t CubeSQLServer::LastRowID()
{
    RecordSetRef rows = SQLSelect(QStringLiteral("SHOW LASTROWID"));
    if (!rows || rows->RecordCount() == 0 || rows->FieldCount() == 0)
        return 0;
    return rows->rows().front().front().IntegerValue();
}

void CubeSQLServer::InsertRecord(const QString &table, const DatabaseRecord &record)
{
    SQLExecute(CubeSQLInsert::statement(table, record));
}

} // namespace platform
