// The bytes of a data file being imported, as the import finds their encoding. Oracles: the file
// read a piece at a time finds what the whole of it read at once finds, and its text made UTF-8
// for the delimited reader is UTF-8 wherever the encoding is converted whole (UTF-16, UTF-32,
// Windows-1252; judged by a decoder that keeps a leading U+FEFF, the character a second
// byte-order mark stands for: QString::fromUtf8 drops it, which once made a sound text look
// unsound). An encoding ICU names is decoded a field at a time, and one not known keeps its bytes.
#include "FuzzCheck.h"
#include "importexport/ImportTextEncoding.h"

#include <QtCore/QBuffer>
#include <QtCore/QStringDecoder>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    QByteArray input(reinterpret_cast<const char *>(bytes), qsizetype(size));
    const ImportTextEncoding::Reading whole = ImportTextEncoding::read(input);
    QBuffer device(&input);
    device.open(QIODevice::ReadOnly);
    const ImportTextEncoding::Reading pieces = ImportTextEncoding::read(device, ',', {});
    fuzzCheck(whole.kind == pieces.kind && whole.strayBytes == pieces.strayBytes && whole.charset == pieces.charset,
              "the file read in pieces finds what it read whole finds", ImportTextEncoding::name(whole.kind),
              ImportTextEncoding::name(pieces.kind));
    const QByteArray text = ImportTextEncoding::toUtf8(input, whole.kind);
    const bool convertedWhole = !whole.isUtf8() && whole.kind != ImportTextEncoding::Kind::Charset &&
                                whole.kind != ImportTextEncoding::Kind::Unknown;
    if (convertedWhole) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString decoded = utf8(text);
        fuzzCheck(!utf8.hasError(), "the text made UTF-8 is UTF-8", ImportTextEncoding::name(whole.kind), decoded);
    }
    return 0;
}
