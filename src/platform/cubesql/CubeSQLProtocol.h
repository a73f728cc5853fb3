#pragma once
// Constants of the cubeSQL native protocol, version 4, as this client speaks it: the packet
// signature, the command and selector bytes, the flag bits of both header directions, and the
// error codes the client raises itself (the server's own codes come from its replies).
#include <QtCore/QString>

#include <cstdint>

namespace platform::cubesql {

inline constexpr char kSignature[4] = {'S', 'Q', 'L', 'S'};
inline constexpr int kHeaderSize = 32;
inline constexpr uint8_t kProtocolVersion = 4;
// The protocol's default timeout in seconds, announced in a request header when the
// connection sets none of its own.
inline constexpr uint32_t kDefaultTimeoutSeconds = 12;
// What one result may hold by default: far above any grid a user can work with, far below
// what would exhaust the memory of the machine it runs on.
inline constexpr int64_t kDefaultMaxResultRows = 10'000'000;
inline constexpr int64_t kDefaultMaxResultBytes = int64_t(512) << 20;
// An error text from the server is shown at most this long (in characters).
inline constexpr qsizetype kMaxErrorTextLength = 500;

namespace command {
inline constexpr uint8_t Connect = 1;
inline constexpr uint8_t Select = 2;
inline constexpr uint8_t Execute = 3;
inline constexpr uint8_t Close = 7;
inline constexpr uint8_t Chunk = 9;
} // namespace command

namespace selector {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t LoginUser = 20;
inline constexpr uint8_t LoginProof = 21;
inline constexpr uint8_t ChunkOk = 25;
} // namespace selector

// The most columns a result can have: the server runs SQLite, whose own limit this is (a rowid
// column the server adds comes on top). A reply announcing more is malformed.
inline constexpr uint32_t kMaxResultColumns = 32767;

// Bits of the request header's flag1.
namespace requestflag {
inline constexpr uint8_t AcceptsCompression = 0x01;
} // namespace requestflag

// Bits of the reply header's flag1.
namespace replyflag {
inline constexpr uint8_t RowidColumn = 0x04;
inline constexpr uint8_t Compressed = 0x08;
inline constexpr uint8_t Partial = 0x20;
inline constexpr uint8_t TableNames = 0x80;
} // namespace replyflag

// The reply error code that ends a sequence of cursor packets.
inline constexpr uint16_t kEndOfChunks = 777;

// Value types of a cursor column, as the server reports them.
enum class ColumnType : int32_t {
    None = 0,
    Integer = 1,
    Float = 2,
    Text = 3,
    Blob = 4,
    Boolean = 5,
    Date = 6,
    Time = 7,
    Timestamp = 8,
    Currency = 9,
};

// Codes of failures the client detects itself. Where the protocol's reference client has a code
// for the same failure, it is used with the same meaning (800-888); failures it has no code
// for get numbers of their own from 900 up, outside that range and apart from the server's codes.
namespace clienterror {
inline constexpr int InvalidHostOrPort = 800;
inline constexpr int ConnectFailed = 802;
inline constexpr int NotConnected = 805;
inline constexpr int Timeout = 810;
inline constexpr int SendFailed = 820;
inline constexpr int ConnectionClosed = 830;
inline constexpr int BadSignature = 840;
inline constexpr int MalformedReply = 900;
inline constexpr int EncryptedReply = 901;
inline constexpr int DecompressFailed = 902;
inline constexpr int ResultTooLarge = 903;
inline constexpr int OutOfMemory = 904;
inline constexpr int Cancelled = 905;
inline constexpr int UnexpectedReply = 906;
// A statement went out whole and its reply did not come (cut, lost, out of step): the server may
// have carried it out or not.
inline constexpr int OutcomeUnknown = 907;
} // namespace clienterror

// A failure of one exchange: the code and the text shown to the user.
struct Failure {
    int code = 0;
    QString message;
    explicit operator bool() const { return code != 0; }
};

// Bytes nobody asked for (before a request, behind a reply, or between calls): the stream is out
// of step, and the connection is closed.
inline Failure outOfStep()
{
    return {clienterror::UnexpectedReply,
            QStringLiteral("The server sent a reply that was not asked for; the connection was closed.")};
}

} // namespace platform::cubesql
