#include "platform/cubesql/CubeSQLServer.h"

#include "platform/FieldTypes.h"
#include "platform/SqlText.h"
#include "platform/cubesql/CubeSQLChannel.h"
#include "platform/cubesql/CubeSQLCursorDecoder.h"
#include "platform/cubesql/CubeSQLInsert.h"
#include "platform/cubesql/CubeSQLLogin.h"
#include "platform/cubesql/CubeSQLRequest.h"

namespace platform {

using namespace cubesql;

namespace {
// The reference client gives each login reply 5 seconds.
constexpr int kLoginTimeoutMs = 5000;
// How long Close waits for the server to acknowledge.
constexpr int kCloseTimeoutMs = 1000;

QByteArray sqlRequest(uint8_t command, const QString &sql)
{
    CubeSQLRequest request(command, selector::None);
    request.addTextField(sql);
    return request.encode();
}
} // namespace

CubeSQLServer::CubeSQLServer() : channel_(std::make_unique<CubeSQLChannel>()) {}

CubeSQLServer::~CubeSQLServer()
{
    Close();
}

bool CubeSQLServer::IsConnected() const
{
    return channel_->isOpen();
}

int CubeSQLServer::replyTimeoutMs() const
{
    return std::max(TimeoutSeconds, 1) * 1000;
}

bool CubeSQLServer::fail(const Failure &failure)
{
    setError(failure.code, failure.message);
    return false;
}

bool CubeSQLServer::Connect()
{
    Close();
    clearError();
    if (Port <= 0 || Port > 65535)
        return fail({clienterror::ConnectFailed,
                     QStringLiteral("Unable to connect to %1:%2 (invalid port)").arg(Host).arg(Port)});
    const int timeoutMs = std::min(replyTimeoutMs(), kLoginTimeoutMs);
    if (Failure failure = channel_->open(Host, int(Port), timeoutMs))
        return fail(failure);
    if (!login()) {
        channel_->close();
        return false;
    }
    return true;
}

// Phase 1 names the user and fetches the random pool; phase 2 proves the password.
bool CubeSQLServer::login()
{
    const int timeoutMs = std::min(replyTimeoutMs(), kLoginTimeoutMs);
    const Failure unexpected{clienterror::MalformedReply, QStringLiteral("The server's login reply is malformed.")};

    CubeSQLRequest userRequest(command::Connect, selector::LoginUser);
    userRequest.addField(CubeSQLLogin::userField(UserName));
    CubeSQLReply reply;
    if (Failure failure = channel_->exchange(userRequest.encode(), reply, timeoutMs))
        return fail(failure);
    if (reply.isError())
        return fail(reply.failure());
    if (reply.header.packetSize != CubeSQLLogin::kPoolSize || reply.header.numFields != 1)
        return fail(unexpected);

    CubeSQLRequest proofRequest(command::Connect, selector::LoginProof);
    proofRequest.addField(CubeSQLLogin::proof(reply.payload, Password));
    if (Failure failure = channel_->exchange(proofRequest.encode(), reply, timeoutMs))
        return fail(failure);
    if (reply.isError())
        return fail(reply.failure());
    if (reply.header.errorCode != 0)
        return fail(unexpected);
    return true;
}

void CubeSQLServer::Close()
{
    if (!channel_->isOpen())
        return;
    // Say goodbye, but do not wait long for the answer: the socket closes either way.
    CubeSQLReply reply;
    if (!channel_->send(CubeSQLRequest(command::Close, selector::None).encode(), kCloseTimeoutMs))
        channel_->receive(reply, kCloseTimeoutMs);
    channel_->close();
}

void CubeSQLServer::SQLExecute(const QString &statement)
{
    clearError();
    CubeSQLReply reply;
    if (Failure failure = channel_->exchange(sqlRequest(command::Execute, statement), reply, replyTimeoutMs()))
        fail(failure);
    else if (reply.isError())
        fail(reply.failure());
    else
        trackAutoCommit(statement);
}

RecordSetRef CubeSQLServer::failQuery(const Failure &failure)
{
    fail(failure);
    return nullptr;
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
    clearError();
    const Failure malformed{clienterror::MalformedReply, QStringLiteral("The server sent a malformed reply.")};
    const int timeoutMs = replyTimeoutMs();
    CubeSQLReply reply;
    if (Failure failure = channel_->exchange(sqlRequest(command::Select, query), reply, timeoutMs))
        return failQuery(failure);
    if (reply.isError())
        return failQuery(reply.failure());

    CubeSQLCursorDecoder decoder;
    bool ok = reply.header.errorCode == 0 && decoder.readFirst(reply.header, reply.payload);
    // A chunked cursor: acknowledge each partial packet until the end marker arrives.
    const QByteArray ack = CubeSQLRequest(command::Chunk, selector::ChunkOk).encode();
    while (ok && reply.header.has(replyflag::Partial)) {
        if (Failure failure = channel_->exchange(ack, reply, timeoutMs))
            return failQuery(failure);
        if (reply.isError())
            return failQuery(reply.failure());
        if (reply.header.errorCode == kEndOfChunks)
            break;
        ok = decoder.readNext(reply.header, reply.payload);
    }
    if (!ok) {
        // The server may still be sending the cursor: the stream is out of step.
        channel_->close();
        return failQuery(malformed);
    }
    return decoder.recordSet();
}

void CubeSQLServer::Commit()
{
    SQLExecute(QStringLiteral("COMMIT"));
}

void CubeSQLServer::Rollback()
{
    SQLExecute(QStringLiteral("ROLLBACK"));
}

// The user's tables, as the local database lists them: SQLite's own tables left out.
RecordSetRef CubeSQLServer::TableSchema()
{
    return SQLSelect(userTablesQuery());
}

// The columns of `table` in the same shape as the local database gives them: name, type
// code, primary-key flag, not-null flag and declared length.
RecordSetRef CubeSQLServer::FieldSchema(const QString &table)
{
    RecordSetRef info = SQLSelect(tableInfoQuery(table));
    if (!info)
        return nullptr;
    if (info->FieldCount() < 6)
        return failQuery({clienterror::MalformedReply, QStringLiteral("The server's column list is malformed.")});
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
