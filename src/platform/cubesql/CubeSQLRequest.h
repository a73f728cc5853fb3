#pragma once
// One request of the native protocol: the 32-byte header, the size array (one big-endian
// length per field) and the fields back to back. Requests are never compressed or encrypted.
#include "platform/cubesql/CubeSQLProtocol.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <cstdint>

namespace platform::cubesql {

class CubeSQLRequest {
public:
    CubeSQLRequest(uint8_t command, uint8_t selector) : command_(command), selector_(selector) {}

    // The connection's timeout in seconds, announced in the header.
    void setTimeout(uint32_t seconds) { timeoutSeconds_ = seconds; }
    void addField(const QByteArray &field) { fields_.append(field); }
    // A field holding `text` (UTF-8) and a terminating NUL, counted in the field's size.
    void addTextField(const QString &text);

    // The request's bytes, ready to send.
    QByteArray encode() const;

private:
    uint8_t command_;
    uint8_t selector_;
    uint32_t timeoutSeconds_ = kDefaultTimeoutSeconds;
    QList<QByteArray> fields_;
};

// Big-endian integers: writes 4 bytes at `out`; reads 4 or 2 bytes at `in`.
void putUInt32(char *out, uint32_t value);
uint32_t getUInt32(const char *in);
uint16_t getUInt16(const char *in);

} // namespace platform::cubesql
