#include "core/EncodingNames.h"

#include <array>

namespace EncodingNames {
namespace {
using namespace platform::Encodings;

// "K018-R" is spelled with the digits zero and one: the popups show it so, and it stands
// for KOI8-R.
constexpr std::array kTable = std::to_array<Entry>({
    {"UTF8", UTF8},
    {"Win Arabic", WindowsArabic},
    {"Win Baltic Rim", WindowsBalticRim},
    {"Win Cyrillic", WindowsCyrillic},
    {"Win Greek", WindowsGreek},
    {"Win Korean", WindowsKoreanJohab},
    {"Win Latin 1", WindowsLatin1},
    {"Win Latin 2", WindowsLatin2},
    {"Win Vietnamese", WindowsVietnamese},
    {"K018-R", KOI8_R},
    {"Shift-JIS", ShiftJIS},
    {"ISO Arabic", ISOLatinArabic},
    {"ISO Cyrillic", ISOLatinCyrillic},
    {"ISO Greek", ISOLatinGreek},
    {"ISO Hebrew", ISOLatinHebrew},
    {"ISO Latin 1", ISOLatin1},
    {"ISO Latin 2", ISOLatin2},
});
} // namespace

std::span<const Entry> table() { return kTable; }

platform::TextEncoding encodingNamed(const QString &name)
{
    for (const Entry &entry : kTable)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.encoding();
    return {};
}

} // namespace EncodingNames
