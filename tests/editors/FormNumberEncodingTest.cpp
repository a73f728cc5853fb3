// A single-record view field under a display encoding that is no ASCII superset (UTF-16): a
// number shows as its digits and can be typed over, and a number typed over it goes out as its
// digits; any other text typed is written in the display encoding, as before.
#include "editors/FormDataTextArea.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {
using platform::DatabaseValue;

TEST(FormNumberEncoding, NumbersShowAndAreWrittenAsTheirDigits)
{
    const CellCodec utf16(platform::Encodings::UTF16());
    struct Case {
        const char *name;
        DatabaseValue loaded;
        QString shown;
        QString typed;
        QByteArray written;
    } cases[] = {
        {"a REAL", DatabaseValue::fromReal(1261.3999999999999), "1261.3999999999999", "2.5", "2.5"},
        {"an integer", DatabaseValue::fromInteger(42), "42", "43", "43"},
        {"a word typed over a number", DatabaseValue::fromInteger(42), "42", "abc", utf16.cellOf("abc").bytes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FormDataTextArea field;
        field.showValue(c.loaded, utf16);
        EXPECT_FALSE(field.bytesOnly);
        EXPECT_EQ(field.Text(), c.shown);
        field.setText(c.typed);
        EXPECT_EQ(field.writtenValue(utf16).bytes, c.written);
    }
}

} // namespace
