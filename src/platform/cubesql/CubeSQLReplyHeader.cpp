/*
 * Decodes the reply header by fixed offsets and judges only the signature: the other fields are
 * filled in even when it does not match, so signatureOk has to be tested before they are relied
 * on.
 */
#include "platform/cubesql/CubeSQLReplyHeader.h"

#include "platform/cubesql/CubeSQLProtocol.h"
#include "platform/cubesql/CubeSQLRequest.h"

#include <cstring>

namespace platform::cubesql {

CubeSQLReplyHeader CubeSQLReplyHeader::parse(const char *bytes)
{
    CubeSQLReplyHeader h;
    h.signatureOk = std::memcmp(bytes, kSignature, 4) == 0;
    h.packetSize = getUInt32(bytes + 4);
    h.errorCode = getUInt16(bytes + 8);
    h.flags = uint8_t(bytes[10]);
    h.encryption = uint8_t(bytes[11]);
    h.expandedSize = getUInt32(bytes + 12);
    h.rows = getUInt32(bytes + 16);
    h.cols = getUInt32(bytes + 20);
    h.numFields = getUInt32(bytes + 24);
    return h;
}

} // namespace platform::cubesql
