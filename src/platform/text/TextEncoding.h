#pragma once
// A character set known by its internet name ("UTF-8", "windows-1252", "KOI8-R", ...), with
// decoding and encoding over the C library's iconv. Text that keeps its bytes (a grid cell, a
// field value) is an `EncodedString`: bytes plus the encoding they are read in. `DefineEncoding`
// only relabels such bytes; `ConvertEncoding` transcodes.
#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace platform {

class TextEncoding {
public:
    // No encoding (the runtime's Nil): decodes nothing, IsValid() is false.
    TextEncoding() = default;
    explicit TextEncoding(const QString &internetName);

    QString InternetName() const { return internetName_; }
    // Whether iconv knows the character set.
    bool IsValid() const;
    bool isUtf8() const;

    // Bytes in this encoding to text. Invalid or truncated sequences become U+FFFD; never fails.
    QString toUnicode(const QByteArray &bytes) const;
    // Text to bytes in this encoding. Characters the encoding lacks become '?'.
    QByteArray fromUnicode(const QString &text) const;

    // Same character set, whatever alias or letter case names it.
    bool operator==(const TextEncoding &other) const;

private:
    QString internetName_;
};

// Bytes together with the encoding they are to be read in.
struct EncodedString {
    QByteArray bytes;
    TextEncoding encoding;

    QString text() const { return encoding.toUnicode(bytes); }
};

// The same bytes, now read in `encoding`. Nothing is transcoded.
EncodedString DefineEncoding(const QByteArray &bytes, const TextEncoding &encoding);
inline EncodedString DefineEncoding(const EncodedString &s, const TextEncoding &encoding)
{
    return DefineEncoding(s.bytes, encoding);
}
// The same characters, written in `encoding`.
EncodedString ConvertEncoding(const QString &text, const TextEncoding &encoding);
inline EncodedString ConvertEncoding(const EncodedString &s, const TextEncoding &encoding)
{
    return ConvertEncoding(s.text(), encoding);
}

// The runtime's named encodings.
namespace Encodings {
TextEncoding UTF8();
TextEncoding UTF16();
TextEncoding ASCII();
TextEncoding MacRoman();
TextEncoding WindowsANSI(); // windows-1252, as WindowsLatin1
TextEncoding WindowsLatin1();
TextEncoding WindowsLatin2();
TextEncoding WindowsArabic();
TextEncoding WindowsBalticRim();
TextEncoding WindowsCyrillic();
TextEncoding WindowsGreek();
TextEncoding WindowsVietnamese();
TextEncoding WindowsKoreanJohab();
TextEncoding KOI8_R();
TextEncoding ShiftJIS();
TextEncoding ISOLatin1();
TextEncoding ISOLatin2();
TextEncoding ISOLatinArabic();
TextEncoding ISOLatinCyrillic();
TextEncoding ISOLatinGreek();
TextEncoding ISOLatinHebrew();
} // namespace Encodings

} // namespace platform
