#include "importexport/ImportCharsets.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>
#include <unicode/uchar.h>

#include <QtCore/QString>

#include <memory>

namespace {
// ICU reads a sample; more than this adds time, not certainty.
constexpr qsizetype kSampleBytes = 256 * 1024;
// Below this confidence a candidate is not looked at.
constexpr int kLeastConfidence = 15;
// The share of a decoded text's characters beyond ASCII that must read as text.
constexpr double kTextShare = 0.9;

struct ConverterClose {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

// One converter per thread and charset, stopping at the first byte that is no text of it.
UConverter *converterFor(const QByteArray &charset)
{
    thread_local QByteArray openName;
    thread_local Converter open;
    if (!open || openName != charset) {
        UErrorCode status = U_ZERO_ERROR;
        open.reset(ucnv_open(charset.constData(), &status));
        if (U_FAILURE(status)) {
            open.reset();
            return nullptr;
        }
        ucnv_setToUCallBack(open.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        openName = charset;
    }
    ucnv_reset(open.get());
    return open.get();
}

bool decode(QByteArrayView bytes, const QByteArray &charset, QString &text)
{
    UConverter *converter = converterFor(charset);
    if (!converter)
        return false;
    // Every byte makes at most two UTF-16 code units.
    text.resize(2 * bytes.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar *>(text.data()), int32_t(text.size()),
                                         bytes.data(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return false;
    text.resize(length);
    return true;
}

bool readsAsText(const QString &text)
{
    qsizetype beyondAscii = 0, textual = 0;
    for (char32_t c : text.toUcs4()) {
        if (c < 0x80)
            continue;
        ++beyondAscii;
        const int32_t mask = U_MASK(u_charType(UChar32(c)));
        textual += (mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_SC_MASK | U_GC_ZS_MASK)) != 0;
    }
    return beyondAscii == 0 || double(textual) >= kTextShare * double(beyondAscii);
}

// Whether every field decodes in `charset` and reads as text.
bool holds(const QList<QByteArray> &fields, const QByteArray &charset)
{
    QString text;
    for (const QByteArray &field : fields)
        if (!decode(field, charset, text) || !readsAsText(text))
            return false;
    return true;
}
} // namespace

namespace ImportCharsets {

QByteArray detect(const QList<QByteArray> &fields, QByteArray *guess)
{
    QByteArray sample;
    for (const QByteArray &field : fields) {
        if (sample.size() + field.size() > kSampleBytes)
            break;
        sample += field;
        sample += '\n';
    }
    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector *detector = ucsdet_open(&status);
    ucsdet_setText(detector, sample.constData(), int32_t(sample.size()), &status);
    int32_t count = 0;
    const UCharsetMatch **matches = ucsdet_detectAll(detector, &count, &status);
    QByteArray chosen;
    for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
        const QByteArray name = ucsdet_getName(matches[i], &status);
        if (ucsdet_getConfidence(matches[i], &status) < kLeastConfidence)
            break;
        if (name.startsWith("UTF-"))
            continue; // the file's start told UTF-16 and UTF-32 already, and it is no UTF-8
        if (guess && guess->isEmpty())
            *guess = name;
        if (holds(fields, name)) {
            chosen = name;
            break;
        }
    }
    ucsdet_close(detector);
    return chosen;
}

bool appendDecoded(std::string &out, QByteArrayView field, const QByteArray &charset)
{
    QString text;
    if (!decode(field, charset, text))
        return false;
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), size_t(utf8.size()));
    return true;
}

} // namespace ImportCharsets
